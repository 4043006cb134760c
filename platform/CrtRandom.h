#pragma once
// The pseudo-random sequence of the C run-time the program was first written
// for: a 32-bit linear congruential generator whose draws are 15 bits
// (0..32767). Monte Carlo runs use it so that a given seed repeats the same run
// on every machine; after Seed(1) the draws are 41, 18467, 6334, 26500, ...

#include <cstdint>

namespace platform {

class CrtRandom {
 public:
  static constexpr int kRandMax = 32767;

  explicit CrtRandom(std::uint32_t seed = 1) : state_(seed) {}
  void Seed(std::uint32_t seed) { state_ = seed; }
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
  }

 private:
  std::uint32_t state_;
};

}  // namespace platform
