#pragma once
// Clock times of field tests as the windows show and read them.

#include <optional>
#include <string>

#include "platform/Clock.h"

// "08:05" in 24-hour form, "8:05 AM" in 12-hour form (hour 0 shows as 12). An
// hour outside 0..23 or a minute outside 0..59 is taken as 0.
std::string FormatClockTime(int hour, int minute, bool twentyFourHour);

// Reads what a user typed or pasted as a time of day: the hour of one or two
// digits ("9", "14"), then a colon and the minutes ("9:30", "14:05"), or the
// hour and minutes as three or four digits without a colon ("730", "1530").
// After the colon one digit is :0m ("8:5" is 8:05); digits past the second
// minute digit and seconds after a second colon are dropped ("9:30:15",
// "9:030" is 9:03). ".", "," or ";" may stand for a colon ("9.30"). Last
// comes an optional mark: "a", "p", "am", "pm", "a.m." or "p.m." in either
// case. Blanks may stand anywhere and are dropped before anything is counted
// ("9 : 30", "8:5 pm").
//
// A time that reads is rewritten in normal form ("7:30 AM", "3:00 PM",
// "15:30") and returned as 1 January 2000 at that time (seconds 0). With a
// mark, hours 1 to 12 are the 12-hour clock's (12a midnight, 12p noon).
// Without one, 6 to 11 are morning, 1 to 5 afternoon and 12 noon, but an
// hour written with a leading zero is the 24-hour clock's ("05:00" and
// "0530" are morning), so that 24-hour text reads back as the same time.
// Hours 0 and 13 to 23, and 24 read as 0, are 24-hour form whatever the mark
// and are rewritten so ("24:00" is 00:00, "13:00 pm" 13:00).
//
// Nothing else reads, so that what is no time is not taken as one: a text
// with no digit, any other character (a sign, an exponent, a letter but the
// mark, a mark elsewhere), more than four digits without a colon, an empty
// hour or minute field ("7:", ":30"), an hour above 24 or a minute above 59.
// Read as digits with everything else dropped, "-1" was 1:00 PM and "1e308"
// or a long row of 9s some hour of the afternoon. The result is then empty
// and the text is left as it was.
std::optional<platform::LocalTime> ParseClockTime(std::string& text, bool twentyFourHour);

inline constexpr const char* kClockTimeMessage = "Enter a time such as 9:30 or 2:15 PM.";
