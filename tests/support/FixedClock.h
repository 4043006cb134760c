#pragma once
// A clock that always tells the same local time, so that what a new project
// stamps with the date (and files that print it) repeats in every run.

#include <cstdint>

#include "platform/Clock.h"

class FixedClock : public platform::IClock {
 public:
  explicit FixedClock(const platform::LocalTime& at) : at_(at) {}
  platform::LocalTime Now() override { return at_; }
  std::int64_t FileTimeNow() override { return 0; }
  std::int64_t UnixSeconds() override { return 0; }

 private:
  platform::LocalTime at_;
};

// 15 March 2024, 13:30.
inline platform::LocalTime TestMoment(int millisecond = 0) {
  platform::LocalTime t;
  t.year = 2024, t.month = 3, t.day = 15, t.hour = 13, t.minute = 30;
  t.millisecond = millisecond;
  return t;
}
