// SPDX-License-Identifier: BSL-1.0

#include "containers/IndexedList.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <exception>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "ListChecks.h"
#include "ListConfigurations.h"

namespace {

using Tallox::IndexedList;
using Tallox::SubscriptError;

// An exception object may be copied while it is being thrown or caught, and a copy constructor
// that throws there can end in std::terminate, so copying has to be noexcept.
static_assert(std::is_base_of_v<std::exception, SubscriptError>);
static_assert(std::is_nothrow_copy_constructible_v<SubscriptError>);
static_assert(noexcept(std::declval<const SubscriptError&>().what()));
// With a noexcept move, a std::vector of these lists moves them when it reallocates instead of
// copying every item.
static_assert(std::is_nothrow_move_constructible_v<IndexedList<int>>);
static_assert(std::is_nothrow_move_assignable_v<IndexedList<int>>);
static_assert(std::has_virtual_destructor_v<IndexedList<int>>);

// The tests run with std::allocator and with an allocator whose pointer is
// a class.
template <class Allocation>
class IndexedListTest : public ::testing::Test {
 protected:
  template <class T>
  using Of = IndexedList<T, typename Allocation::template Allocator<T>>;
  using Ints = Of<int>;
  using Strings = Of<std::string>;
};

TYPED_TEST_SUITE(IndexedListTest, TalloxTest::Allocations, TalloxTest::AllocationNames);

// Position i holds the value i, so a test can compare an item with its own index.
template <class Ints>
Ints ZeroToNine() {
  Ints list;
  for (int i = 0; i < 10; ++i) list.push_back(i);
  return list;
}

TYPED_TEST(IndexedListTest, ReadsEveryPositionAndLeavesTheCursorThere) {
  using Ints = typename TestFixture::Ints;
  Ints list = ZeroToNine<Ints>();
  EXPECT_EQ(list[0], 0);
  EXPECT_EQ(list[9], 9);
  // The read of position 9 above leaves the cursor on the last node, so the first pass also shows
  // indexing going back to the front. The loop stops at 8 because Next must still find an item:
  // list[8] puts the cursor on 8 and Next moves it to 9.
  for (int j = 0; j < 9; ++j) {
    EXPECT_EQ(list[j], j);
    ASSERT_TRUE(list.Next());
    EXPECT_EQ(list.Get(), j + 1);
  }
}

TYPED_TEST(IndexedListTest, WritesThroughEachPosition) {
  using Ints = typename TestFixture::Ints;
  Ints list = ZeroToNine<Ints>();
  for (int j = 0; j < 10; ++j) list[j] = list[j] * 5;
  EXPECT_TRUE(Holds(list, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45}));
}

TYPED_TEST(IndexedListTest, ReadOnlyCopyIsIndependentOfTheListItWasCopiedFrom) {
  using Ints = typename TestFixture::Ints;
  Ints p = ZeroToNine<Ints>();
  // Being const, q is read through the const subscript, while p is written through the other one.
  const Ints q(p);
  for (int j = 0; j < 10; ++j) p[j] = q[j] * 5;
  EXPECT_TRUE(Holds(p, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45}));
  EXPECT_TRUE(Holds(q, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

std::string PositionName(int position) {
  switch (position) {
    case INT_MIN:
      return "INT_MIN";
    case INT_MAX:
      return "INT_MAX";
    default:
      return std::to_string(position);
  }
}

TYPED_TEST(IndexedListTest, OutOfRangeThrowsWithThePositionAndTouchesNothing) {
  using Strings = typename TestFixture::Strings;
  // With five items the valid positions are 0 to 4, so 5 is the first one past the end. The two
  // extremes would expose a bounds check whose arithmetic overflows.
  for (int position : {5, 10, -1, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(PositionName(position));
    Strings list{"a", "b", "c", "d", "e"};
    list.Reset();
    list.Next();
    list.Next();  // the cursor stands on "b"
    // A const reference to the same list: the second half tests the const subscript, while the
    // cursor is still checked through list.
    const Strings& view = list;
    try {
      (void)list[position];
      ADD_FAILURE() << "no SubscriptError for " << position;
    } catch (const SubscriptError& error) {
      EXPECT_EQ(error.index(), position);
      EXPECT_STREQ(error.what(), "Invalid Index");
    }
    EXPECT_TRUE(Holds(list, {"a", "b", "c", "d", "e"}));
    EXPECT_EQ(list.Get(), "b");
    // Code that knows only standard exceptions gets the message, and the
    // position when it looks for it.
    try {
      (void)view[position];
      ADD_FAILURE() << "nothing thrown for " << position;
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), "Invalid Index");
      // The pointer form of the cast yields null on a mismatch, and the ASSERT then stops the test
      // before the pointer is used.
      const auto* subscript = dynamic_cast<const SubscriptError*>(&error);
      ASSERT_NE(subscript, nullptr) << typeid(error).name();
      EXPECT_EQ(subscript->index(), position);
    }
    EXPECT_TRUE(Holds(list, {"a", "b", "c", "d", "e"}));
    EXPECT_EQ(list.Get(), "b");
  }
}

TYPED_TEST(IndexedListTest, EveryPositionOfAnEmptyListIsInvalid) {
  using Ints = typename TestFixture::Ints;
  Ints list;
  EXPECT_THROW((void)list[0], SubscriptError);
}

TYPED_TEST(IndexedListTest, CopiesAssignmentsAndMovesKeepIndexing) {
  using Ints = typename TestFixture::Ints;
  Ints list{1, 2, 3};
  Ints copy(list);
  Ints assigned;
  assigned = list;
  // The move comes last because it empties list, from which copy and assigned were made.
  Ints moved(std::move(list));
  EXPECT_EQ(copy[2], 3);
  EXPECT_EQ(assigned[1], 2);
  EXPECT_EQ(moved[0], 1);
  EXPECT_TRUE(Holds(list, {}));  // NOLINT(bugprone-use-after-move)
  EXPECT_THROW((void)list[0], SubscriptError);
}

}  // namespace
