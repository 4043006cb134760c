#pragma once
// Counts what the calling thread allocates with operator new while a counter
// is alive: a test of how much a piece of code copies (every copy of a string
// or a vector is an allocation) that counts work, not time.
//
// A suite that uses it links the replacement operator new and delete of
// AllocatedBytes.cpp, which add to the live counter of their thread and are
// otherwise plain malloc and free.

#include <cstddef>

class AllocatedBytes {
 public:
  AllocatedBytes();
  ~AllocatedBytes();
  AllocatedBytes(const AllocatedBytes&) = delete;
  AllocatedBytes& operator=(const AllocatedBytes&) = delete;

  std::size_t Bytes() const { return bytes_; }
  std::size_t Allocations() const { return allocations_; }

 private:
  friend void CountAllocation(std::size_t size) noexcept;
  AllocatedBytes* outer_;
  std::size_t bytes_ = 0;
  std::size_t allocations_ = 0;
};
