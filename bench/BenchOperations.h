// SPDX-License-Identifier: BSL-1.0

#pragma once

// The table of operations that both list_bench (wall time) and ops_workload
// (instructions under callgrind) measure, so that the two always do the same
// work.
//
// An operation is a class with a `kName` and two static function templates,
// both given the benchmark's Fixture (the item count `n`, the sample `item`,
// and helpers that build lists):
//   - `Prepare(fixture)` builds what one round works on, and is not measured;
//   - `Work(fixture, round)` is the measured work on n items; it returns the
//     list that holds the result (nullptr if none is left), whose digest the
//     round returns, so that the work cannot be optimised away and every
//     container can be seen to give the same result.
// Lists live on the heap, like the stress test's, so that their construction
// and destruction can be measured on their own.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "BenchItems.h"
#include "BenchLists.h"
#include "TypeList.h"

// Lets the allocator merge the blocks that earlier rounds freed, keeping
// them, so that each round meets it in the state of a fresh program: a
// round's nodes then lie in allocation order, whatever the round before did.
// (Small freed blocks are otherwise handed out again in the order they were
// freed, which scatters a new list's nodes and slows any walk of a large
// list.) glibc merges its free blocks whenever an option is set; this sets
// the small-block limit to its default.
inline void MergeFreedMemory() {
#ifdef __GLIBC__
  mallopt(M_MXFAST, 64 * sizeof(std::size_t) / 4);
#endif
}

// One operation on one container (Impl, an adapter of BenchLists.h) with n
// items: what every round may share, and the rounds themselves.
template <class Operation, class ImplType>
class Fixture {
 public:
  using Impl = ImplType;
  using Container = typename Impl::Container;
  using Item = typename Impl::Item;
  using Traits = ItemTraits<Item>;
  // The key of the i-th item of a list (BenchItems.h).
  using KeyOf = std::uint32_t (*)(std::size_t i);

  explicit Fixture(std::size_t count) : n(count), item(Traits::Sample()) {}

  // Prepares one round, then hands its measured work to `timed(work)`, which
  // calls it exactly once. Returns the digest of the result.
  template <class Timed>
  std::uint64_t Round(Timed&& timed) {
    MergeFreedMemory();
    auto round = Operation::Prepare(*this);
    const Container* result = nullptr;
    timed([&] { result = Operation::Work(*this, round); });
    return Digest(result) ^ sink;
  }

  // A list of k copies of the sample item.
  std::unique_ptr<Container> Filled(std::size_t k) const {
    auto list = std::make_unique<Container>();
    AppendCopies<Impl>(*list, item, k);
    return list;
  }
  // A list of k items with the keys key(0), key(1), ...; with `alloc`, the
  // allocator of a list it is to splice or merge with (one pool).
  static std::unique_ptr<Container> Keyed(std::size_t k, KeyOf key) {
    return Keyed(k, key, typename Container::allocator_type());
  }
  static std::unique_ptr<Container> Keyed(std::size_t k, KeyOf key,
                                          const typename Container::allocator_type& alloc) {
    auto list = std::make_unique<Container>(alloc);
    Impl::AppendEach(*list, k, [key](std::size_t i) { return Traits::Make(key(i)); });
    return list;
  }
  // A list of n items that every round shares, built on first use: copies
  // of the sample item, or with the given keys. An operation always asks
  // for the same one.
  Container& Source(KeyOf key = nullptr) {
    if (!source_) source_ = key == nullptr ? Filled(n) : Keyed(n, key);
    return *source_;
  }
  // A fresh copy of Source(key), for a round that changes its list.
  std::unique_ptr<Container> CopyOfSource(KeyOf key = nullptr) {
    return std::make_unique<Container>(Source(key));
  }
  // The same with the allocator of a list it is to be spliced into.
  std::unique_ptr<Container> CopyOfSourceFor(const Container& target) {
    return std::make_unique<Container>(Source(), target.get_allocator());
  }
  // The items' count and keys in order, folded into one number; 0 for no
  // list.
  static std::uint64_t Digest(const Container* list) {
    if (list == nullptr) return 0;
    std::uint64_t digest = 0;
    for (const Item& each : *list) digest = digest * 1000003 + Traits::Key(each) + 1;
    return digest;
  }

  const std::size_t n;
  const Item item;
  std::uint64_t sink = 0;  // what a work that only reads found

 private:
  std::unique_ptr<Container> source_;
};

// Keys of the items of a list.
namespace bench_keys {

inline std::uint32_t Ascending(std::size_t i) { return static_cast<std::uint32_t>(i); }
inline std::uint32_t Even(std::size_t i) { return static_cast<std::uint32_t>(2 * i); }
inline std::uint32_t Odd(std::size_t i) { return static_cast<std::uint32_t>(2 * i + 1); }
inline std::uint32_t Pairs(std::size_t i) { return static_cast<std::uint32_t>(i / 2); }

// A fixed pseudo-random sequence (splitmix64), below the item type's number
// of sort keys, so that every container sorts the same items.
template <class Item>
std::uint32_t Random(std::size_t i) {
  std::uint64_t z = (static_cast<std::uint64_t>(i) + 1) * 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) % ItemTraits<Item>::kSortKeys);
}

}  // namespace bench_keys

// A fresh list, and n records to move into it.
template <class Container>
struct ListAndItems {
  std::unique_ptr<Container> list = std::make_unique<Container>();
  std::vector<typename Container::value_type> items;
};

template <class F>
ListAndItems<typename F::Container> WithItems(const F& f) {
  ListAndItems<typename F::Container> round;
  round.items.reserve(f.n);
  for (std::size_t i = 0; i < f.n; ++i) round.items.push_back(f.item);
  return round;
}

// Two lists: one to add to, one to take from, with one allocator (so that
// pooled lists share a pool).
template <class Container>
struct TargetAndSource {
  std::unique_ptr<Container> target;
  std::unique_ptr<Container> source;
};

template <class F>
TargetAndSource<typename F::Container> SpliceLists(F& f) {
  auto target = f.Filled(1);
  auto source = f.CopyOfSourceFor(*target);
  return {std::move(target), std::move(source)};
}

// --- Filling a list ------------------------------------------------------

// Appends n copies of the sample item to an empty list.
struct PushBack {
  static constexpr const char* kName = "push_back";
  template <class F>
  static auto Prepare(F& f) {
    return f.Filled(0);
  }
  template <class F, class List>
  static auto Work(F& f, List& list) {
    AppendCopies<typename F::Impl>(*list, f.item, f.n);
    return list.get();
  }
};

// Appends n items by moving them in (std::forward_list: insert_after its
// last element).
struct PushBackMoved {
  static constexpr const char* kName = "push_back_move";
  template <class F>
  static auto Prepare(F& f) {
    return WithItems(f);
  }
  template <class F, class Round>
  static auto Work(F& f, Round& round) {
    F::Impl::AppendEach(*round.list, f.n,
                        [&round](std::size_t i) { return std::move(round.items[i]); });
    return round.list.get();
  }
};

// Appends n copies of the sample item through emplace_back
// (std::forward_list: emplace_after its last element).
struct EmplaceBack {
  static constexpr const char* kName = "emplace_back";
  template <class F>
  static auto Prepare(F& f) {
    return f.Filled(0);
  }
  template <class F, class List>
  static auto Work(F& f, List& list) {
    F::Impl::EmplaceEach(*list, f.n,
                         [&f](std::size_t) -> const typename F::Item& { return f.item; });
    return list.get();
  }
};

// Appends n items through emplace_back, each moved in.
struct EmplaceBackMoved {
  static constexpr const char* kName = "emplace_back_move";
  template <class F>
  static auto Prepare(F& f) {
    return WithItems(f);
  }
  template <class F, class Round>
  static auto Work(F& f, Round& round) {
    F::Impl::EmplaceEach(*round.list, f.n,
                         [&round](std::size_t i) { return std::move(round.items[i]); });
    return round.list.get();
  }
};

// Puts n copies of the sample item at the front of an empty list.
struct PushFront {
  static constexpr const char* kName = "push_front";
  template <class F>
  static auto Prepare(F& f) {
    return f.Filled(0);
  }
  template <class F, class List>
  static auto Work(F& f, List& list) {
    F::Impl::PushFront(*list, f.item, f.n);
    return list.get();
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
  static auto Work(F& f, List& copy) {
    copy = std::make_unique<typename F::Container>(f.Source());
    return copy.get();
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
  static auto Work(F& f, List& target) {
    F::Impl::Assign(*target, f.Source());
    return target.get();
  }
};

// --- Emptying a list -----------------------------------------------------

// Deletes a list of n items.
struct Destroy {
  static constexpr const char* kName = "destroy";
  template <class F>
  static auto Prepare(F& f) {
    return f.Filled(f.n);
  }
  template <class F, class List>
  static auto Work(F& /*f*/, List& list) {
    list.reset();
    return list.get();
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
  static auto Work(F& /*f*/, List& list) {
    F::Impl::Drain(*list);
    return list.get();
  }
};

// --- Reading -------------------------------------------------------------

// Reads the n items in order (on CursorList with its cursor).
struct Walk {
  static constexpr const char* kName = "walk";
  template <class F>
  static auto Prepare(F& f) {
    return &f.Source();
  }
  template <class F, class List>
  static auto Work(F& f, List& list) {
    f.sink = F::Impl::Walk(*list);
    return static_cast<const typename F::Container*>(nullptr);
  }
};

// --- Inserting and erasing inside a list ---------------------------------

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
  static auto Work(F& f, List& list) {
    F::Impl::InsertAfterFirst(*list, f.item, f.n);
    return list.get();
  }
};

// Inserts n items into a two-item list, each after the one inserted before,
// starting after the first item: the new items come between the two.
struct InsertAfter {
  static constexpr const char* kName = "insert_after";
  template <class F>
  static auto Prepare(F& f) {
    return f.Filled(2);
  }
  template <class F, class List>
  static auto Work(F& f, List& list) {
    F::Impl::InsertAfter(*list, f.item, f.n);
    return list.get();
  }
};

// Erases every second item of a list of n items, walking it once.
struct EraseAfter {
  static constexpr const char* kName = "erase_after";
  template <class F>
  static auto Prepare(F& f) {
    return f.CopyOfSource();
  }
  template <class F, class List>
  static auto Work(F& /*f*/, List& list) {
    F::Impl::EraseEverySecond(*list);
    return list.get();
  }
};

// --- Moving nodes between lists ------------------------------------------

// Splices a whole list of n items after the only item of another.
struct SpliceAll {
  static constexpr const char* kName = "splice_after";
  template <class F>
  static auto Prepare(F& f) {
    return SpliceLists(f);
  }
  template <class F, class Round>
  static auto Work(F& /*f*/, Round& round) {
    F::Impl::SpliceAll(*round.target, *round.source);
    return round.target.get();
  }
};

// Splices the range after the first item of a list of n + 1 items to its
// end, n items, after the only item of another list.
struct SpliceRange {
  static constexpr const char* kName = "splice_range";
  template <class F>
  static auto Prepare(F& f) {
    auto round = SpliceLists(f);
    round.source->push_front(f.item);
    return round;
  }
  template <class F, class Round>
  static auto Work(F& /*f*/, Round& round) {
    F::Impl::SpliceAllButFirst(*round.target, *round.source);
    return round.target.get();
  }
};

// Merges two sorted lists of n / 2 items each, the keys alternating.
struct Merge {
  static constexpr const char* kName = "merge";
  template <class F>
  static auto Prepare(F& f) {
    auto target = F::Keyed(f.n / 2, &bench_keys::Even);
    auto source = F::Keyed(f.n - f.n / 2, &bench_keys::Odd, target->get_allocator());
    return TargetAndSource<typename F::Container>{std::move(target), std::move(source)};
  }
  template <class F, class Round>
  static auto Work(F& /*f*/, Round& round) {
    F::Impl::Merge(*round.target, *round.source);
    return round.target.get();
  }
};

// --- Reordering and selecting --------------------------------------------

// Sorts n items of random keys: all distinct, or nearly, for int; a thousand
// keys, each held by many records, for the record.
struct Sort {
  static constexpr const char* kName = "sort";
  template <class F>
  static auto Prepare(F& f) {
    return f.CopyOfSource(&bench_keys::Random<typename F::Item>);
  }
  template <class F, class List>
  static auto Work(F& /*f*/, List& list) {
    F::Impl::Sort(*list);
    return list.get();
  }
};

// Sorts the same items with their nodes scattered in memory: the list order
// no longer follows the nodes' addresses, as after many insertions and
// erasures, and each container's sort meets cache misses.
struct SortScattered {
  static constexpr const char* kName = "sort_scattered";
  template <class F>
  static auto Prepare(F& f) {
    auto list = f.CopyOfSource(&bench_keys::Random<typename F::Item>);
    F::Impl::Scatter(*list);
    return list;
  }
  template <class F, class List>
  static auto Work(F& /*f*/, List& list) {
    F::Impl::Sort(*list);
    return list.get();
  }
};

// Reverses a list of n items.
struct Reverse {
  static constexpr const char* kName = "reverse";
  template <class F>
  static auto Prepare(F& f) {
    return &f.Source(&bench_keys::Ascending);
  }
  template <class F, class List>
  static auto Work(F& /*f*/, List& list) {
    F::Impl::Reverse(*list);
    return list;
  }
};

// Removes the second item of each pair of equal neighbours, n / 2 items.
struct Unique {
  static constexpr const char* kName = "unique";
  template <class F>
  static auto Prepare(F& f) {
    return f.CopyOfSource(&bench_keys::Pairs);
  }
  template <class F, class List>
  static auto Work(F& /*f*/, List& list) {
    F::Impl::Unique(*list);
    return list.get();
  }
};

// Removes the items of odd key, every second one.
struct RemoveIf {
  static constexpr const char* kName = "remove_if";
  template <class F>
  static auto Prepare(F& f) {
    return f.CopyOfSource(&bench_keys::Ascending);
  }
  template <class F, class List>
  static auto Work(F& /*f*/, List& list) {
    F::Impl::RemoveOdd(*list);
    return list.get();
  }
};

// Every operation, in report order.
using BenchOperations =
    TypeList<PushBack, PushBackMoved, EmplaceBack, EmplaceBackMoved, PushFront, Copy, Assign,
             Destroy, PopFront, Walk, InsertAtCursor, InsertAfter, EraseAfter, SpliceAll,
             SpliceRange, Merge, Sort, SortScattered, Reverse, Unique, RemoveIf>;
