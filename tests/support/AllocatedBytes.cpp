/*
 * Replaces the global new and delete so that allocations are charged to the counters live on the
 * calling thread. Counters form a thread-local linked stack, pushed on construction and popped on
 * destruction, so they must be destroyed in reverse order on the thread that made them.
 */
#include "AllocatedBytes.h"

#include <cstdlib>
#include <new>

namespace {
thread_local AllocatedBytes* live = nullptr;
}  // namespace

AllocatedBytes::AllocatedBytes() : outer_(live) { live = this; }

AllocatedBytes::~AllocatedBytes() { live = outer_; }

// Every live counter of the thread sees the allocation, so counters nest.
void CountAllocation(std::size_t size) noexcept {
  for (AllocatedBytes* counter = live; counter; counter = counter->outer_) {
    counter->bytes_ += size;
    ++counter->allocations_;
  }
}

void* operator new(std::size_t size) {
  CountAllocation(size);
  // malloc(0) may return null, which would be taken for exhausted memory, so an empty request asks
  // for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the single-object form, so an array is counted once.
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
