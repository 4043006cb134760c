/*
 * Reads the system's clocks and serves them through one shared object that keeps no state between
 * calls. Dates and Unix seconds come from the system clock, which may be set back or forward.
 * Elapsed time comes from the steady clock, which never runs backwards.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>

namespace platform {

namespace {
class SystemClock : public IClock {
 public:
  LocalTime Now() override {
    // A single reading supplies both the date fields and the milliseconds, so the two can't
    // straddle a second.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    LocalTime t;
    t.year = parts.tm_year + 1900;
    t.month = parts.tm_mon + 1;
    t.day = parts.tm_mday;
    t.dayOfWeek = parts.tm_wday;
    t.hour = parts.tm_hour;
    t.minute = parts.tm_min;
    t.second = parts.tm_sec;
    t.millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return t;
  }
  std::int64_t FileTimeNow() override {
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    // Nanoseconds to 100-nanosecond units: 1,000,000 ns (one millisecond) gives 10,000.
    return ticks / 100;
  }
  std::int64_t UnixSeconds() override {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
};
}  // namespace

IClock& DefaultService(IClock*) {
  static SystemClock fallback;
  return fallback;
}

}  // namespace platform
