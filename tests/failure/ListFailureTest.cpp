// SPDX-License-Identifier: BSL-1.0

// Every failure point of the allocating list operations.
//
// Each scenario is run once per failure point: for n = 1, 2, ... the n-th
// allocation (or item copy) inside the operation fails, until the operation
// completes without failing. At every n the failure must propagate, the
// lists must be in the state the operation promises, and, after the
// scenario, everything allocated must have been given back.
//
// One scenario body runs under every configuration of the table in
// FailurePoints.h. This file covers the operations every list has had from
// the start: push_back, Insert, copies, the initializer-list constructor and
// assignment; SequenceFailureTest.cpp the standard sequence operations.

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "FailurePoints.h"

namespace {

using Tallox::CursorList;
using Tallox::IndexedList;
using Tallox::List;
using TalloxTest::Appended;
using TalloxTest::away_ledger;
using TalloxTest::ConfigurationNames;
using TalloxTest::Configurations;
using TalloxTest::CursorWalk;
using TalloxTest::ForEachFailurePoint;
using TalloxTest::home_ledger;
using TalloxTest::Inserted;
using TalloxTest::Picture;
using TalloxTest::PictureOf;
using TalloxTest::ValuesOf;

template <class C>
class ListFailureTest : public ::testing::Test {
 protected:
  using Item = typename C::Item;
  using Alloc = typename C::Allocator;
  using PlainList = List<Item, Alloc>;
  using Cursored = CursorList<Item, Alloc>;
  using Indexed = IndexedList<Item, Alloc>;

  void TearDown() override {
    EXPECT_EQ(home_ledger.live, 0);
    EXPECT_EQ(away_ledger.live, 0);
  }
};

TYPED_TEST_SUITE(ListFailureTest, Configurations, ConfigurationNames);

// A failed push_back leaves the list exactly as it was, and its tail still
// right: a following push_back appends at the end.
TYPED_TEST(ListFailureTest, PushBackLeavesThePlainListAsItWas) {
  using C = TypeParam;
  using L = typename TestFixture::PlainList;
  for (const auto& start : {std::vector<int>{}, {1}, {1, 2, 3}}) {
    SCOPED_TRACE(::testing::PrintToString(start));
    const long points = ForEachFailurePoint<C>([&](auto& fail) {
      L list(C::Home());
      for (int value : start) list.push_back(C::Make(value));
      const Picture before = PictureOf<C>(list);
      const typename C::Item four = C::Make(4);
      if (fail([&] { list.push_back(four); })) {
        EXPECT_EQ(PictureOf<C>(list), before);
        EXPECT_TRUE(list.validate());
        list.push_back(C::Make(5));
        EXPECT_EQ(ValuesOf<C>(list), Appended(start, 5));
      } else {
        EXPECT_EQ(ValuesOf<C>(list), Appended(start, 4));
      }
      EXPECT_TRUE(list.validate());
    });
    EXPECT_EQ(points, C::kPointsPerItem);
    ::testing::Test::RecordProperty("push_back_failure_points", static_cast<int>(points));
  }
}

// The same on a cursor list whose cursor stands on the last item: after the
// failure the cursor still stands there, and steps onto the next append.
TYPED_TEST(ListFailureTest, PushBackLeavesTheCursorListAndCursorAsTheyWere) {
  using C = TypeParam;
  using L = typename TestFixture::Cursored;
  for (const auto& start : {std::vector<int>{}, {1}, {1, 2, 3}}) {
    SCOPED_TRACE(::testing::PrintToString(start));
    const long points = ForEachFailurePoint<C>([&](auto& fail) {
      L list(C::Home());
      for (int value : start) list.push_back(C::Make(value));
      list.Reset();
      while (list.Next()) {
      }
      const auto* last = start.empty() ? nullptr : &list.Get();
      const Picture before = PictureOf<C>(list);
      const typename C::Item four = C::Make(4);
      const bool failed = fail([&] { list.push_back(four); });
      EXPECT_TRUE(list.validate());
      if (failed) {
        EXPECT_EQ(PictureOf<C>(list), before);
      }
      if (last != nullptr) {
        EXPECT_EQ(&list.Get(), last);
      }
      if (failed) list.push_back(C::Make(5));
      ASSERT_TRUE(list.Next());
      EXPECT_EQ(C::Value(list.Get()), failed ? 5 : 4);
      EXPECT_FALSE(list.Next());
      EXPECT_TRUE(list.validate());
      EXPECT_EQ(CursorWalk<C>(list), Appended(start, failed ? 5 : 4));
    });
    EXPECT_EQ(points, C::kPointsPerItem);
  }
}

// A failed Insert, at the front, in the middle or at the end, leaves the
// list and the cursor as they were: a following Insert lands where the
// failed one would have, and push_back still appends at the end.
TYPED_TEST(ListFailureTest, InsertLeavesListAndCursorAsTheyWere) {
  using C = TypeParam;
  using L = typename TestFixture::Cursored;
  struct Case {
    const char* where = nullptr;
    std::vector<int> start;
    std::size_t steps = 0;  // Next calls after Reset: the cursor's position
  };
  const Case cases[] = {
      {"into an empty list", {}, 0},     {"at the front", {1, 2, 3}, 0},
      {"after the first", {1, 2, 3}, 1}, {"in the middle", {1, 2, 3}, 2},
      {"at the end", {1, 2, 3}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const long points = ForEachFailurePoint<C>([&](auto& fail) {
      L list(C::Home());
      for (int value : c.start) list.push_back(C::Make(value));
      list.Reset();
      for (std::size_t step = 0; step < c.steps; ++step) ASSERT_TRUE(list.Next());
      const auto* standing = c.steps == 0 ? nullptr : &list.Get();
      const Picture before = PictureOf<C>(list);
      const typename C::Item four = C::Make(4);
      const bool failed = fail([&] { list.Insert(four); });
      EXPECT_TRUE(list.validate());
      if (failed) {
        EXPECT_EQ(PictureOf<C>(list), before);
        if (standing != nullptr) {
          EXPECT_EQ(&list.Get(), standing);
        }
        list.Insert(C::Make(9));
        EXPECT_TRUE(list.validate());
      }
      if (standing != nullptr) {
        EXPECT_EQ(&list.Get(), standing);
      }
      const std::vector<int> expected = Inserted(c.start, c.steps, failed ? 9 : 4);
      EXPECT_EQ(ValuesOf<C>(list), expected);
      list.push_back(C::Make(5));
      EXPECT_TRUE(list.validate());
      EXPECT_EQ(CursorWalk<C>(list), Appended(expected, 5));
    });
    EXPECT_EQ(points, C::kPointsPerItem);
    ::testing::Test::RecordProperty("Insert_failure_points", static_cast<int>(points));
  }
}

// A failed copy construction leaks nothing and leaves the source, and the
// source's cursor, untouched. L is the list type, Copy makes the copy.
template <class C, class L, class Copy>
void CheckCopyConstruction(const std::vector<int>& start, Copy copy_of) {
  SCOPED_TRACE(::testing::PrintToString(start));
  const long points = ForEachFailurePoint<C>([&](auto& fail) {
    L source(C::Home());
    for (int value : start) source.push_back(C::Make(value));
    const typename C::Item* standing = nullptr;
    if constexpr (!std::is_same_v<L, List<typename C::Item, typename C::Allocator>>) {
      source.Reset();
      if (source.Next()) standing = &source.Get();
    }
    const Picture before = PictureOf<C>(source);
    std::optional<L> copy;
    const bool failed = fail([&] { copy_of(copy, source); });
    EXPECT_EQ(PictureOf<C>(source), before);
    EXPECT_TRUE(source.validate());
    if constexpr (!std::is_same_v<L, List<typename C::Item, typename C::Allocator>>) {
      if (standing != nullptr) {
        EXPECT_EQ(&source.Get(), standing);
      }
    }
    EXPECT_EQ(copy.has_value(), !failed);
    if (copy) {
      EXPECT_TRUE(copy->validate());
      EXPECT_EQ(ValuesOf<C>(*copy), start);
      copy->push_back(C::Make(5));
      EXPECT_EQ(ValuesOf<C>(*copy), Appended(start, 5));
    }
  });
  EXPECT_EQ(points, C::kPointsPerItem * static_cast<long>(start.size()));
  ::testing::Test::RecordProperty("copy_construction_failure_points", static_cast<int>(points));
}

TYPED_TEST(ListFailureTest, FailedCopyConstructionLeaksNothing) {
  using C = TypeParam;
  auto plain = [](auto& copy, const auto& source) { copy.emplace(source); };
  auto with_allocator = [](auto& copy, const auto& source) { copy.emplace(source, C::Away()); };
  for (const auto& start : {std::vector<int>{}, {1}, {1, 2, 3}}) {
    CheckCopyConstruction<C, typename TestFixture::PlainList>(start, plain);
    CheckCopyConstruction<C, typename TestFixture::Cursored>(start, plain);
    CheckCopyConstruction<C, typename TestFixture::Indexed>(start, plain);
    CheckCopyConstruction<C, typename TestFixture::PlainList>(start, with_allocator);
    CheckCopyConstruction<C, typename TestFixture::Cursored>(start, with_allocator);
  }
}

// A list built from a braced list of items leaks nothing when a copy fails.
TYPED_TEST(ListFailureTest, FailedConstructionFromItemsLeaksNothing) {
  using C = TypeParam;
  const long points = ForEachFailurePoint<C>([&](auto& fail) {
    const std::initializer_list<typename C::Item> items = {C::Make(1), C::Make(2), C::Make(3)};
    std::optional<typename TestFixture::Cursored> list;
    if (!fail([&] { list.emplace(items, C::Home()); })) {
      EXPECT_TRUE(list->validate());
      EXPECT_EQ(ValuesOf<C>(*list), (std::vector<int>{1, 2, 3}));
    }
  });
  EXPECT_EQ(points, 3 * C::kPointsPerItem);
}

// A failed assignment propagates and leaves the target with the items copied
// so far, in order, with a count that matches its chain, and both cursors
// reset; the source's items are untouched. The target and the source use
// different allocators.
template <class C, class L, class Assign>
void CheckAssignment(const std::vector<int>& target_start, const std::vector<int>& source_start,
                     long expected_points, Assign assign) {
  SCOPED_TRACE(::testing::PrintToString(target_start) + " = " +
               ::testing::PrintToString(source_start));
  long attempt_n = 0;
  const long points = ForEachFailurePoint<C>([&](auto& fail) {
    ++attempt_n;
    L target(C::Away());
    for (int value : target_start) target.push_back(C::Make(value));
    L source(C::Home());
    for (int value : source_start) source.push_back(C::Make(value));
    const Picture before = PictureOf<C>(source);
    // Both cursors stand on a node: the assignment must reset them.
    target.Reset();
    target.Next();
    source.Reset();
    source.Next();
    const bool failed = fail([&] { assign(target, source); });
    EXPECT_TRUE(target.validate());
    if (!source_start.empty()) ExpectCursorAfter(source, PictureOf<C>(source), 0);
    ExpectCursorAfter(target, PictureOf<C>(target), 0);
    if (failed) {
      const auto copied = static_cast<std::size_t>((attempt_n - 1) / C::kPointsPerItem);
      const std::vector<int> prefix(source_start.begin(),
                                    source_start.begin() + static_cast<std::ptrdiff_t>(copied));
      EXPECT_EQ(ValuesOf<C>(target), prefix);
      EXPECT_EQ(target.size(), prefix.size());
      EXPECT_EQ(CursorWalk<C>(target), prefix);
      EXPECT_EQ(PictureOf<C>(source), before);
      target.push_back(C::Make(9));
      EXPECT_EQ(CursorWalk<C>(target), Appended(prefix, 9));
    } else {
      EXPECT_EQ(ValuesOf<C>(target), source_start);
      EXPECT_EQ(CursorWalk<C>(target), source_start);
      target.push_back(C::Make(9));
      EXPECT_EQ(ValuesOf<C>(target), Appended(source_start, 9));
    }
    EXPECT_TRUE(target.validate());
    EXPECT_TRUE(source.validate());
  });
  EXPECT_EQ(points, expected_points);
  ::testing::Test::RecordProperty("assignment_failure_points", static_cast<int>(points));
}

TYPED_TEST(ListFailureTest, FailedAssignmentKeepsTheItemsCopiedSoFar) {
  using C = TypeParam;
  auto copy_assign = [](auto& target, const auto& source) { target = source; };
  struct Case {
    std::vector<int> target;
    std::vector<int> source;
  };
  const Case cases[] = {{{}, {1, 2, 3}}, {{7, 8}, {1, 2, 3}}, {{7, 8, 9, 10}, {1}}, {{7}, {}}};
  for (const Case& c : cases) {
    const long points = C::kPointsPerItem * static_cast<long>(c.source.size());
    CheckAssignment<C, typename TestFixture::Cursored>(c.target, c.source, points, copy_assign);
    CheckAssignment<C, typename TestFixture::Indexed>(c.target, c.source, points, copy_assign);
  }
}

// Moving between lists whose allocators differ and do not propagate copies
// the items; a failure then leaves the target with the items copied so far
// and the source untouched. Every other move only relinks: no failure point.
TYPED_TEST(ListFailureTest, FailedMoveAssignmentKeepsTheItemsCopiedSoFar) {
  using C = TypeParam;
  auto move_assign = [](auto& target, auto& source) { target = std::move(source); };
  const std::vector<int> source = {1, 2, 3};
  const long points = C::kMoveCopies ? C::kPointsPerItem * 3 : 0;
  CheckAssignment<C, typename TestFixture::Cursored>({7, 8}, source, points, move_assign);
  CheckAssignment<C, typename TestFixture::Indexed>({}, source, points, move_assign);
}

}  // namespace
