// SPDX-License-Identifier: BSL-1.0

// sort and merge under failure, on every list with std::allocator, with an
// allocator whose pointer is a class, and with nodes from a pool.
//
// - sort never fails for lack of memory: with any one allocation failing,
//   and with every allocation failing, it still sorts, stably, and throws
//   nothing.
// - A comparison that throws, at each of its calls in turn, leaves sort and
//   merge with valid lists that hold every item, and leaks nothing; the
//   same for the predicates of remove_if and unique, whose removed items
//   are destroyed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "AllocationHarness.h"
#include "KeyedItems.h"
#include "ListConfigurations.h"
#include "StableSort.h"

namespace {

using TalloxTest::AllocationFailure;
using TalloxTest::ConfigurationNames;
using TalloxTest::ItemsOf;
using TalloxTest::Keyed;
using TalloxTest::LiveAllocations;
using TalloxTest::Named;
using TalloxTest::SameItems;

struct ComparisonFailure {};

// Compares keys; when armed, throws ComparisonFailure at its k-th call.
class Comparison {
 public:
  explicit Comparison(long* calls_left) : calls_left_(calls_left) {}
  template <class Item>
  bool operator()(const Item& a, const Item& b) const {
    if (*calls_left_ > 0 && --*calls_left_ == 0) throw ComparisonFailure();
    return a.key < b.key;
  }

 private:
  long* calls_left_;
};

std::vector<Keyed> Shuffled(int count, int keys) {
  std::vector<Keyed> items;
  items.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) items.push_back({(i * 7919 + 3) % keys, i});
  return items;
}

// The same items in any order: sorted by id, they are `expected` sorted by id.
::testing::AssertionResult SameItemsInSomeOrder(std::vector<Keyed> got,
                                                std::vector<Keyed> expected) {
  auto by_id = [](const Keyed& a, const Keyed& b) { return a.id < b.id; };
  std::sort(got.begin(), got.end(), by_id);
  std::sort(expected.begin(), expected.end(), by_id);
  return SameItems(got, expected);
}

std::vector<Keyed> StablySorted(std::vector<Keyed> items) {
  TalloxTest::StableSort(items.begin(), items.end(),
                         [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  return items;
}

template <class C>
class SortFailureTest : public ::testing::Test {};

TYPED_TEST_SUITE(SortFailureTest, TalloxTest::ListConfigurations, ConfigurationNames);

// Each scenario runs with items the sort may copy (Keyed) and with items it
// must not (Named).

// Fails the n-th allocation of the sort, for n = 1, 2, ..., until a sort
// meets no failure; then fails every allocation from the first.
template <class C, class Item>
void SortNeverFailsForLackOfMemory() {
  using L = typename C::template List<Item>;
  const std::vector<Keyed> items = Shuffled(40, 4);
  long no_calls = 0;
  for (long n = 1;; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " fails");
    L list(items.begin(), items.end());
    const long live = LiveAllocations();
    AllocationFailure().Arm(n);
    bool threw = false;
    try {
      if (n % 2 == 0) {
        list.sort();
      } else {
        list.sort(Comparison(&no_calls));
      }
    } catch (...) {
      threw = true;
    }
    AllocationFailure().Disarm();
    const bool fired = AllocationFailure().Fired();
    EXPECT_FALSE(threw);
    EXPECT_TRUE(list.validate());
    EXPECT_TRUE(SameItems(ItemsOf(list), StablySorted(items)));
    EXPECT_EQ(LiveAllocations(), live);
    if (!fired || ::testing::Test::HasFailure() || n > 64) break;
  }
  L list(items.begin(), items.end());
  AllocationFailure().ArmFromThenOn(1);
  bool threw = false;
  try {
    list.sort();
  } catch (...) {
    threw = true;
  }
  AllocationFailure().Disarm();
  EXPECT_TRUE(AllocationFailure().Fired()) << "the sort asked for no memory at all";
  EXPECT_FALSE(threw);
  EXPECT_TRUE(list.validate());
  EXPECT_TRUE(SameItems(ItemsOf(list), StablySorted(items)));
}

// Sorts once with the k-th comparison throwing, for k = 1, 2, ..., until a
// sort completes: with memory for the sort's buffer, and with none.
template <class C, class Item>
void AThrowingComparisonLeavesEveryItemInAValidList() {
  using L = typename C::template List<Item>;
  const std::vector<Keyed> items = Shuffled(24, 5);
  for (bool memory : {true, false}) {
    SCOPED_TRACE(memory ? "with memory" : "without memory");
    long completed_at = 0;
    for (long k = 1; k < 1000 && completed_at == 0; ++k) {
      SCOPED_TRACE("comparison " + std::to_string(k) + " throws");
      L list(items.begin(), items.end());
      const long live = LiveAllocations();
      long calls_left = k;
      if (!memory) AllocationFailure().ArmFromThenOn(1);
      bool threw = false;
      try {
        list.sort(Comparison(&calls_left));
      } catch (const ComparisonFailure&) {
        threw = true;
      }
      AllocationFailure().Disarm();
      EXPECT_TRUE(list.validate());
      EXPECT_EQ(LiveAllocations(), live);
      if (threw) {
        EXPECT_TRUE(SameItemsInSomeOrder(ItemsOf(list), items));
      } else {
        EXPECT_TRUE(SameItems(ItemsOf(list), StablySorted(items)));
        completed_at = k;
      }
      if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(completed_at, 1) << "no comparison was made";
  }
}

template <class C, class Item>
void AThrowingComparisonLeavesMergeWithEveryItemInOneList() {
  using L = typename C::template List<Item>;
  const std::vector<Keyed> mine = StablySorted(Shuffled(12, 4));
  std::vector<Keyed> theirs = StablySorted(Shuffled(9, 5));
  for (Keyed& item : theirs) item.id += 100;
  std::vector<Keyed> all = mine;
  all.insert(all.end(), theirs.begin(), theirs.end());
  long completed_at = 0;
  for (long k = 1; k < 1000 && completed_at == 0; ++k) {
    SCOPED_TRACE("comparison " + std::to_string(k) + " throws");
    L a(mine.begin(), mine.end());
    L b(theirs.begin(), theirs.end(), a.get_allocator());  // one pool, where there are pools
    const long live = LiveAllocations();
    long calls_left = k;
    bool threw = false;
    try {
      a.merge(b, Comparison(&calls_left));
    } catch (const ComparisonFailure&) {
      threw = true;
    }
    EXPECT_TRUE(a.validate());
    EXPECT_TRUE(b.validate());
    EXPECT_EQ(LiveAllocations(), live);
    std::vector<Keyed> both = ItemsOf(a);
    const std::vector<Keyed> rest = ItemsOf(b);
    both.insert(both.end(), rest.begin(), rest.end());
    EXPECT_TRUE(SameItemsInSomeOrder(both, all));
    if (!threw) {
      EXPECT_TRUE(b.empty());
      std::vector<Keyed> merged;
      std::merge(mine.begin(), mine.end(), theirs.begin(), theirs.end(), std::back_inserter(merged),
                 [](const Keyed& x, const Keyed& y) { return x.key < y.key; });
      EXPECT_TRUE(SameItems(ItemsOf(a), merged));
      completed_at = k;
    }
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(completed_at, 1);
}

// A predicate that throws at its k-th call: the items removed before stay
// removed and are destroyed, the rest stay, in order, in a valid list.
template <class C, class Item>
void AThrowingPredicateLeavesRemoveIfAndUniqueValid() {
  using L = typename C::template List<Item>;
  const std::vector<Keyed> items = {{1, 0}, {1, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 5}, {1, 6}};
  for (bool unique : {false, true}) {
    SCOPED_TRACE(unique ? "unique" : "remove_if");
    long completed_at = 0;
    for (long k = 1; k < 100 && completed_at == 0; ++k) {
      SCOPED_TRACE("call " + std::to_string(k) + " throws");
      const long empty = LiveAllocations();
      L list(items.begin(), items.end());
      const long live = LiveAllocations();
      const long blocks_per_item = (live - empty) / static_cast<long>(items.size());
      long calls_left = k;
      auto tick = [&calls_left] {
        if (calls_left > 0 && --calls_left == 0) throw ComparisonFailure();
      };
      bool threw = false;
      try {
        if (unique) {
          list.unique([&tick](const Item& a, const Item& b) {
            tick();
            return a.key == b.key;
          });
        } else {
          list.remove_if([&tick](const Item& a) {
            tick();
            return a.key == 2;
          });
        }
      } catch (const ComparisonFailure&) {
        threw = true;
      }
      EXPECT_TRUE(list.validate());
      // Every node removed was given back.
      EXPECT_EQ(LiveAllocations(),
                live - blocks_per_item * static_cast<long>(items.size() - list.size()));
      // What is left is the original order with some items taken out.
      const std::vector<Keyed> left = ItemsOf(list);
      EXPECT_TRUE(std::includes(items.begin(), items.end(), left.begin(), left.end(),
                                [](const Keyed& a, const Keyed& b) { return a.id < b.id; }));
      if (!threw) completed_at = k;
    }
    EXPECT_GT(completed_at, 1);
  }
}

TYPED_TEST(SortFailureTest, SortNeverFailsForLackOfMemory) {
  SortNeverFailsForLackOfMemory<TypeParam, Keyed>();
  SortNeverFailsForLackOfMemory<TypeParam, Named>();
}

TYPED_TEST(SortFailureTest, AThrowingComparisonLeavesEveryItemInAValidList) {
  AThrowingComparisonLeavesEveryItemInAValidList<TypeParam, Keyed>();
  AThrowingComparisonLeavesEveryItemInAValidList<TypeParam, Named>();
}

TYPED_TEST(SortFailureTest, AThrowingComparisonLeavesMergeWithEveryItemInOneList) {
  AThrowingComparisonLeavesMergeWithEveryItemInOneList<TypeParam, Keyed>();
  AThrowingComparisonLeavesMergeWithEveryItemInOneList<TypeParam, Named>();
}

TYPED_TEST(SortFailureTest, AThrowingPredicateLeavesRemoveIfAndUniqueValid) {
  AThrowingPredicateLeavesRemoveIfAndUniqueValid<TypeParam, Keyed>();
  AThrowingPredicateLeavesRemoveIfAndUniqueValid<TypeParam, Named>();
}

}  // namespace
