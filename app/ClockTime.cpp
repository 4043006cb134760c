#include "app/ClockTime.h"

#include <cctype>
#include <string_view>

#include "base/CrtFormat.h"

std::string FormatClockTime(int hour, int minute, bool twentyFourHour) {
  if (hour < 0 || hour > 23) hour = 0;
  if (minute < 0 || minute > 59) minute = 0;
  if (twentyFourHour) return CrtFormat("%02d:%02d", hour, minute);
  const int shown = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
  return CrtFormat("%d:%02d%s", shown, minute, hour < 12 ? " AM" : " PM");
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The time as typed, before it is judged: the hour, the minutes, the mark.
struct TypedTime {
  int hour = 0, minute = 0;
  char mark = 0;          // 'a', 'p' or 0
  bool leadingZero = false;  // "05:00": the hour of a 24-hour clock
};

// "h", "h:mm" or "hh:mm" and an optional mark, with blanks; nothing else.
std::optional<TypedTime> ReadTypedTime(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  TypedTime t;
  std::size_t i = 0;
  while (i < s.size() && i < 3 && IsDigit(s[i])) t.hour = t.hour * 10 + (s[i++] - '0');
  if (i == 0 || i > 2) return std::nullopt;
  t.leadingZero = i == 2 && s[0] == '0';
  if (i < s.size() && s[i] == ':') {
    if (i + 3 > s.size() || !IsDigit(s[i + 1]) || !IsDigit(s[i + 2])) return std::nullopt;
    t.minute = (s[i + 1] - '0') * 10 + (s[i + 2] - '0');
    i += 3;
  }
  while (i < s.size() && IsBlank(s[i])) ++i;
  std::string mark;
  for (; i < s.size(); ++i) mark += static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
  if (mark == "a" || mark == "am") t.mark = 'a';
  else if (mark == "p" || mark == "pm") t.mark = 'p';
  else if (!mark.empty()) return std::nullopt;
  if (t.minute > 59) return std::nullopt;
  if (t.mark ? t.hour < 1 || t.hour > 12 : t.hour > 23) return std::nullopt;
  return t;
}

}  // namespace

std::optional<platform::LocalTime> ParseClockTime(std::string& text, bool twentyFourHour) {
  const std::optional<TypedTime> typed = ReadTypedTime(text);
  if (!typed) return std::nullopt;
  const int hour = typed->hour, minute = typed->minute;
  // The hour of the day, and whether the text is rewritten in 24-hour form.
  int hourOfDay = hour;
  bool as24 = twentyFourHour;
  if (typed->mark == 'a') {
    hourOfDay = hour == 12 ? 0 : hour;  // 12a is midnight
  } else if (typed->mark == 'p') {
    hourOfDay = hour == 12 ? 12 : hour + 12;  // 12p is noon
  } else if (hour == 0 || hour >= 13) {
    as24 = true;
  } else if (hour < 6 && !typed->leadingZero) {
    hourOfDay = hour + 12;  // a bare 1 to 5 is afternoon, 6 to 12 morning and noon
  }
  text = as24 ? CrtFormat("%02d:%02d", hourOfDay, minute) : FormatClockTime(hourOfDay, minute, false);

  platform::LocalTime result;
  result.year = 2000;
  result.month = 1;
  result.day = 1;
  result.dayOfWeek = 6;  // 1 January 2000 was a Saturday
  result.hour = hourOfDay;
  result.minute = minute;
  return result;
}
