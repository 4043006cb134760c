/*
 * Checks FormatTime's conversions against a table of times, formats and expected texts. At builds
 * each time with a wrong weekday on purpose, so day names and week numbers come out right only if
 * they are worked out from the date.
 */
#include "platform/FormatTime.h"

#include <gtest/gtest.h>

namespace {

platform::LocalTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  platform::LocalTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.dayOfWeek = 0;  // deliberately wrong: the weekday comes from the date
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return t;
}

TEST(FormatTime, WritesEachConversionAsTheOriginalRunTime) {
  // Tuesday, March 14, 1995 12:41:29 and Sunday, January 5, 2003 09:05:07.
  const platform::LocalTime a = At(1995, 3, 14, 12, 41, 29);
  // Single-digit fields show where the # flag drops leading zeros: 09 becomes 9.
  const platform::LocalTime b = At(2003, 1, 5, 9, 5, 7);
  struct Case {
    // The braced initializers below extend the life of a temporary from At to that of the array,
    // so the reference stays valid throughout the loop.
    const platform::LocalTime& time;
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      {a, "%x", "03/14/95"},
      {b, "%x", "01/05/03"},
      {a, "%X", "12:41:29"},
      {a, "%c", "03/14/95 12:41:29"},
      {b, "%#x", "Sunday, January 05, 2003"},
      {a, "%#c", "Tuesday, March 14, 1995 12:41:29"},
      {b, "%#m/%#d/%Y", "1/5/2003"},
      {b, "%m/%d/%y", "01/05/03"},
      {b, "%a %A %b %B", "Sun Sunday Jan January"},
      {b, "%H %#H %I %#I %p", "09 9 09 9 AM"},
      {a, "%I %p", "12 PM"},
      {At(2003, 1, 5, 0, 0, 0), "%I %p", "12 AM"},
      {b, "%M %#M %S %#S", "05 5 07 7"},
      {b, "%j %#j", "005 5"},
      {At(2004, 12, 31), "%j", "366"},  // leap year
      {At(2003, 12, 31), "%j", "365"},
      {b, "%w %U %W", "0 01 00"},       // first Sunday starts week 1 of %U
      {At(2003, 1, 6), "%w %U %W", "1 01 01"},
      {b, "%Y %#y", "2003 3"},
      {b, "100%% %z%Z|", "100% |"},
      {b, "%Q and a lone %", "%Q and a lone %"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::FormatTime(c.time, c.format), c.expected) << c.format;
}

}  // namespace
