#pragma once

// The table of operations that both list_bench (wall time) and ops_workload
// (instructions under callgrind) measure, so that the two always do the same
// work.
//
// An operation is a class with a `kName` and two static function templates,
// both given the benchmark's Fixture (the item count `n`, the sample `item`,
// and helpers that build lists):
//   - `Prepare(fixture)` builds what one round works on, and is not measured;
//   - `Work(fixture, round)` is the measured work; it returns a checksum of
//     its result, so that the work cannot be optimised away.
// Lists live on the heap, like the stress test's, so that their construction
// and destruction can be measured on their own.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "BenchItems.h"
#include "BenchLists.h"
#include "TypeList.h"

// One operation on one container (Impl, an adapter of BenchLists.h) with n
// items: what every round may share, and the rounds themselves.
template <class Operation, class ImplType>
class Fixture {
 public:
  using Impl = ImplType;
  using Container = typename Impl::Container;
  using Item = typename Impl::Item;

  explicit Fixture(std::size_t count) : n(count), item(ItemTraits<Item>::Sample()) {}

  // Prepares one round, then hands its measured work to `timed(work)`, which
  // calls it exactly once. Returns the work's checksum.
  template <class Timed>
  std::uint64_t Round(Timed&& timed) {
    auto round = Operation::Prepare(*this);
    std::uint64_t check = 0;
    timed([&] { check = Operation::Work(*this, round); });
    return check;
  }

  // A list of k copies of the sample item.
  std::unique_ptr<Container> Filled(std::size_t k) const {
    auto list = std::make_unique<Container>();
    Impl::Append(*list, item, k);
    return list;
  }
  // A list of n items that every round shares, built on first use.
  const Container& Source() {
    if (!source_) source_ = Filled(n);
    return *source_;
  }
  // The key of the first item, or 0 for an empty list.
  static std::uint64_t Check(const Container& list) {
    return list.empty() ? 0 : ItemTraits<Item>::Key(list.front());
  }

  const std::size_t n;
  const Item item;

 private:
  std::unique_ptr<Container> source_;
};

// Appends n copies of the sample item to an empty list.
struct PushBack {
  static constexpr const char* kName = "push_back";
  template <class F>
  static auto Prepare(F& f) {
    return f.Filled(0);
  }
  template <class F, class List>
  static std::uint64_t Work(F& f, List& list) {
    F::Impl::Append(*list, f.item, f.n);
    return F::Check(*list);
  }
};

// Copy-constructs a list of n items.
struct Copy {
  static constexpr const char* kName = "copy";
  template <class F>
  static auto Prepare(F& f) {
    f.Source();
    return std::unique_ptr<typename F::Container>();
  }
  template <class F, class List>
  static std::uint64_t Work(F& f, List& copy) {
    copy = std::make_unique<typename F::Container>(f.Source());
    return F::Check(*copy);
  }
};

// Assigns a list of n items to an empty one, as the stress test does.
struct Assign {
  static constexpr const char* kName = "assign";
  template <class F>
  static auto Prepare(F& f) {
    f.Source();
    return f.Filled(0);
  }
  template <class F, class List>
  static std::uint64_t Work(F& f, List& target) {
    F::Impl::Assign(*target, f.Source());
    return F::Check(*target);
  }
};

// Deletes a list of n items.
struct Destroy {
  static constexpr const char* kName = "destroy";
  template <class F>
  static auto Prepare(F& f) {
    return f.Filled(f.n);
  }
  template <class F, class List>
  static std::uint64_t Work(F& /*f*/, List& list) {
    list.reset();
    return 0;
  }
};

// Removes the n items of a list one by one from the front.
struct PopFront {
  static constexpr const char* kName = "pop_front";
  template <class F>
  static auto Prepare(F& f) {
    return f.Filled(f.n);
  }
  template <class F, class List>
  static std::uint64_t Work(F& /*f*/, List& list) {
    F::Impl::Drain(*list);
    return F::Check(*list);
  }
};

// Reads the n items in order (on CursorList with its cursor).
struct Walk {
  static constexpr const char* kName = "walk";
  template <class F>
  static auto Prepare(F& f) {
    return &f.Source();
  }
  template <class F, class List>
  static std::uint64_t Work(F& /*f*/, List& list) {
    return F::Impl::Walk(*list);
  }
};

// Inserts n items directly after the first item of a one-item list, the
// position staying put, so every insertion lands in the middle of the list
// (on CursorList at its cursor).
struct InsertAtCursor {
  static constexpr const char* kName = "insert";
  template <class F>
  static auto Prepare(F& f) {
    return f.Filled(1);
  }
  template <class F, class List>
  static std::uint64_t Work(F& f, List& list) {
    F::Impl::InsertAfterFirst(*list, f.item, f.n);
    return F::Check(*list);
  }
};

// Every operation, in report order.
using BenchOperations = TypeList<PushBack, Copy, Assign, Destroy, PopFront, Walk, InsertAtCursor>;
