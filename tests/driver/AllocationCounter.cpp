/*
 * The replaced operators all funnel into Allocate and Free, which take memory from malloc and keep
 * the counters that the allocation_counter functions read and set.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

long live = 0;
long attempts = 0;
long failAt = 0;  // the attempt number that fails; 0 when none is armed
bool failed = false;

void* Allocate(std::size_t size) {
  ++attempts;
  // FailNth(1) after 7 attempts sets failAt to 8, which the next call reaches; clearing it here
  // makes the failure happen once.
  if (attempts == failAt) {
    failAt = 0;
    failed = true;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which would pass for an exhausted heap.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  ++live;
  return block;
}

void Free(void* block) noexcept {
  if (block == nullptr) return;
  --live;
  std::free(block);
}

}  // namespace

namespace allocation_counter {

long Live() { return live; }
long Attempts() { return attempts; }
void FailNth(long n) {
  failAt = attempts + n;
  failed = false;
}
void Disarm() { failAt = 0; }
bool Failed() { return failed; }

}  // namespace allocation_counter

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, std::size_t) noexcept { Free(block); }
void operator delete[](void* block, std::size_t) noexcept { Free(block); }
