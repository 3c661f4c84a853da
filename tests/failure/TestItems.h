#pragma once

// Item types and an allocator for the failure-point tests.
//
// - ThrowingItem: its copy constructor throws CopyFailure on the k-th copy
//   from the arming; it counts its live instances.
// - BoxedInt: owns its value on the heap, so every copy allocates.
// The failing, counting allocator they run with is LedgerAllocator.

#include <cstddef>
#include <exception>
#include <memory>
#include <new>
#include <type_traits>

#include "LedgerAllocator.h"

namespace TalloxTest {

struct CopyFailure : std::exception {
  const char* what() const noexcept override { return "item copy failed"; }
};

class ThrowingItem {
 public:
  explicit ThrowingItem(int value) noexcept : value_(value) { ++live_; }
  ThrowingItem(const ThrowingItem& other) : value_(other.value_) {
    if (countdown_ > 0 && --countdown_ == 0) throw CopyFailure();
    ++live_;
  }
  // The lists need copy construction and destruction only.
  ThrowingItem& operator=(const ThrowingItem&) = delete;
  ~ThrowingItem() { --live_; }

  int value() const noexcept { return value_; }

  // Makes the k-th copy from now throw (k >= 1); 0 disarms.
  static void FailCopy(long k) noexcept { countdown_ = k; }
  static bool Armed() noexcept { return countdown_ > 0; }
  static long Live() noexcept { return live_; }

 private:
  int value_;
  static inline long countdown_ = 0;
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
