// SPDX-License-Identifier: BSL-1.0

#pragma once

// LedgerAllocator: a stateful allocator that counts the blocks it has out in
// a Ledger and can fail the n-th allocation made through any ledger. Copies
// share their Ledger and compare equal exactly when they share it, so lists
// with different ledgers have unequal allocators.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

#include "FailureCountdown.h"

namespace TalloxTest {

// The blocks one allocator family has handed out and not taken back.
struct Ledger {
  long live = 0;
  long total = 0;  // every block handed out, returned or not
};

// The countdown every LedgerAllocator ticks, whatever its value type and
// ledger: the node allocator the lists rebind to must see the arming done
// through any other. LedgerFailure().Arm(n) makes the n-th allocation from
// now throw std::bad_alloc.
inline FailureCountdown& LedgerFailure() noexcept {
  static FailureCountdown countdown;
  return countdown;
}

// A stateful allocator: copies share a Ledger and compare equal exactly when
// they share it. `Propagate` sets all three propagate_on_container_* traits.
template <class T, bool Propagate>
class LedgerAllocator {
 public:
  using value_type = T;
  using propagate_on_container_copy_assignment = std::bool_constant<Propagate>;
  using propagate_on_container_move_assignment = std::bool_constant<Propagate>;
  using propagate_on_container_swap = std::bool_constant<Propagate>;
  using is_always_equal = std::false_type;

  template <class U>
  struct rebind {
    using other = LedgerAllocator<U, Propagate>;
  };

  explicit LedgerAllocator(Ledger& ledger) noexcept : ledger_(&ledger) {}
  template <class U>
  LedgerAllocator(const LedgerAllocator<U, Propagate>& other) noexcept : ledger_(other.ledger()) {}

  T* allocate(std::size_t n) {
    if (LedgerFailure().Tick()) throw std::bad_alloc();
    T* block = std::allocator<T>().allocate(n);
    ++ledger_->live;
    ++ledger_->total;
    return block;
  }
  void deallocate(T* block, std::size_t n) noexcept {
    --ledger_->live;
    std::allocator<T>().deallocate(block, n);
  }

  Ledger* ledger() const noexcept { return ledger_; }

  friend bool operator==(const LedgerAllocator& a, const LedgerAllocator& b) noexcept {
    return a.ledger_ == b.ledger_;
  }
  friend bool operator!=(const LedgerAllocator& a, const LedgerAllocator& b) noexcept {
    return a.ledger_ != b.ledger_;
  }

 private:
  Ledger* ledger_;
};

}  // namespace TalloxTest
