// SPDX-License-Identifier: BSL-1.0

#pragma once

// The failure-point machinery of the list failure tests: the table of
// configurations every scenario runs under, ways of looking at a list, and
// the loop that fails each failure point of an operation in turn.
//
// A configuration says its name, which items the lists hold, with which
// allocator, which countdown its failure points tick, which exception a
// failure raises, how many failure points one item copy brings, and whether
// moving between lists of different allocators copies the items. They are:
// the global operator new failing, with items that allocate nothing, with
// items whose copy allocates, and with an allocator whose pointer is a
// class; the item copy failing, with std::allocator and with nodes from a
// pool; and a stateful allocator failing, with and without propagation.
// (PoolFailureTest.cpp fails the pool's own upstream allocator.)

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "AllocationHarness.h"
#include "FancyAllocator.h"
#include "ListConfigurations.h"
#include "TestItems.h"
#include "containers/IndexedList.h"
#include "containers/PoolAllocator.h"

namespace TalloxTest {

inline Ledger home_ledger;
inline Ledger away_ledger;

// What must come back after every scenario: heap blocks, live ThrowingItems,
// and the blocks out on each ledger. The blocks that ended pools left in
// the thread's cache go back to the heap first: they are kept, not leaked.
using Outstanding = std::array<long, 4>;

inline Outstanding Snapshot() {
  Tallox::pool::ReleaseCachedBlocks();
  return {LiveAllocations(), ThrowingItem::Live(), home_ledger.live, away_ledger.live};
}

// ----- Configurations -----

// The global operator new failing, with int items, in lists of `A`.
template <class A>
struct NewFailsIntItemsWith {
  using Item = int;
  using Allocator = A;
  using Failure = std::bad_alloc;
  static constexpr long kPointsPerItem = 1;  // the node
  static constexpr bool kMoveCopies = false;
  static Item Make(int value) { return value; }
  static int Value(const Item& item) { return item; }
  static FailureCountdown& Countdown() { return AllocationFailure(); }
  static Allocator Home() { return {}; }
  static Allocator Away() { return {}; }
};

struct NewFailsIntItems : NewFailsIntItemsWith<std::allocator<int>> {
  static std::string Name() { return "NewFailsIntItems"; }
};

struct NewFailsBoxedItems {
  static std::string Name() { return "NewFailsBoxedItems"; }
  using Item = BoxedInt;
  using Allocator = std::allocator<Item>;
  using Failure = std::bad_alloc;
  static constexpr long kPointsPerItem = 2;  // the node, then the item's box
  static constexpr bool kMoveCopies = false;
  static Item Make(int value) { return Item(value); }
  static int Value(const Item& item) { return item.value(); }
  static FailureCountdown& Countdown() { return AllocationFailure(); }
  static Allocator Home() { return {}; }
  static Allocator Away() { return {}; }
};

struct NewFailsWithFancyPointers : NewFailsIntItemsWith<FancyAllocator<int>> {
  static std::string Name() { return "NewFailsWithFancyPointers"; }
};

template <class A>
struct ItemCopyFailsWith {
  using Item = ThrowingItem;
  using Allocator = A;
  using Failure = CopyError;
  static constexpr long kPointsPerItem = 1;  // the item's copy
  static constexpr bool kMoveCopies = false;
  static Item Make(int value) { return Item(value); }
  static int Value(const Item& item) { return item.value(); }
  static FailureCountdown& Countdown() { return ThrowingItem::CopyFailure(); }
  static Allocator Home() { return {}; }
  static Allocator Away() { return {}; }
};

struct ItemCopyFails : ItemCopyFailsWith<std::allocator<ThrowingItem>> {
  static std::string Name() { return "ItemCopyFails"; }
};

// Each Home() and Away() is a new pool.
struct ItemCopyFailsInPool : ItemCopyFailsWith<Tallox::PoolAllocator<ThrowingItem>> {
  static std::string Name() { return "ItemCopyFailsInPool"; }
};

template <bool Propagate>
struct LedgerAllocatorFails {
  static std::string Name() { return Propagate ? "PropagatingAllocatorFails" : "AllocatorFails"; }
  using Item = int;
  using Allocator = LedgerAllocator<Item, Propagate>;
  using Failure = std::bad_alloc;
  static constexpr long kPointsPerItem = 1;  // the node
  // Without propagation, a moved-to list keeps its own allocator and must
  // copy the items into its own storage.
  static constexpr bool kMoveCopies = !Propagate;
  static Item Make(int value) { return value; }
  static int Value(const Item& item) { return item; }
  static FailureCountdown& Countdown() { return LedgerFailure(); }
  static Allocator Home() { return Allocator(home_ledger); }
  static Allocator Away() { return Allocator(away_ledger); }
};

using Configurations =
    ::testing::Types<NewFailsIntItems, NewFailsBoxedItems, NewFailsWithFancyPointers, ItemCopyFails,
                     ItemCopyFailsInPool, LedgerAllocatorFails<false>, LedgerAllocatorFails<true>>;

// ----- Looking at lists -----

template <class C, class L>
std::vector<int> ValuesOf(const L& list) {
  std::vector<int> values;
  for (auto link = list.head().next; link != nullptr; link = link->next) {
    values.push_back(C::Value(L::ItemOf(*link)));
  }
  return values;
}

// The whole observable make-up of a list: its nodes, in chain order (by
// their items' addresses), their items and its count.
struct Picture {
  std::vector<const void*> nodes;
  std::vector<int> values;
  std::size_t size = 0;

  bool operator==(const Picture& other) const {
    return nodes == other.nodes && values == other.values && size == other.size;
  }
};

inline void PrintTo(const Picture& picture, std::ostream* out) {
  *out << ::testing::PrintToString(picture.values) << " size " << picture.size;
}

template <class C, class L>
Picture PictureOf(const L& list) {
  Picture picture;
  for (const auto& item : list) picture.nodes.push_back(std::addressof(item));
  picture.values = ValuesOf<C>(list);
  picture.size = list.size();
  return picture;
}

// Expects the cursor of `list` to stand where `steps` Next calls from a
// Reset put it, in a list that looks like `before`: the next step lands on
// the node after that, or fails at the last. This reads a reset cursor
// without tripping over it; it moves the cursor one step.
template <class L>
void ExpectCursorAfter(const L& list, const Picture& before, std::size_t steps) {
  if (steps < before.nodes.size()) {
    ASSERT_TRUE(list.Next()) << "the cursor left its node";
    EXPECT_EQ(static_cast<const void*>(std::addressof(list.Get())), before.nodes[steps])
        << "the cursor left its node";
  } else {
    EXPECT_FALSE(list.Next()) << "the cursor left the last node";
  }
}

template <class C, class L>
L Build(std::initializer_list<int> values, const typename C::Allocator& allocator) {
  L list(allocator);
  for (int value : values) list.push_back(C::Make(value));
  return list;
}

inline std::vector<int> Inserted(std::vector<int> values, std::size_t position, int value) {
  values.insert(values.begin() + static_cast<std::ptrdiff_t>(position), value);
  return values;
}

inline std::vector<int> Appended(std::vector<int> values, int value) {
  values.push_back(value);
  return values;
}

// Walks the list with its cursor from the front.
template <class C, class L>
std::vector<int> CursorWalk(L& list) {
  std::vector<int> values;
  list.Reset();
  while (list.Next()) values.push_back(C::Value(list.Get()));
  return values;
}

// ----- The failure-point loop -----

// Runs attempt(fail) for n = 1, 2, ... . The attempt builds its lists, wraps
// the operation under test in fail(op) and checks the outcome. fail arms the
// n-th failure point just around op and returns true when op raised the
// configuration's failure. The loop stops at the first n at which op
// completes and returns the number of failure points met (n - 1). After
// every attempt, everything watched by Snapshot must be back where it was.
template <class C, class Attempt>
long ForEachFailurePoint(Attempt attempt) {
  constexpr long kMostPoints = 64;
  for (long n = 1; n <= kMostPoints; ++n) {
    SCOPED_TRACE("failure point " + std::to_string(n));
    const Outstanding before = Snapshot();
    bool completed = false;
    auto fail = [&](auto&& op) {
      bool raised = false;
      bool fired = false;
      FailureCountdown& countdown = C::Countdown();
      countdown.Arm(n);
      try {
        op();
        fired = countdown.Fired();
      } catch (const typename C::Failure&) {
        raised = true;
        fired = countdown.Fired();
      } catch (...) {
        countdown.Disarm();
        throw;
      }
      countdown.Disarm();
      EXPECT_EQ(raised, fired) << (raised ? "an exception other than the armed failure"
                                          : "the armed failure was swallowed");
      completed = !raised;
      return raised;
    };
    attempt(fail);
    if (!::testing::Test::HasFailure()) {
      EXPECT_EQ(Snapshot(), before) << "not everything was given back";
    }
    if (completed || ::testing::Test::HasFailure()) return n - 1;
  }
  ADD_FAILURE() << "the operation still fails after " << kMostPoints << " failure points";
  return kMostPoints;
}

}  // namespace TalloxTest
