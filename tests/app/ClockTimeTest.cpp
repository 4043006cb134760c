#include "app/ClockTime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(FormatClockTime, TwelveAndTwentyFourHourForms) {
  struct Case {
    int hour, minute;
    bool as24;
    const char* want;
  } cases[] = {
      {25, 70, false, "12:00 AM"}, {0, 5, true, "00:05"},     {8, 5, true, "08:05"},
      {17, 30, true, "17:30"},     {0, 5, false, "12:05 AM"}, {12, 30, false, "12:30 PM"},
      {17, 30, false, "5:30 PM"},  {11, 59, false, "11:59 AM"}, {-1, -1, true, "00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatClockTime(c.hour, c.minute, c.as24), c.want);
}

TEST(ParseClockTime, ReadsHoursMinutesAndAMarkAndRewritesThem) {
  struct Case {
    const char* typed;
    bool as24;
    int hour, minute;
    const char* rewritten;
  } cases[] = {
      {"3", false, 15, 0, "3:00 PM"},
      {"9", false, 9, 0, "9:00 AM"},
      {"9:30", false, 9, 30, "9:30 AM"},
      {"2:15 pm", false, 14, 15, "2:15 PM"},
      {"14:05", false, 14, 5, "14:05"},
      {"12a", false, 0, 0, "12:00 AM"},
      {"7:30 PM", false, 19, 30, "7:30 PM"},
      {" 11:45am ", false, 11, 45, "11:45 AM"},
      {"12", false, 12, 0, "12:00 PM"},
      {"12p", false, 12, 0, "12:00 PM"},
      {"5", false, 17, 0, "5:00 PM"},
      {"6", false, 6, 0, "6:00 AM"},
      {"0:15", false, 0, 15, "00:15"},  // not 15:00: the colon marks minutes
      {"23:59", false, 23, 59, "23:59"},
      {"08:05", false, 8, 5, "8:05 AM"},
      {"05:00", false, 5, 0, "5:00 AM"},  // a leading zero: no afternoon guess
      {"5am", true, 5, 0, "05:00"},
      {"3", true, 15, 0, "15:00"},
      {"12a", true, 0, 0, "00:00"},
  };
  for (const Case& c : cases) {
    std::string text = c.typed;
    const std::optional<platform::LocalTime> t = ParseClockTime(text, c.as24);
    ASSERT_TRUE(t) << c.typed;
    EXPECT_EQ(t->hour, c.hour) << c.typed;
    EXPECT_EQ(t->minute, c.minute) << c.typed;
    EXPECT_EQ(text, c.rewritten) << c.typed;
    EXPECT_EQ(t->year, 2000);
    EXPECT_EQ(t->month, 1);
    EXPECT_EQ(t->day, 1);
    EXPECT_EQ(t->second, 0);
  }
}

// What is no time of day does not read, and the text stays as typed: numbers
// that were read by their digits alone, hours and minutes out of range, and
// forms other than "h", "h:mm" and "hh:mm" with a mark.
TEST(ParseClockTime, TextThatIsNoTimeDoesNotRead) {
  for (const char* typed : {"1e308", "-2147483648", "99999999999999999999", "-1", "5-", "25:00", "9:60",
                            "24:00", "0a", "13 pm", "730", "1530", "8:5", "7:", ":30", "9:305", "9 30",
                            "11:45 a.m.", "9:30 x", "9pmm", "", "  "}) {
    std::string text = typed;
    EXPECT_FALSE(ParseClockTime(text, false)) << typed;
    EXPECT_EQ(text, typed);
  }
}

}  // namespace
