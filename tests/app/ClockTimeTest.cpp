#include "app/ClockTime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/ClockTimeCases.h"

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

// Every case reads as its hour and minute with its normal text, which reads
// back as the same time and text; a refused text is left as typed.
TEST(ParseClockTime, ReadsTimesOfDayInTheirFormsAndRefusesTheRest) {
  for (const fixture::ClockTimeCase& c : fixture::kClockTimeCases) {
    SCOPED_TRACE(c.typed);
    std::string text = c.typed;
    const std::optional<platform::LocalTime> t = ParseClockTime(text, false);
    if (!c.shown) {
      EXPECT_FALSE(t);
      EXPECT_EQ(text, c.typed);
      continue;
    }
    ASSERT_TRUE(t);
    EXPECT_EQ(t->hour, c.hour);
    EXPECT_EQ(t->minute, c.minute);
    EXPECT_EQ(text, c.shown);
    EXPECT_EQ(t->year, 2000);
    EXPECT_EQ(t->month, 1);
    EXPECT_EQ(t->day, 1);
    EXPECT_EQ(t->second, 0);
    std::string again = text;
    const std::optional<platform::LocalTime> back = ParseClockTime(again, false);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->hour * 60 + back->minute, c.hour * 60 + c.minute);
    EXPECT_EQ(again, text);
  }
  for (const char* blank : {"", "  "}) {  // the cells clear on a blank text
    std::string text = blank;
    EXPECT_FALSE(ParseClockTime(text, false));
  }
}

// Asked for 24-hour form, the text is rewritten so, and reads back.
TEST(ParseClockTime, RewritesInTwentyFourHourFormWhenAsked) {
  const struct {
    const char* typed;
    int hour, minute;
    const char* rewritten;
  } cases[] = {
      {"5am", 5, 0, "05:00"},      {"3", 15, 0, "15:00"},     {"12a", 0, 0, "00:00"},
      {"9:30:15", 9, 30, "09:30"}, {"0530", 5, 30, "05:30"},  {"8:5 pm", 20, 5, "20:05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string text = c.typed;
    const std::optional<platform::LocalTime> t = ParseClockTime(text, true);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->hour, c.hour);
    EXPECT_EQ(t->minute, c.minute);
    EXPECT_EQ(text, c.rewritten);
    std::string again = text;
    ASSERT_TRUE(ParseClockTime(again, true));
    EXPECT_EQ(again, text);
  }
}

}  // namespace
