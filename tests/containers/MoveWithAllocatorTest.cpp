// SPDX-License-Identifier: BSL-1.0

// The allocator-extended move constructor, List(List&&, alloc), on every
// list: with an equal allocator it takes the nodes themselves, with an
// unequal one it moves the items one by one into nodes of its own; either
// way the source is left empty and usable, and items that can only be moved
// work. It cannot throw when the allocators always compare equal.

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "LedgerAllocator.h"
#include "ListChecks.h"
#include "ListConfigurations.h"
#include "containers/IndexedList.h"

namespace {

using TalloxTest::ConfigurationNames;
using TalloxTest::Ledger;
using TalloxTest::LedgerAllocator;

struct LedgerAllocation {
  static constexpr const char* kName = "";
  template <class T>
  using Allocator = LedgerAllocator<T, false>;
};

template <class C>
class MoveWithAllocatorTest : public ::testing::Test {};

template <template <class, class> class ListTemplate>
constexpr bool kMovesWithoutThrowing =
    std::is_nothrow_constructible_v<ListTemplate<int, std::allocator<int>>,
                                    ListTemplate<int, std::allocator<int>>&&,
                                    const std::allocator<int>&> &&
    !std::is_nothrow_constructible_v<ListTemplate<int, LedgerAllocator<int, false>>,
                                     ListTemplate<int, LedgerAllocator<int, false>>&&,
                                     const LedgerAllocator<int, false>&>;
static_assert(kMovesWithoutThrowing<Tallox::List> && kMovesWithoutThrowing<Tallox::CursorList> &&
              kMovesWithoutThrowing<Tallox::IndexedList>);

TYPED_TEST_SUITE(MoveWithAllocatorTest, TalloxTest::EveryList<LedgerAllocation>,
                 ConfigurationNames);

TYPED_TEST(MoveWithAllocatorTest, AnEqualAllocatorTakesTheNodes) {
  using L = typename TypeParam::template List<int>;
  Ledger ledger;
  const typename L::allocator_type alloc(ledger);
  L source({1, 2, 3}, alloc);
  const int* first = &source.front();
  L moved(std::move(source), alloc);
  EXPECT_TRUE(Holds(moved, {1, 2, 3}));
  EXPECT_EQ(&moved.front(), first);
  EXPECT_EQ(ledger.total, 3);
  EXPECT_TRUE(Holds(source, {}));  // NOLINT(bugprone-use-after-move): left empty and usable
  source.push_back(4);
  EXPECT_TRUE(Holds(source, {4}));
}

TYPED_TEST(MoveWithAllocatorTest, AnUnequalAllocatorMovesTheItemsIntoItsOwnNodes) {
  using L = typename TypeParam::template List<int>;
  Ledger mine;
  Ledger theirs;
  {
    L source({1, 2, 3}, typename L::allocator_type(theirs));
    L moved(std::move(source), typename L::allocator_type(mine));
    EXPECT_TRUE(Holds(moved, {1, 2, 3}));
    EXPECT_EQ(mine.live, 3);
    EXPECT_EQ(theirs.live, 0);
    EXPECT_TRUE(Holds(source, {}));  // NOLINT(bugprone-use-after-move)
  }
  EXPECT_EQ(mine.live, 0);
}

TYPED_TEST(MoveWithAllocatorTest, ItemsThatCanOnlyBeMovedWork) {
  using L = typename TypeParam::template List<std::unique_ptr<int>>;
  Ledger mine;
  Ledger theirs;
  L source{typename L::allocator_type(theirs)};
  source.push_back(std::make_unique<int>(1));
  source.push_back(std::make_unique<int>(2));
  L same(std::move(source), typename L::allocator_type(theirs));
  ASSERT_EQ(same.size(), 2u);
  L other(std::move(same), typename L::allocator_type(mine));
  ASSERT_EQ(other.size(), 2u);
  EXPECT_EQ(*other.front(), 1);
  EXPECT_EQ(*other.back(), 2);
  EXPECT_TRUE(same.empty());  // NOLINT(bugprone-use-after-move)
}

}  // namespace
