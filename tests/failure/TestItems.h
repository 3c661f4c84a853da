#pragma once

// Item types and an allocator for the failure-point tests.
//
// - ThrowingItem: its copy constructor throws CopyFailure on the k-th copy
//   from the arming; it counts its live instances.
// - BoxedInt: owns its value on the heap, so every copy allocates.
// - LedgerAllocator: a stateful allocator that counts the blocks it has out
//   in a Ledger and fails the n-th allocation made through any ledger.

#include <cstddef>
#include <exception>
#include <memory>
#include <new>
#include <type_traits>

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

// The blocks one allocator family has handed out and not taken back.
struct Ledger {
  long live = 0;
};

// The countdown of LedgerAllocator, shared by every instantiation: the node
// allocator the lists rebind to must see the arming done through any other.
struct LedgerFailure {
  // Makes the n-th allocation from now, through any ledger, throw (n >= 1);
  // 0 disarms.
  static void Arm(long n) noexcept { countdown = n; }
  static bool Armed() noexcept { return countdown > 0; }
  static inline long countdown = 0;
};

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
    if (LedgerFailure::countdown > 0 && --LedgerFailure::countdown == 0) throw std::bad_alloc();
    T* block = std::allocator<T>().allocate(n);
    ++ledger_->live;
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
