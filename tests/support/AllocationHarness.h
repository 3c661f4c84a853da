// SPDX-License-Identifier: BSL-1.0

#pragma once

// Test-only control of the global allocation functions.
//
// AllocationHarness.cpp replaces every form of the global operator new and
// operator delete (plain, array, nothrow, sized and aligned). A test
// executable links it exactly once. The replacement counts the blocks that
// are live, and each allocation is an event of AllocationFailure(): when the
// armed one comes, the throwing forms throw std::bad_alloc and the nothrow
// forms return null. The failure fires once; later allocations succeed again.

#include "FailureCountdown.h"

namespace TalloxTest {

// Blocks obtained from any form of operator new and not yet returned.
long LiveAllocations() noexcept;

// Calls of any form of operator new so far, including failed ones.
long AllocationCalls() noexcept;

// The countdown every form of operator new ticks: AllocationFailure().Arm(n)
// makes the n-th allocation from now fail.
FailureCountdown& AllocationFailure() noexcept;

}  // namespace TalloxTest
