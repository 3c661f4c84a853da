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

namespace {

using Tallox::IndexedList;
using Tallox::SubscriptError;

static_assert(std::is_base_of_v<std::exception, SubscriptError>);
static_assert(std::is_nothrow_copy_constructible_v<SubscriptError>);
static_assert(noexcept(std::declval<const SubscriptError&>().what()));
static_assert(std::is_nothrow_move_constructible_v<IndexedList<int>>);
static_assert(std::is_nothrow_move_assignable_v<IndexedList<int>>);
static_assert(std::has_virtual_destructor_v<IndexedList<int>>);

IndexedList<int> ZeroToNine() {
  IndexedList<int> list;
  for (int i = 0; i < 10; ++i) list.push_back(i);
  return list;
}

TEST(IndexedListTest, ReadsEveryPositionAndLeavesTheCursorThere) {
  IndexedList<int> list = ZeroToNine();
  EXPECT_EQ(list[0], 0);
  EXPECT_EQ(list[9], 9);
  for (int j = 0; j < 9; ++j) {
    EXPECT_EQ(list[j], j);
    ASSERT_TRUE(list.Next());
    EXPECT_EQ(list.Get(), j + 1);
  }
}

TEST(IndexedListTest, WritesThroughEachPosition) {
  IndexedList<int> list = ZeroToNine();
  for (int j = 0; j < 10; ++j) list[j] = list[j] * 5;
  EXPECT_TRUE(Holds(list, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45}));
}

TEST(IndexedListTest, ReadOnlyCopyIsIndependentOfTheListItWasCopiedFrom) {
  IndexedList<int> p = ZeroToNine();
  const IndexedList<int> q(p);
  for (int j = 0; j < 10; ++j) p[j] = q[j] * 5;
  EXPECT_TRUE(Holds(p, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45}));
  EXPECT_TRUE(Holds(q, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

class IndexedListOutOfRangeTest : public ::testing::TestWithParam<int> {};

TEST_P(IndexedListOutOfRangeTest, ThrowsWithThePositionAndTouchesNothing) {
  IndexedList<std::string> list{"a", "b", "c", "d", "e"};
  list.Reset();
  list.Next();
  list.Next();  // the cursor stands on "b"
  const IndexedList<std::string>& view = list;
  try {
    (void)list[GetParam()];
    ADD_FAILURE() << "no SubscriptError for " << GetParam();
  } catch (const SubscriptError& error) {
    EXPECT_EQ(error.index(), GetParam());
    EXPECT_STREQ(error.what(), "Invalid Index");
  }
  EXPECT_TRUE(Holds(list, {"a", "b", "c", "d", "e"}));
  EXPECT_EQ(list.Get(), "b");
  // Code that knows only standard exceptions gets the message, and the
  // position when it looks for it.
  try {
    (void)view[GetParam()];
    ADD_FAILURE() << "nothing thrown for " << GetParam();
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Invalid Index");
    const auto* subscript = dynamic_cast<const SubscriptError*>(&error);
    ASSERT_NE(subscript, nullptr) << typeid(error).name();
    EXPECT_EQ(subscript->index(), GetParam());
  }
  EXPECT_TRUE(Holds(list, {"a", "b", "c", "d", "e"}));
  EXPECT_EQ(list.Get(), "b");
}

std::string PositionName(const ::testing::TestParamInfo<int>& info) {
  switch (info.param) {
    case INT_MIN:
      return "IntMin";
    case INT_MAX:
      return "IntMax";
    default:
      return info.param < 0 ? "Minus" + std::to_string(-info.param) : std::to_string(info.param);
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, IndexedListOutOfRangeTest,
                         ::testing::Values(5, 10, -1, INT_MIN, INT_MAX), PositionName);

TEST(IndexedListTest, EveryPositionOfAnEmptyListIsInvalid) {
  IndexedList<int> list;
  EXPECT_THROW((void)list[0], SubscriptError);
}

TEST(IndexedListTest, CopiesAssignmentsAndMovesKeepIndexing) {
  IndexedList<int> list{1, 2, 3};
  IndexedList<int> copy(list);
  IndexedList<int> assigned;
  assigned = list;
  IndexedList<int> moved(std::move(list));
  EXPECT_EQ(copy[2], 3);
  EXPECT_EQ(assigned[1], 2);
  EXPECT_EQ(moved[0], 1);
  EXPECT_TRUE(Holds(list, {}));  // NOLINT(bugprone-use-after-move)
  EXPECT_THROW((void)list[0], SubscriptError);
}

}  // namespace
