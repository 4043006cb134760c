#pragma once
// Clock times of field tests as the windows show and read them.

#include <optional>
#include <string>

#include "platform/Clock.h"

// "08:05" in 24-hour form, "8:05 AM" in 12-hour form (hour 0 shows as 12). An
// hour outside 0..23 or a minute outside 0..59 is taken as 0.
std::string FormatClockTime(int hour, int minute, bool twentyFourHour);

// Reads what a user typed as a time of day: an hour of one or two digits,
// optionally a colon and two digits of minutes ("9", "9:30", "14:05"), then
// optionally a mark "a", "p", "am" or "pm" in either case, blanks allowed
// before the mark and around the whole. Without a mark the hour is 0 to 23,
// with one 1 to 12; the minutes are 0 to 59. Anything else does not read:
// the result is empty and the text is left as it was.
//
// A time that reads is rewritten in normal form ("7:30 AM", "3:00 PM",
// "15:30") and returned as 1 January 2000 at that time (seconds 0). An hour
// without a mark of 6 to 11 is morning, 1 to 5 afternoon, 12 noon; hours 0
// and 13 to 23, and an hour written with a leading zero ("05:00"), are
// 24-hour form, so that the 24-hour text reads back as the same time.
//
// Only these forms read, so that what is no time is not taken as one: read
// as digits with everything else dropped, "-1" was 1:00 PM and "1e308" or
// a long row of 9s some hour of the afternoon.
std::optional<platform::LocalTime> ParseClockTime(std::string& text, bool twentyFourHour);

inline constexpr const char* kClockTimeMessage = "Enter a time such as 9:30 or 2:15 PM.";
