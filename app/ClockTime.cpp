#include "app/ClockTime.h"

#include <algorithm>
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
bool IsSeparator(char c) { return c == ':' || c == '.' || c == ',' || c == ';'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The time as typed, before it is judged: the hour, the minutes, the mark.
struct TypedTime {
  int hour = 0, minute = 0;
  char mark = 0;             // 'a', 'p' or 0
  bool leadingZero = false;  // "05:00", "0530": the hour of a 24-hour clock
};

// Cuts the mark ("a", "p", "am", "pm", "a.m.", "p.m.", in either case) off the
// end of `s`, with the blanks after it; returns 'a', 'p' or 0 for none.
char CutMark(std::string_view& s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  for (const std::string_view mark : {"a.m.", "p.m.", "am", "pm", "a", "p"}) {
    if (s.size() < mark.size()) continue;
    const std::string_view tail = s.substr(s.size() - mark.size());
    if (std::equal(tail.begin(), tail.end(), mark.begin(), [](char c, char m) { return Lower(c) == m; })) {
      s.remove_suffix(mark.size());
      return mark[0];
    }
  }
  return 0;
}

// Blanks anywhere are dropped first, so they never count as digits. Then:
// "h" or "hh" is the hour; "hmm" or "hhmm" the hour and minutes; "h:m",
// "h:mm" or "hh:mm" likewise, where ".", "," or ";" may stand for the
// colon, one minute digit is :0m, further minute digits and a ":ss" after
// them are dropped; then the mark. Any other character, a mark elsewhere,
// an empty field ("7:", ":30"), more than four digits without a colon, an
// hour above 24 or a minute above 59 does not read.
//
// Where this reads otherwise than the digits-only reading the dialogs had
// (its result in brackets):
// - blanks go before the minute digits are counted: "9 : 30" 9:30 AM,
//   "8:5 pm" 8:05 PM [both 1:00 PM];
// - digits after a separator are always the minutes: "0:15" 00:15 [15:00],
//   "00:30" 00:30 [1:00 PM]; "." "," ";" are read as the colon: "9.3"
//   9:03 AM [1:00 PM], "9.30.15" 9:30 AM [1:15 PM];
// - an hour with a leading zero is 24-hour form, so that 24-hour text reads
//   back: "05:00" 05:00 [5:00 PM], "0530" 05:30 [5:30 PM], "0030" 00:30
//   [1:00 PM], "009" 00:09 [9:00 AM];
// - refused, as a typo is sounder refused than read as another time: no
//   digit, "pm", "a" [00:00]; "-1" [1:00 PM], "5-" [5:00 PM], "1e308"
//   [1:47 PM], "9h30" [9:00 AM], "9a30" [9:30 AM], "9:30 x" [9:30 AM];
//   twenty 9s [an hour from the overflowed number]; "25:00" [1:00 PM],
//   "12:60" [12:00 PM]; "7:" [7:00 AM], ":30" [1:00 PM].
std::optional<TypedTime> ReadTypedTime(std::string_view typed) {
  TypedTime t;
  t.mark = CutMark(typed);
  std::string s;
  for (const char c : typed) {
    if (IsBlank(c)) continue;
    if (!IsDigit(c) && !IsSeparator(c)) return std::nullopt;
    s += c;
  }
  // The fields between separators: hour, minutes, seconds.
  std::string_view fields[3];
  std::size_t count = 0;
  for (std::string_view rest = s;;) {
    const std::size_t end = std::min(rest.find_first_of(":.,;"), rest.size());
    if (end == 0 || count == 3) return std::nullopt;
    fields[count++] = rest.substr(0, end);
    if (end == rest.size()) break;
    rest.remove_prefix(end + 1);
  }
  std::string_view hour = fields[0], minute;
  if (count == 1) {
    if (hour.size() > 4) return std::nullopt;
    if (hour.size() > 2) {
      minute = hour.substr(hour.size() - 2);
      hour.remove_suffix(2);
    }
  } else {
    if (hour.size() > 2) return std::nullopt;
    minute = fields[1].substr(0, 2);  // one digit is :0m, more past two dropped
  }
  for (const char c : hour) t.hour = t.hour * 10 + (c - '0');
  for (const char c : minute) t.minute = t.minute * 10 + (c - '0');
  t.leadingZero = hour.size() == 2 && hour[0] == '0';
  if (t.hour > 24 || t.minute > 59) return std::nullopt;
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
  if (hour == 0 || hour >= 13) {
    hourOfDay = hour % 24;  // 24 is midnight; a mark is ignored
    as24 = true;
  } else if (typed->mark == 'a') {
    hourOfDay = hour == 12 ? 0 : hour;  // 12a is midnight
  } else if (typed->mark == 'p') {
    hourOfDay = hour == 12 ? 12 : hour + 12;  // 12p is noon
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
