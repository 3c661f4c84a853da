// SPDX-License-Identifier: BSL-1.0

#pragma once

// FancyAllocator<T>: an allocator whose pointer is FancyPointer<T>, a class.
// It draws on the global operator new, so the allocation harness counts and
// fails its allocations like any other. Stateless: all instances are equal.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "FancyPointer.h"

namespace TalloxTest {

template <class T>
class FancyAllocator {
 public:
  using value_type = T;
  using pointer = FancyPointer<T>;
  using const_pointer = FancyPointer<const T>;
  using void_pointer = FancyPointer<void>;
  using const_void_pointer = FancyPointer<const void>;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using is_always_equal = std::true_type;

  template <class U>
  struct rebind {
    using other = FancyAllocator<U>;
  };

  FancyAllocator() noexcept = default;
  template <class U>
  FancyAllocator(const FancyAllocator<U>& /*other*/) noexcept {
  }  // NOLINT(google-explicit-constructor)

  pointer allocate(size_type n) { return pointer(std::allocator<T>().allocate(n)); }
  void deallocate(pointer block, size_type n) noexcept {
    std::allocator<T>().deallocate(block.raw_, n);
  }

  friend bool operator==(const FancyAllocator& /*a*/, const FancyAllocator& /*b*/) noexcept {
    return true;
  }
  friend bool operator!=(const FancyAllocator& /*a*/, const FancyAllocator& /*b*/) noexcept {
    return false;
  }
};

}  // namespace TalloxTest
