#include "app/ClockTime.h"

#include <algorithm>
#include <cctype>

#include "base/CrtFormat.h"
#include "base/Numbers.h"

std::string FormatClockTime(int hour, int minute, bool twentyFourHour) {
  if (hour < 0 || hour > 23) hour = 0;
  if (minute < 0 || minute > 59) minute = 0;
  if (twentyFourHour) return CrtFormat("%02d:%02d", hour, minute);
  const int shown = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
  return CrtFormat("%d:%02d%s", shown, minute, hour < 12 ? " AM" : " PM");
}

namespace {

// Removes every `c` from text; returns how many there were.
std::size_t RemoveAll(std::string& text, char c) {
  const auto before = text.size();
  text.erase(std::remove(text.begin(), text.end(), c), text.end());
  return before - text.size();
}

}  // namespace

platform::LocalTime ParseClockTime(std::string& text, bool twentyFourHour) {
  std::string copy = text;
  std::transform(copy.begin(), copy.end(), copy.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool morningMark = RemoveAll(copy, 'a') > 0;
  const bool afternoonMark = RemoveAll(copy, 'p') > 0;
  RemoveAll(copy, 'm');
  std::string suffix = morningMark ? " AM" : " PM";
  int offset = morningMark ? 0 : 12;

  const std::size_t colon = copy.find(':');
  const bool minutesTyped = colon != std::string::npos && colon + 1 < copy.size();
  if (colon != std::string::npos) {
    const std::size_t after = copy.size() - colon - 1;
    if (after == 1) copy.insert(colon + 1, 1, '0');  // 7:5 reads as 7:05
    if (after > 2) copy.erase(colon + 3);
  }
  for (char c : {' ', '.', ',', ';', ':'}) RemoveAll(copy, c);
  const int n = TextToInt(false, copy);
  int hour = n;
  int minute = 0;
  // The last two digits are the minutes when there are more than two, and
  // also whenever minutes followed a colon: "0:15" is a quarter past midnight,
  // not 15:00.
  if (n >= 100 || minutesTyped) {
    hour = n / 100;
    minute = n % 100;
  }

  bool as24 = twentyFourHour;
  if (hour == 24) {
    hour = 0, as24 = true, offset = 0, suffix.clear();
  } else if (hour > 24) {
    hour = 1;
  } else if (hour == 0 || hour >= 13) {
    as24 = true, offset = 0, suffix.clear();
  } else if (morningMark || afternoonMark) {
    if (hour == 12) offset = morningMark ? -12 : 0;  // 12a is midnight, 12p noon
  } else if (hour == 12) {
    offset = 0;  // noon
  } else if (hour >= 6) {
    offset = 0, suffix = " AM";
  } else {
    offset = 12, suffix = " PM";
  }
  if (minute >= 60) minute = 0;

  text = as24 ? CrtFormat("%02d:%02d", hour + offset, minute)
              : CrtFormat("%d:%02d%s", hour, minute, suffix);

  platform::LocalTime result;
  result.year = 2000;
  result.month = 1;
  result.day = 1;
  result.dayOfWeek = 6;  // 1 January 2000 was a Saturday
  result.hour = hour + offset;
  result.minute = minute;
  return result;
}
