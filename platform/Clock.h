#pragma once
// Local time and a monotonic-enough clock for elapsed-time displays, behind an
// interface so that tests fix the time.

#include <cstdint>

namespace platform {

struct LocalTime {
  int year = 1970;
  int month = 1;      // 1..12
  int day = 1;        // 1..31
  int dayOfWeek = 4;  // 0 Sunday .. 6 Saturday
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

class IClock {
 public:
  virtual ~IClock() = default;
  virtual LocalTime Now() = 0;
  // Time in 100-nanosecond units (only differences are meaningful).
  virtual std::int64_t FileTimeNow() = 0;
  // Seconds since 1970-01-01 UTC (the C run-time's time()).
  virtual std::int64_t UnixSeconds() = 0;
};

// Fallback when nothing is installed: the system clock.
IClock& DefaultService(IClock*);

}  // namespace platform
