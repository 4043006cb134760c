#include "app/ClockTime.h"

#include <gtest/gtest.h>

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

TEST(ParseClockTime, ReadsWhatUsersTypeAndRewritesIt) {
  struct Case {
    const char* typed;
    bool as24;
    int hour, minute;
    const char* rewritten;
  } cases[] = {
      {"3", false, 15, 0, "3:00 PM"},
      {"9", false, 9, 0, "9:00 AM"},
      {"12a", false, 0, 0, "12:00 AM"},
      {"1530", false, 15, 30, "15:30"},
      {"24:00", false, 0, 0, "00:00"},
      {"8:5", false, 8, 5, "8:05 AM"},
      {"730", false, 7, 30, "7:30 AM"},
      {"7:30 pm", false, 19, 30, "7:30 PM"},
      {"11:45 a.m.", false, 11, 45, "11:45 AM"},
      {"12", false, 12, 0, "12:00 PM"},
      {"12p", false, 12, 0, "12:00 PM"},
      {"5", false, 17, 0, "5:00 PM"},
      {"6", false, 6, 0, "6:00 AM"},
      {"0:15", false, 0, 15, "00:15"},  // not 15:00: the colon marks minutes
      {":30", false, 0, 30, "00:30"},
      {"7:", false, 7, 0, "7:00 AM"},
      {"25", false, 13, 0, "1:00 PM"},
      {"7:305", false, 7, 30, "7:30 AM"},
      {"7:75", false, 7, 0, "7:00 AM"},
      {"", false, 0, 0, "00:00"},
      {"3", true, 15, 0, "15:00"},
      {"12a", true, 0, 0, "00:00"},
  };
  for (const Case& c : cases) {
    std::string text = c.typed;
    const platform::LocalTime t = ParseClockTime(text, c.as24);
    EXPECT_EQ(t.hour, c.hour) << c.typed;
    EXPECT_EQ(t.minute, c.minute) << c.typed;
    EXPECT_EQ(text, c.rewritten) << c.typed;
    EXPECT_EQ(t.year, 2000);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.second, 0);
  }
}

}  // namespace
