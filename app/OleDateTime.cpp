/*
 * Converts between calendar time and a signed day count by way of a day number counted from
 * 1970-01-01. FromLocalTime gets that number from DaysFromCivil, subtracts kEpoch and attaches the
 * time of day as a fraction; ToLocalTime checks validity first, then reverses the steps through
 * CivilFromDays. Both helpers count in 400-year eras of 146097 days, with years that start in
 * March.
 */
#include "app/OleDateTime.h"

#include <cmath>

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // March counts as month 0, which puts the leap day last in the year; 1 March gives 0. Adding -3
  // relies on unsigned wrap-around.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

const long long kEpoch = DaysFromCivil(1899, 12, 30);

}  // namespace

bool OleDateTime::IsValid() const {
  return status == Valid && std::isfinite(days) && days >= kMinDays && days <= kMaxDays;
}

OleDateTime OleDateTime::FromLocalTime(const platform::LocalTime& t) {
  const long long dayNumber =
      DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) - kEpoch;
  const double fraction = (t.hour * 3600.0 + t.minute * 60.0 + t.second) / 86400.0;
  OleDateTime result;
  // Before the epoch the fraction is subtracted so that its size stays the time of day: 06:00 on
  // 29 December 1899 becomes -1 - 0.25 = -1.25.
  result.days = dayNumber >= 0 ? static_cast<double>(dayNumber) + fraction
                               : static_cast<double>(dayNumber) - fraction;
  return result;
}

bool OleDateTime::ToLocalTime(platform::LocalTime& time) const {
  if (!IsValid()) return false;
  const double whole = std::trunc(days);
  // Round to the second so that 0.5 s of floating-point noise never shows.
  long long seconds = std::llround(std::fabs(days - whole) * 86400.0);
  long long dayNumber = static_cast<long long>(whole);
  if (seconds >= 86400) {  // a fraction that rounds up to the next midnight
    seconds -= 86400;
    dayNumber += 1;
  }
  platform::LocalTime t;
  CivilFromDays(dayNumber + kEpoch, t.year, t.month, t.day);
  const long long z = dayNumber + kEpoch;  // 1970-01-01 was a Thursday
  // A negative z leaves a negative remainder, hence the added 7: z = -1 gives 3, Wednesday,
  // counting from Sunday as 0.
  t.dayOfWeek = static_cast<int>(((z % 7) + 7 + 4) % 7);
  t.hour = static_cast<int>(seconds / 3600);
  t.minute = static_cast<int>(seconds / 60 % 60);
  t.second = static_cast<int>(seconds % 60);
  time = t;
  return true;
}
