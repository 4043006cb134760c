#pragma once
// Counts the platform's beeps instead of sounding them, while it lives.

#include "platform/qt/Beep.h"

class CountedBeeps {
 public:
  CountedBeeps() = default;
  CountedBeeps(const CountedBeeps&) = delete;
  CountedBeeps& operator=(const CountedBeeps&) = delete;

  int Count() const { return count_; }

 private:
  int count_ = 0;
  platform::ScopedBeepHook hook_{[this] { ++count_; }};
};
