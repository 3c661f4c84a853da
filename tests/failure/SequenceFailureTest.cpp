// SPDX-License-Identifier: BSL-1.0

// Every failure point of the standard sequence operations that allocate.
//
// Single-item inserts (push_front, emplace_front, push_back of an rvalue,
// emplace_back, insert_after and emplace_after of one item, Insert of an
// rvalue and Emplace at the cursor) and multi-item inserts, assign and
// resize give the strong guarantee: after a failure the list, its nodes, its
// tail and its cursor are as they were; so do the range members, where the
// lists have them. The new constructors leak nothing.
// Each scenario runs under every configuration of FailurePoints.h, on a
// plain List and on a CursorList, for n = 1, 2, ... failure points until the
// operation succeeds.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "FailurePoints.h"
#include "ListConfigurations.h"
#include "TestRanges.h"
#if TALLOX_RANGE_MEMBERS
#include <ranges>
#endif

namespace {

using Tallox::CursorList;
using Tallox::List;
using TalloxTest::Appended;
using TalloxTest::away_ledger;
using TalloxTest::ConfigurationNames;
using TalloxTest::Configurations;
using TalloxTest::CursorWalk;
using TalloxTest::ExpectCursorAfter;
using TalloxTest::ForEachFailurePoint;
using TalloxTest::home_ledger;
using TalloxTest::kHasCursor;
using TalloxTest::Picture;
using TalloxTest::PictureOf;
using TalloxTest::ValuesOf;
using Values = std::vector<int>;

template <class C>
class SequenceFailureTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(home_ledger.live, 0);
    EXPECT_EQ(away_ledger.live, 0);
  }
};

TYPED_TEST_SUITE(SequenceFailureTest, Configurations, ConfigurationNames);

// An insertion: what it does to a list holding {1, 2, 3} (whose cursor, if
// it has one, stands on 2), the items it is given, and what the list holds
// when it succeeds. It inserts `items` or `value`, which it may move from.
template <class C, class L>
struct Insertion {
  using Item = typename C::Item;
  const char* name = nullptr;
  std::function<void(L&, Item& value, std::vector<Item>& items)> insert;
  Values after;
  long items_made = 0;  // items the operation makes
};

// Runs each insertion at every failure point: when it fails, the list is as
// it was, nodes and cursor included, and its tail is still right.
template <class C, class L>
void CheckStrongInsertions(const std::vector<Insertion<C, L>>& insertions) {
  using Item = typename C::Item;
  for (const Insertion<C, L>& insertion : insertions) {
    SCOPED_TRACE(insertion.name);
    const long points = ForEachFailurePoint<C>([&](auto& fail) {
      L list(C::Home());
      for (int value : {1, 2, 3}) list.push_back(C::Make(value));
      if constexpr (kHasCursor<L>) {
        list.Reset();
        list.Next();
        list.Next();
      }
      Item value = C::Make(4);
      std::vector<Item> items;
      for (int v : {7, 8, 9}) items.push_back(C::Make(v));
      const Picture before = PictureOf<C>(list);
      const bool failed = fail([&] { insertion.insert(list, value, items); });
      EXPECT_TRUE(list.validate());
      if (failed) {
        EXPECT_EQ(PictureOf<C>(list), before);
        if constexpr (kHasCursor<L>) ExpectCursorAfter(list, before, 2);
        list.push_back(C::Make(5));
        EXPECT_EQ(ValuesOf<C>(list), (Values{1, 2, 3, 5}));
      } else {
        EXPECT_EQ(ValuesOf<C>(list), insertion.after);
        list.push_back(C::Make(5));
        EXPECT_EQ(ValuesOf<C>(list), Appended(insertion.after, 5));
      }
      EXPECT_TRUE(list.validate());
      if constexpr (kHasCursor<L>) {
        EXPECT_EQ(CursorWalk<C>(list), ValuesOf<C>(list));
      }
    });
    EXPECT_EQ(points, C::kPointsPerItem * insertion.items_made);
  }
}

template <class C, class L>
std::vector<Insertion<C, L>> SingleItemInsertions() {
  using Item = typename C::Item;
  using Items = std::vector<Item>;
  std::vector<Insertion<C, L>> insertions = {
      {"push_front(const T&)",
       [](L& l, Item& v, Items&) { l.push_front(std::as_const(v)); },
       {4, 1, 2, 3},
       1},
      {"push_front(T&&)",
       [](L& l, Item& v, Items&) { l.push_front(std::move(v)); },
       {4, 1, 2, 3},
       1},
      {"emplace_front",
       [](L& l, Item& v, Items&) { l.emplace_front(std::as_const(v)); },
       {4, 1, 2, 3},
       1},
      {"push_back(T&&)", [](L& l, Item& v, Items&) { l.push_back(std::move(v)); }, {1, 2, 3, 4}, 1},
      {"emplace_back",
       [](L& l, Item& v, Items&) { l.emplace_back(std::as_const(v)); },
       {1, 2, 3, 4},
       1},
      {"insert_after(pos, const T&)",
       [](L& l, Item& v, Items&) { l.insert_after(l.cbegin(), std::as_const(v)); },
       {1, 4, 2, 3},
       1},
      {"insert_after(pos, T&&)",
       [](L& l, Item& v, Items&) { l.insert_after(l.cbegin(), std::move(v)); },
       {1, 4, 2, 3},
       1},
      {"insert_after the last",
       [](L& l, Item& v, Items&) { l.insert_after(std::next(l.cbegin(), 2), std::move(v)); },
       {1, 2, 3, 4},
       1},
      {"emplace_after",
       [](L& l, Item& v, Items&) { l.emplace_after(l.cbefore_begin(), std::as_const(v)); },
       {4, 1, 2, 3},
       1},
  };
  if constexpr (kHasCursor<L>) {
    insertions.push_back(
        {"Insert(T&&)", [](L& l, Item& v, Items&) { l.Insert(std::move(v)); }, {1, 2, 4, 3}, 1});
    insertions.push_back(
        {"Emplace", [](L& l, Item& v, Items&) { l.Emplace(std::as_const(v)); }, {1, 2, 4, 3}, 1});
  }
  return insertions;
}

TYPED_TEST(SequenceFailureTest, SingleItemInsertsLeaveListAndCursorAsTheyWere) {
  using C = TypeParam;
  using Item = typename C::Item;
  CheckStrongInsertions<C>(SingleItemInsertions<C, List<Item, typename C::Allocator>>());
  CheckStrongInsertions<C>(SingleItemInsertions<C, CursorList<Item, typename C::Allocator>>());
}

template <class C, class L>
std::vector<Insertion<C, L>> MultiItemInsertions() {
  using Item = typename C::Item;
  using Items = std::vector<Item>;
  std::vector<Insertion<C, L>> insertions = {
      {"insert_after(pos, n, value)",
       [](L& l, Item& v, Items&) { l.insert_after(l.cbegin(), 3, v); },
       {1, 4, 4, 4, 2, 3},
       3},
      {"insert_after(pos, first, last)",
       [](L& l, Item&, Items& items) { l.insert_after(l.cbegin(), items.begin(), items.end()); },
       {1, 7, 8, 9, 2, 3},
       3},
      {"insert_after the last, a range",
       [](L& l, Item&, Items& items) {
         l.insert_after(std::next(l.cbegin(), 2), items.begin(), items.end());
       },
       {1, 2, 3, 7, 8, 9},
       3},
      {"insert_after(pos, moved items)",
       [](L& l, Item&, Items& items) {
         l.insert_after(l.cbefore_begin(), std::make_move_iterator(items.begin()),
                        std::make_move_iterator(items.end()));
       },
       {7, 8, 9, 1, 2, 3},
       3},
      {"assign(n, value)", [](L& l, Item& v, Items&) { l.assign(3, v); }, {4, 4, 4}, 3},
      {"assign(first, last)",
       [](L& l, Item&, Items& items) { l.assign(items.begin(), items.end()); },
       {7, 8, 9},
       3},
      {"resize(n, value)", [](L& l, Item& v, Items&) { l.resize(6, v); }, {1, 2, 3, 4, 4, 4}, 3},
  };
  if constexpr (std::is_default_constructible_v<Item>) {
    insertions.push_back(
        {"resize(n)", [](L& l, Item&, Items&) { l.resize(5); }, {1, 2, 3, 0, 0}, 2});
  }
#if TALLOX_RANGE_MEMBERS
  // The range members, from a vector, from a view of rvalues and from a
  // single-pass range with move-only iterators.
  using TalloxTest::PassCounts;
  using TalloxTest::SinglePassRange;
  const std::vector<Insertion<C, L>> ranges = {
      {"insert_range_after",
       [](L& l, Item&, Items& items) { l.insert_range_after(l.cbegin(), items); },
       {1, 7, 8, 9, 2, 3},
       3},
      {"insert_range_after the last, single pass",
       [](L& l, Item&, Items& items) {
         PassCounts counts;
         l.insert_range_after(std::next(l.cbegin(), 2), SinglePassRange<Item>(items, counts));
       },
       {1, 2, 3, 7, 8, 9},
       3},
      {"prepend_range, moved items",
       [](L& l, Item&, Items& items) { l.prepend_range(TalloxTest::Moved(items)); },
       {7, 8, 9, 1, 2, 3},
       3},
      {"append_range",
       [](L& l, Item&, Items& items) { l.append_range(items); },
       {1, 2, 3, 7, 8, 9},
       3},
      {"append_range, single pass",
       [](L& l, Item&, Items& items) {
         PassCounts counts;
         l.append_range(SinglePassRange<Item>(items, counts));
       },
       {1, 2, 3, 7, 8, 9},
       3},
      {"assign_range", [](L& l, Item&, Items& items) { l.assign_range(items); }, {7, 8, 9}, 3},
      {"assign_range, single pass",
       [](L& l, Item&, Items& items) {
         PassCounts counts;
         l.assign_range(SinglePassRange<Item>(items, counts));
       },
       {7, 8, 9},
       3},
  };
  insertions.insert(insertions.end(), ranges.begin(), ranges.end());
#endif
  return insertions;
}

TYPED_TEST(SequenceFailureTest, MultiItemInsertsAndAssignLeaveListAndCursorAsTheyWere) {
  using C = TypeParam;
  using Item = typename C::Item;
  CheckStrongInsertions<C>(MultiItemInsertions<C, List<Item, typename C::Allocator>>());
  CheckStrongInsertions<C>(MultiItemInsertions<C, CursorList<Item, typename C::Allocator>>());
}

// The forms that take an initializer list, whose items are made before the
// failure points are armed.
TYPED_TEST(SequenceFailureTest, InitializerListFormsLeaveTheListAsItWas) {
  using C = TypeParam;
  using L = CursorList<typename C::Item, typename C::Allocator>;
  const std::pair<const char*, int> forms[] = {
      {"insert_after(pos, ilist)", 0}, {"assign(ilist)", 1}, {"operator=(ilist)", 2}};
  for (const auto& [name, form] : forms) {
    SCOPED_TRACE(name);
    const long points = ForEachFailurePoint<C>([&, form = form](auto& fail) {
      L list(C::Home());
      for (int value : {1, 2}) list.push_back(C::Make(value));
      list.Reset();
      list.Next();
      const std::initializer_list<typename C::Item> items = {C::Make(7), C::Make(8)};
      const Picture before = PictureOf<C>(list);
      const bool failed = fail([&] {
        if (form == 0) list.insert_after(list.cbegin(), items);
        if (form == 1) list.assign(items);
        if (form == 2) list = items;
      });
      EXPECT_TRUE(list.validate());
      if (failed) {
        EXPECT_EQ(PictureOf<C>(list), before);
        ExpectCursorAfter(list, before, 1);
      } else {
        EXPECT_EQ(ValuesOf<C>(list), form == 0 ? (Values{1, 7, 8, 2}) : (Values{7, 8}));
      }
    });
    EXPECT_EQ(points, 2 * C::kPointsPerItem);
  }
}

// A constructor that fails part-way destroys what it made and leaks nothing.
TYPED_TEST(SequenceFailureTest, FailedConstructorsLeakNothing) {
  using C = TypeParam;
  using Item = typename C::Item;
  using L = CursorList<Item, typename C::Allocator>;
  struct Construction {
    const char* name = nullptr;
    std::function<void(std::optional<L>&, const Item&, const std::vector<Item>&)> make;
    Values made;
  };
  std::vector<Construction> constructions = {
      {"List(n, value, alloc)",
       [](auto& list, const Item& v, const auto&) { list.emplace(3, v, C::Home()); },
       {4, 4, 4}},
      {"List(first, last, alloc)",
       [](auto& list, const Item&, const auto& items) {
         list.emplace(items.begin(), items.end(), C::Home());
       },
       {7, 8, 9}},
  };
#if TALLOX_RANGE_MEMBERS
  constructions.push_back({"List(from_range, rg, alloc)",
                           [](auto& list, const Item&, const auto& items) {
                             list.emplace(Tallox::from_range, items, C::Home());
                           },
                           {7, 8, 9}});
  constructions.push_back(
      {"List(from_range, rg, alloc), a range with no size",
       [](auto& list, const Item&, const auto& items) {
         list.emplace(Tallox::from_range,
                      items | std::views::take_while([](const Item&) { return true; }), C::Home());
       },
       {7, 8, 9}});
#endif
  if constexpr (std::is_default_constructible_v<Item>) {
    constructions.push_back(
        {"List(n, alloc)",
         [](auto& list, const Item&, const auto&) { list.emplace(3, C::Home()); },
         {0, 0, 0}});
  }
  for (const Construction& construction : constructions) {
    SCOPED_TRACE(construction.name);
    const long points = ForEachFailurePoint<C>([&](auto& fail) {
      const Item value = C::Make(4);
      std::vector<Item> items;
      for (int v : {7, 8, 9}) items.push_back(C::Make(v));
      std::optional<L> list;
      if (!fail([&] { construction.make(list, value, items); })) {
        EXPECT_TRUE(list->validate());
        EXPECT_EQ(ValuesOf<C>(*list), construction.made);
      } else {
        EXPECT_FALSE(list.has_value());
      }
    });
    EXPECT_EQ(points, 3 * C::kPointsPerItem);
  }
}

// A move into a list with an unequal allocator moves the items one by one
// into new nodes; a failure there leaks nothing and leaves both lists valid.
// With an equal allocator the nodes are taken and nothing can fail.
TYPED_TEST(SequenceFailureTest, FailedMoveConstructionWithAnAllocatorLeaksNothing) {
  using C = TypeParam;
  using L = List<typename C::Item, typename C::Allocator>;
  const bool equal = C::Home() == C::Away();
  const long points = ForEachFailurePoint<C>([&](auto& fail) {
    L source(C::Home());
    for (int value : {1, 2, 3}) source.push_back(C::Make(value));
    std::optional<L> moved;
    const bool failed = fail([&] { moved.emplace(std::move(source), C::Away()); });
    EXPECT_TRUE(source.validate());  // NOLINT(bugprone-use-after-move): valid either way
    if (!failed) {
      EXPECT_TRUE(moved->validate());
      EXPECT_EQ(ValuesOf<C>(*moved), (Values{1, 2, 3}));
      EXPECT_TRUE(source.empty());
    }
  });
  EXPECT_EQ(points, equal ? 0 : 3 * C::kPointsPerItem);
}

}  // namespace
