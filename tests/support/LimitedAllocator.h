// SPDX-License-Identifier: BSL-1.0

#pragma once

// LimitedAllocator: an allocator whose max_size() is a small number chosen by
// the test, whatever its value type, so that a list's size limit can be
// reached with a handful of items. It counts the blocks it hands out in a
// Ledger. Copies share the ledger and the limit, and compare equal exactly
// when both are the same. It does not propagate.

#include <cstddef>
#include <memory>

#include "LedgerAllocator.h"

namespace TalloxTest {

template <class T>
class LimitedAllocator {
 public:
  using value_type = T;
  using size_type = std::size_t;

  template <class U>
  struct rebind {
    using other = LimitedAllocator<U>;
  };

  LimitedAllocator(Ledger& ledger, size_type limit) noexcept : ledger_(&ledger), limit_(limit) {}
  template <class U>
  LimitedAllocator(
      const LimitedAllocator<U>& other) noexcept  // NOLINT(google-explicit-constructor)
      : ledger_(other.ledger()), limit_(other.max_size()) {}

  T* allocate(size_type n) {
    T* block = std::allocator<T>().allocate(n);
    ++ledger_->live;
    ++ledger_->total;
    return block;
  }
  void deallocate(T* block, size_type n) noexcept {
    --ledger_->live;
    std::allocator<T>().deallocate(block, n);
  }

  size_type max_size() const noexcept { return limit_; }
  Ledger* ledger() const noexcept { return ledger_; }

  friend bool operator==(const LimitedAllocator& a, const LimitedAllocator& b) noexcept {
    return a.ledger_ == b.ledger_ && a.limit_ == b.limit_;
  }
  friend bool operator!=(const LimitedAllocator& a, const LimitedAllocator& b) noexcept {
    return !(a == b);
  }

 private:
  Ledger* ledger_;
  size_type limit_;
};

}  // namespace TalloxTest
