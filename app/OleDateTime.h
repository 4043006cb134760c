#pragma once
// A date and time as the project file stores it: a status and a day count since
// midnight of 30 December 1899 whose fraction is the time of day (negative
// counts before that day keep the time of day as a positive fraction of the
// day after the whole-day part, as the format has always done).

#include <cstdint>

#include "platform/Clock.h"

struct OleDateTime {
  enum Status : std::int32_t { Valid = 0, Invalid = 1, Null = 2 };

  std::int32_t status = Valid;
  double days = 0.0;

  // Days from 1 January 100 to 31 December 9999: the range a date may hold.
  static constexpr double kMinDays = -657434.0;
  static constexpr double kMaxDays = 2958465.99999999;

  // Valid when the status says so and the day count lies in the range.
  bool IsValid() const;

  static OleDateTime FromLocalTime(const platform::LocalTime& time);
  // The calendar date and time (to the second); false when the value is not
  // a valid date, in which case `time` is left as it was.
  bool ToLocalTime(platform::LocalTime& time) const;

  friend bool operator==(const OleDateTime& a, const OleDateTime& b) {
    return a.status == b.status && a.days == b.days;
  }
};
