#pragma once
// The number of threads the long runs spread over (LAYRIX_THREADS), set for
// the life of the object and put back as it was after.

#include <cstdlib>
#include <string>

class Threads {
 public:
  explicit Threads(int n) {
    if (const char* old = std::getenv("LAYRIX_THREADS")) old_ = old, had_ = true;
    setenv("LAYRIX_THREADS", std::to_string(n).c_str(), 1);
  }
  ~Threads() {
    if (had_)
      setenv("LAYRIX_THREADS", old_.c_str(), 1);
    else
      unsetenv("LAYRIX_THREADS");
  }
  Threads(const Threads&) = delete;
  Threads& operator=(const Threads&) = delete;

 private:
  std::string old_;
  bool had_ = false;
};
