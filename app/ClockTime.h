#pragma once
// Clock times of field tests as the windows show and read them.

#include <string>

#include "platform/Clock.h"

// "08:05" in 24-hour form, "8:05 AM" in 12-hour form (hour 0 shows as 12). An
// hour outside 0..23 or a minute outside 0..59 is taken as 0.
std::string FormatClockTime(int hour, int minute, bool twentyFourHour);

// Reads what a user typed as a time of day ("7:30", "730", "3p", "12a",
// "15:30"), rewrites the text in normal form ("7:30 AM", "3:00 PM", "15:30")
// and returns 1 January 2000 at that time (seconds 0). A bare hour of 6 to 11
// is morning, 1 to 5 afternoon, 12 noon; hours 0 and 13 to 24 are 24-hour
// form; an hour above 24 reads as 1. Digits after a colon are always the
// minutes ("0:15" is 00:15).
platform::LocalTime ParseClockTime(std::string& text, bool twentyFourHour);
