#pragma once
// The platform's beep, the sound that tells the user a key or a click was
// not taken. Tests count beeps through a hook instead of hearing them.

#include <functional>

namespace platform {

// Sounds the beep, or runs the hook a test installed.
void Beep();

using BeepHook = std::function<void()>;
class ScopedBeepHook {
 public:
  explicit ScopedBeepHook(BeepHook hook);
  ~ScopedBeepHook();
  ScopedBeepHook(const ScopedBeepHook&) = delete;
  ScopedBeepHook& operator=(const ScopedBeepHook&) = delete;

 private:
  BeepHook previous_;
};

}  // namespace platform
