// SPDX-License-Identifier: BSL-1.0

#pragma once

// Item types and an allocator for the failure-point tests.
//
// - ThrowingItem: its copy constructor throws CopyError on the copy that
//   ThrowingItem::CopyFailure() is armed for; it counts its live instances.
// - BoxedInt: owns its value on the heap, so every copy allocates.
// The failing, counting allocator they run with is LedgerAllocator.

#include <cstddef>
#include <exception>
#include <memory>
#include <new>
#include <type_traits>

#include "FailureCountdown.h"
#include "LedgerAllocator.h"

namespace TalloxTest {

struct CopyError : std::exception {
  const char* what() const noexcept override { return "item copy failed"; }
};

class ThrowingItem {
 public:
  explicit ThrowingItem(int value) noexcept : value_(value) { ++live_; }
  ThrowingItem(const ThrowingItem& other) : value_(other.value_) {
    if (CopyFailure().Tick()) throw CopyError();
    ++live_;
  }
  // The lists need copy construction and destruction only.
  ThrowingItem& operator=(const ThrowingItem&) = delete;
  ~ThrowingItem() { --live_; }

  int value() const noexcept { return value_; }

  // The countdown every copy ticks: CopyFailure().Arm(k) makes the k-th
  // copy from now throw.
  static FailureCountdown& CopyFailure() noexcept {
    static FailureCountdown countdown;
    return countdown;
  }
  static long Live() noexcept { return live_; }

 private:
  int value_;
  static inline long live_ = 0;
};

class BoxedInt {
 public:
  explicit BoxedInt(int value) : box_(new int(value)) {}
  BoxedInt(const BoxedInt& other) : box_(new int(*other.box_)) {}
  BoxedInt& operator=(const BoxedInt&) = delete;
  ~BoxedInt() = default;

  int value() const noexcept { return *box_; }

 private:
  std::unique_ptr<int> box_;
};

}  // namespace TalloxTest
