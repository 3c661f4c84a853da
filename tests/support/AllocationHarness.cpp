// SPDX-License-Identifier: BSL-1.0

#include "AllocationHarness.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "FailureCountdown.h"

namespace {

// Replaces the global allocation functions with counted versions over malloc and posix_memalign.
// Each operator new ends in Allocate or AllocateAligned, which first ask ThisAllocationFails
// whether to fail; the throwing forms turn a null result into std::bad_alloc. Each operator delete
// ends in Release. Tests read the two counters and arm the countdown through the TalloxTest
// functions. This counter changes only when a block is really obtained or given back.
std::atomic<long> live_blocks{0};
std::atomic<long> allocation_calls{0};
// Constant-initialized, so allocations made before main see it disarmed.
TalloxTest::FailureCountdown allocation_failure;

// Counts one allocation call and tells whether it is the one that must fail.
bool ThisAllocationFails() noexcept {
  // Counted before the countdown is asked, so a call made to fail is included.
  allocation_calls.fetch_add(1, std::memory_order_relaxed);
  return allocation_failure.Tick();
}

void* Allocate(std::size_t size) noexcept {
  if (ThisAllocationFails()) return nullptr;
  // malloc(0) may return null, which would look like a failure; operator new must give a real
  // pointer even for size zero.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block != nullptr) live_blocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  if (ThisAllocationFails()) return nullptr;
  const auto align = static_cast<std::size_t>(alignment);
  void* block = nullptr;
  // posix_memalign wants a multiple of sizeof(void*); larger is fine.
  const std::size_t effective = align < sizeof(void*) ? sizeof(void*) : align;
  // The error comes back as the return value, not through a null block. An alignment of 4 was
  // raised to 8 above where pointers have 8 bytes.
  if (posix_memalign(&block, effective, size == 0 ? 1 : size) != 0) return nullptr;
  live_blocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void Release(void* block) noexcept {
  // Deleting null is allowed and must not lower the live count.
  if (block == nullptr) return;
  live_blocks.fetch_sub(1, std::memory_order_relaxed);
  // free accepts blocks from both malloc and posix_memalign, so one function serves the aligned
  // and the plain deletes.
  std::free(block);
}

// Throws at the first failure; an installed new-handler is not called.
void* AllocateOrThrow(std::size_t size) {
  void* block = Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
  void* block = AllocateAligned(size, alignment);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

namespace TalloxTest {

long LiveAllocations() noexcept { return live_blocks.load(std::memory_order_relaxed); }
long AllocationCalls() noexcept { return allocation_calls.load(std::memory_order_relaxed); }

// Hands out the one shared countdown, so once it is armed, allocations by other code in the
// program tick it too.
FailureCountdown& AllocationFailure() noexcept { return allocation_failure; }

}  // namespace TalloxTest

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAlignedOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAlignedOrThrow(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}

void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
// The size, like the alignment below, is ignored, because free needs neither.
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
// The language calls the nothrow deletes itself when a constructor throws inside a nothrow new
// expression.
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  Release(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  Release(block);
}
