/*
 * Builds the text in one pass over the format: plain characters are copied, and each '%'
 * conversion appends its piece to the same output string. FormatTime takes the day of the year and
 * the weekday from the date fields through the helpers above it, so week numbers and day names
 * agree with the printed date. The Append helpers add to the end of the string they are given,
 * which lets the combined conversions call them in turn. There is no state between calls.
 */
#include "platform/FormatTime.h"

namespace platform {

namespace {

const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                             "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// A month outside 1 to 12 counts as January, so the month tables are never read out of bounds.
int MonthIndex(const LocalTime& t) { return t.month >= 1 && t.month <= 12 ? t.month - 1 : 0; }

// Day of the year, 0 for January 1st.
int DayOfYear(const LocalTime& t) {
  static const int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  // The table is for common years, so a leap year adds one day from March on: March 1st, 1996
  // gives 59 + 1 - 1 + 1 = 60.
  return kBefore[MonthIndex(t)] + t.day - 1 + (t.month > 2 && IsLeap(t.year) ? 1 : 0);
}

// Weekday from the date itself (0 Sunday), so a caller's stale weekday field
// cannot disagree with the date that is printed.
int Weekday(const LocalTime& t) {
  static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count as part of the year before, so a leap day takes effect only from
  // March.
  const int y = t.month < 3 ? t.year - 1 : t.year;
  // For March 14th, 1995: 1995 + 498 - 19 + 4 + 2 + 14 = 2494, and 2494 % 7 = 2, a Tuesday.
  const int w = (y + y / 4 - y / 100 + y / 400 + kOffsets[MonthIndex(t)] + t.day) % 7;
  // The remainder takes the sign of the dividend, so a negative year could otherwise give a
  // negative index into kDays.
  return w < 0 ? w + 7 : w;
}

void AppendNumber(std::string& out, int value, int digits, bool dropZeros) {
  std::string text = std::to_string(value < 0 ? -value : value);
  if (!dropZeros)
    while (static_cast<int>(text.size()) < digits) text.insert(text.begin(), '0');
  // The sign goes on after the padding and is not counted in the width: -5 with two digits becomes
  // "-05".
  if (value < 0) text.insert(text.begin(), '-');
  out += text;
}

int Hour12(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }

void AppendShortDate(std::string& out, const LocalTime& t) {
  AppendNumber(out, t.month, 2, false);
  out += '/';
  AppendNumber(out, t.day, 2, false);
  out += '/';
  AppendNumber(out, t.year % 100, 2, false);
}

void AppendLongDate(std::string& out, const LocalTime& t) {
  out += kDays[Weekday(t)];
  out += ", ";
  out += kMonths[MonthIndex(t)];
  out += ' ';
  AppendNumber(out, t.day, 2, false);
  out += ", ";
  AppendNumber(out, t.year, 4, false);
}

void AppendTime(std::string& out, const LocalTime& t) {
  AppendNumber(out, t.hour, 2, false);
  out += ':';
  AppendNumber(out, t.minute, 2, false);
  out += ':';
  AppendNumber(out, t.second, 2, false);
}

}  // namespace

std::string FormatTime(const LocalTime& t, std::string_view format) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    // A '%' that ends the format has no conversion after it and is copied as plain text.
    if (format[i] != '%' || i + 1 == format.size()) {
      out += format[i];
      continue;
    }
    size_t k = i + 1;
    const bool alternate = format[k] == '#';
    // When '#' is the last character, k stays on it, so the default case copies "%#" unchanged.
    if (alternate && k + 1 < format.size()) ++k;
    const char conversion = format[k];
    const int yday = DayOfYear(t);
    const int wday = Weekday(t);
    switch (conversion) {
      case 'a': out.append(kDays[wday], 3); break;
      case 'A': out += kDays[wday]; break;
      case 'b': out.append(kMonths[MonthIndex(t)], 3); break;
      case 'B': out += kMonths[MonthIndex(t)]; break;
      case 'c':
        if (alternate) AppendLongDate(out, t); else AppendShortDate(out, t);
        out += ' ';
        AppendTime(out, t);
        break;
      case 'x':
        if (alternate) AppendLongDate(out, t); else AppendShortDate(out, t);
        break;
      case 'X': AppendTime(out, t); break;
      case 'd': AppendNumber(out, t.day, 2, alternate); break;
      case 'H': AppendNumber(out, t.hour, 2, alternate); break;
      case 'I': AppendNumber(out, Hour12(t.hour), 2, alternate); break;
      case 'j': AppendNumber(out, yday + 1, 3, alternate); break;
      case 'm': AppendNumber(out, t.month, 2, alternate); break;
      case 'M': AppendNumber(out, t.minute, 2, alternate); break;
      case 'S': AppendNumber(out, t.second, 2, alternate); break;
      // Weeks start on Sunday, and days before the first Sunday are week 0. March 14th, 1995 has
      // yday 72 and wday 2, so (72 + 7 - 2) / 7 = 11.
      case 'U': AppendNumber(out, (yday + 7 - wday) / 7, 2, alternate); break;
      // The same count with Monday as day 0: (wday + 6) % 7 turns Sunday into 6 and Tuesday into
      // 1.
      case 'W': AppendNumber(out, (yday + 7 - (wday + 6) % 7) / 7, 2, alternate); break;
      case 'w': AppendNumber(out, wday, 1, alternate); break;
      case 'y': AppendNumber(out, t.year % 100, 2, alternate); break;
      case 'Y': AppendNumber(out, t.year, 4, alternate); break;
      case 'p': out += t.hour < 12 ? "AM" : "PM"; break;
      case 'z':
      case 'Z': break;
      case '%': out += '%'; break;
      default: out.append(format.substr(i, k - i + 1)); break;
    }
    // Moves to the conversion character, and the loop's own increment then steps past it.
    i = k;
  }
  return out;
}

}  // namespace platform
