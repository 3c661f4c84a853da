#pragma once

// Test-only control of the global allocation functions.
//
// AllocationHarness.cpp replaces every form of the global operator new and
// operator delete (plain, array, nothrow, sized and aligned). A test
// executable links it exactly once. The replacement counts the blocks that
// are live and can be armed to make the n-th allocation from now fail: the
// throwing forms then throw std::bad_alloc, the nothrow forms return null.
// The failure fires once; later allocations succeed again.
//
// Everything runs on one thread; the counters are atomics only so that a
// stray allocation from another thread cannot tear them.

namespace TalloxTest {

// Blocks obtained from any form of operator new and not yet returned.
long LiveAllocations() noexcept;

// Calls of any form of operator new so far, including failed ones.
long AllocationCalls() noexcept;

// Makes the n-th allocation from now fail (n >= 1). Replaces an earlier arming.
void FailAllocation(long n) noexcept;

// Cancels an armed failure that has not fired yet.
void DisarmAllocationFailure() noexcept;

// True when the armed failure has fired since the last FailAllocation.
bool AllocationFailureFired() noexcept;

// Arms the n-th allocation from now to fail for the scope's lifetime.
class FailingAllocationScope {
 public:
  explicit FailingAllocationScope(long n) noexcept { FailAllocation(n); }
  ~FailingAllocationScope() { DisarmAllocationFailure(); }
  FailingAllocationScope(const FailingAllocationScope&) = delete;
  FailingAllocationScope& operator=(const FailingAllocationScope&) = delete;
};

}  // namespace TalloxTest
