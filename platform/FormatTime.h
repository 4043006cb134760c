#pragma once
// strftime-style formatting of a local time as the program's original C
// run-time did it in its default locale (English names, "%x" = MM/DD/YY), with
// that run-time's '#' flag: "%#d" drops leading zeros, "%#x" and "%#c" give
// the long date ("Tuesday, March 14, 1995"). Independent of the user's locale.
//
//   %a %A %b %B   weekday and month names, short and long
//   %c %x %X      date and time, date, time ("03/14/95 12:41:29")
//   %d %H %I %j %m %M %S %U %w %W %y %Y   numbers as the C run-time writes them
//   %p            AM or PM
//   %z %Z         time-zone name: empty (a local time carries no zone)
//   %%            a percent sign
// An unknown conversion is copied as it stands.

#include <string>
#include <string_view>

#include "platform/Clock.h"

namespace platform {

std::string FormatTime(const LocalTime& time, std::string_view format);

}  // namespace platform
