// SPDX-License-Identifier: BSL-1.0

#include "containers/List.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <numeric>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ListChecks.h"
#include "ListConfigurations.h"

namespace {

using Tallox::List;
using Tallox::ListLink;
using Tallox::ListNode;

// A node is its link and its item, with nothing hidden besides.
struct Item24 {
  char bytes[24];
};
// The sum is exact only because 24 is a multiple of the pointer size, so no padding is needed:
// with 8-byte pointers, 8 + 24 = 32. A virtual function or an extra field in the node would make
// it larger and fail here.
static_assert(sizeof(ListNode<Item24>) == sizeof(ListLink*) + sizeof(Item24));
// With 8-byte pointers the link and the int take 12 bytes, which alignment rounds up to 16, the
// size of two pointers. With 4-byte pointers it is 4 + 4 = 8.
static_assert(sizeof(ListNode<int>) == 2 * sizeof(void*));

static_assert(std::has_virtual_destructor_v<List<int>>);
static_assert(std::is_same_v<decltype(List<int>().size()), List<int>::size_type>);
// Counts are 32 bits wide even where std::size_t has 64, so a size can express at most 4294967295
// items.
static_assert(std::is_same_v<List<int>::size_type, std::uint32_t>);
// A generated copy assignment would share nodes between two lists.
static_assert(!std::is_copy_assignable_v<List<int>>);
static_assert(std::is_nothrow_move_constructible_v<List<int>>);
static_assert(std::is_nothrow_move_assignable_v<List<int>>);
static_assert(std::is_nothrow_swappable_v<List<int>>);

using Iterator = List<int>::iterator;
using ConstIterator = List<int>::const_iterator;
static_assert(
    std::is_same_v<std::iterator_traits<Iterator>::iterator_category, std::forward_iterator_tag>);
static_assert(std::is_same_v<std::iterator_traits<ConstIterator>::reference, const int&>);
static_assert(std::is_convertible_v<Iterator, ConstIterator>);
// Converting the other way would let a caller write to items through a position obtained from a
// const list.
static_assert(!std::is_convertible_v<ConstIterator, Iterator>);

// Records the order in which items are destroyed.
struct Tracked {
  // A null `log` makes an object silent: its destruction then records nothing.
  Tracked(int id, std::vector<int>* log) : id(id), log(log) {}
  // Copies carry the same log pointer, so a temporary made from a logging object would record its
  // own destruction too.
  Tracked(const Tracked&) = default;
  Tracked& operator=(const Tracked&) = default;
  ~Tracked() {
    if (log != nullptr) log->push_back(id);
  }
  int id;
  std::vector<int>* log;
};

// The tests run with std::allocator and with an allocator whose pointer is
// a class.
template <class Allocation>
class ListTest : public ::testing::Test {
 protected:
  // `Allocation` supplies only an allocator template, which is applied here to the item type, so
  // one suite parameter serves lists of ints, strings, pairs and tracked items.
  template <class T>
  using Of = List<T, typename Allocation::template Allocator<T>>;
  using Ints = Of<int>;
  using Strings = Of<std::string>;
  using TrackedList = Of<Tracked>;
  using Pairs = Of<std::pair<int, int>>;
};

TYPED_TEST_SUITE(ListTest, TalloxTest::Allocations, TalloxTest::AllocationNames);

// The list type appears only in the return type and cannot be deduced, so callers must name it.
// Each one-letter name becomes a 41-character string.
template <class Strings>
Strings Names(std::initializer_list<const char*> names) {
  Strings list;
  // Long enough that every copy owns heap storage of its own.
  for (const char* name : names) list.push_back(std::string(name) + std::string(40, '.'));
  return list;
}

TYPED_TEST(ListTest, NewListIsEmptyAndPopFrontOnItDoesNothing) {
  using Ints = typename TestFixture::Ints;
  Ints list;
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.head().next, nullptr);
  EXPECT_TRUE(Holds(list, {}));
  list.pop_front();
  EXPECT_TRUE(Holds(list, {}));
}

TYPED_TEST(ListTest, PopFrontRemovesFromTheFrontUntilEmpty) {
  using Ints = typename TestFixture::Ints;
  Ints list;
  for (int i = 1; i <= 5; ++i) {
    list.push_back(i);
    // Checking after each append catches a wrong tail or count at the push that caused it, not
    // just at the end.
    ASSERT_TRUE(list.validate());
  }
  EXPECT_TRUE(Holds(list, {1, 2, 3, 4, 5}));
  const std::vector<std::vector<int>> after = {{2, 3, 4, 5}, {3, 4, 5}, {4, 5}, {5}, {}};
  for (const auto& expected : after) {
    list.pop_front();
    EXPECT_TRUE(Holds(list, expected));
  }
  EXPECT_TRUE(list.empty());
}

TYPED_TEST(ListTest, PushBackAfterDrainingStartsAFreshChain) {
  using Ints = typename TestFixture::Ints;
  Ints list{1, 2};
  list.pop_front();
  list.pop_front();
  // Draining must have returned the tail to the list's own head. A tail still at the removed node
  // would make this append write to freed memory.
  list.push_back(7);
  EXPECT_TRUE(Holds(list, {7}));
  list.push_back(8);
  EXPECT_TRUE(Holds(list, {7, 8}));
}

TYPED_TEST(ListTest, CopyIsDeepAndOutlivesItsSource) {
  using Strings = typename TestFixture::Strings;
  auto source = std::make_unique<Strings>(Names<Strings>({"a", "b", "c", "d", "e"}));
  // The expected items are read before the source is destroyed, as nothing could be compared with
  // it afterwards.
  const std::vector<std::string> items = ChainOf(*source);
  Strings copy(*source);
  source.reset();
  EXPECT_TRUE(Holds(copy, items));
  copy.push_back("f");
  EXPECT_EQ(copy.size(), 6u);
}

TYPED_TEST(ListTest, CopyOfEmptyListIsEmptyAndUsable) {
  using Ints = typename TestFixture::Ints;
  const Ints empty;
  Ints copy(empty);
  EXPECT_TRUE(Holds(copy, {}));
  copy.push_back(1);
  EXPECT_TRUE(Holds(copy, {1}));
  EXPECT_TRUE(Holds(empty, {}));
}

TYPED_TEST(ListTest, DestructionAndClearDestroyItemsFrontToBack) {
  using TrackedList = typename TestFixture::TrackedList;
  // The log is declared before the lists because their items write to it as they are destroyed, so
  // it has to outlive them.
  std::vector<int> log;
  {
    TrackedList list;
    // Items go in with a null log, so the temporary destroyed at the end of each push_back leaves
    // no entry. The log is attached afterwards, in place, to the stored items alone.
    for (int id = 1; id <= 3; ++id) list.push_back(Tracked(id, nullptr));
    for (Tracked& item : list) item.log = &log;
    log.clear();
  }
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));

  TrackedList list;
  for (int id = 4; id <= 6; ++id) list.push_back(Tracked(id, nullptr));
  for (Tracked& item : list) item.log = &log;
  // The entries 1, 2, 3 from the first list are still there and would otherwise precede 4, 5, 6.
  log.clear();
  list.clear();
  EXPECT_EQ(log, (std::vector<int>{4, 5, 6}));
  EXPECT_TRUE(list.validate());
  EXPECT_TRUE(list.empty());
}

TYPED_TEST(ListTest, ClearOfALongListKeepsTheStackFlatAndLeavesItReusable) {
  using Ints = typename TestFixture::Ints;
  Ints list;
  // Destroying nodes recursively, each one freeing its successor, would nest up to 200000 calls
  // here and could exhaust the stack.
  for (int i = 0; i < 200000; ++i) list.push_back(i);
  list.clear();
  EXPECT_TRUE(Holds(list, {}));
  list.push_back(1);
  EXPECT_TRUE(Holds(list, {1}));
}

TYPED_TEST(ListTest, InitializerListKeepsOrderAndOwnsCopies) {
  using Strings = typename TestFixture::Strings;
  Strings list{std::string(50, 'x'), "short", std::string(60, 'y')};
  EXPECT_TRUE(Holds(list, {std::string(50, 'x'), "short", std::string(60, 'y')}));
  EXPECT_EQ(list.front(), std::string(50, 'x'));
  // The write goes through the reference from front(), and ChainOf reads it back by following the
  // links, so the stored item itself must have changed.
  list.front() = "first";
  EXPECT_EQ(ChainOf(list).front(), "first");
}

TYPED_TEST(ListTest, IteratorsWorkWithStandardAlgorithms) {
  using Ints = typename TestFixture::Ints;
  Ints list{3, 1, 4, 1, 5};
  EXPECT_EQ(std::accumulate(list.begin(), list.end(), 0), 14);
  EXPECT_EQ(std::distance(list.cbegin(), list.cend()), 5);
  EXPECT_EQ(std::count(list.begin(), list.end(), 1), 2);
  auto four = std::find(list.begin(), list.end(), 4);
  // A fatal assertion, because the next statement dereferences the iterator and must not do so at
  // the end.
  ASSERT_NE(four, list.end());
  *four = 40;
  // From the third item, two steps lead to the fifth, which holds 5.
  EXPECT_EQ(*std::next(four, 2), 5);
  typename Ints::const_iterator same = four;
  EXPECT_EQ(same, four);
  std::vector<int> seen;
  for (int value : static_cast<const Ints&>(list)) seen.push_back(value);
  EXPECT_EQ(seen, (std::vector<int>{3, 1, 40, 1, 5}));
  // The iterators come from two separate empty lists, so this holds only if the end position does
  // not depend on which list it came from.
  EXPECT_EQ(Ints().begin(), Ints().end());
}

TYPED_TEST(ListTest, ArrowReachesItemMembers) {
  using Pairs = typename TestFixture::Pairs;
  Pairs list;
  list.push_back({1, 2});
  auto it = list.begin();
  it->second = 20;
  EXPECT_EQ(list.front().second, 20);
  // Post-increment yields the old position, so `first` is still read from the only item, while
  // `it` itself moves on to the end.
  EXPECT_EQ((it++)->first, 1);
  EXPECT_EQ(it, list.end());
}

// Moving and swapping re-point each list's tail at its own sentinel when it
// ends up empty; appending afterwards proves the tail is right.
struct MoveCase {
  const char* label;
  std::vector<int> target;
  std::vector<int> source;
};

// GoogleTest finds this overload by argument-dependent lookup, so the traces below show a case as,
// for example, "EmptyTarget: {} <- { 3 }".
void PrintTo(const MoveCase& c, std::ostream* out) {
  *out << c.label << ": " << ::testing::PrintToString(c.target) << " <- "
       << ::testing::PrintToString(c.source);
}

template <class Ints>
Ints ListOf(const std::vector<int>& items) {
  Ints list;
  for (int item : items) list.push_back(item);
  return list;
}

// `items` is taken by value, so the shared case table stays unchanged: With({3}, 98) returns {3,
// 98}.
std::vector<int> With(std::vector<int> items, int more) {
  items.push_back(more);
  return items;
}

const MoveCase kMoveCases[] = {{"BothEmpty", {}, {}},
                               {"EmptySource", {1, 2}, {}},
                               {"EmptyTarget", {}, {3}},
                               {"BothHoldItems", {1, 2}, {3, 4, 5}}};

TYPED_TEST(ListTest, MoveConstructionTakesTheChainAndEmptiesTheSource) {
  using Ints = typename TestFixture::Ints;
  // Only `c.source` matters here, since a newly constructed list has no previous items to replace.
  for (const MoveCase& c : kMoveCases) {
    SCOPED_TRACE(::testing::PrintToString(c));
    Ints source = ListOf<Ints>(c.source);
    Ints moved(std::move(source));
    EXPECT_TRUE(Holds(moved, c.source));
    EXPECT_TRUE(Holds(source, {}));  // NOLINT(bugprone-use-after-move): left empty and usable
    // Different values go to the two lists, so an append that lands in the wrong chain shows up in
    // the checks below.
    moved.push_back(98);
    source.push_back(99);
    EXPECT_TRUE(Holds(moved, With(c.source, 98)));
    EXPECT_TRUE(Holds(source, {99}));
  }
}

TYPED_TEST(ListTest, MoveAssignmentReplacesTheItems) {
  using Ints = typename TestFixture::Ints;
  for (const MoveCase& c : kMoveCases) {
    SCOPED_TRACE(::testing::PrintToString(c));
    Ints target = ListOf<Ints>(c.target);
    Ints source = ListOf<Ints>(c.source);
    // For BothHoldItems, the target's 1 and 2 must go and 3, 4, 5 take their place; the later
    // append then gives {3, 4, 5, 98}.
    target = std::move(source);
    EXPECT_TRUE(Holds(target, c.source));
    EXPECT_TRUE(Holds(source, {}));  // NOLINT(bugprone-use-after-move)
    target.push_back(98);
    source.push_back(99);
    EXPECT_TRUE(Holds(target, With(c.source, 98)));
    EXPECT_TRUE(Holds(source, {99}));
  }
}

TYPED_TEST(ListTest, SwapExchangesTheItems) {
  using Ints = typename TestFixture::Ints;
  for (const MoveCase& c : kMoveCases) {
    SCOPED_TRACE(::testing::PrintToString(c));
    Ints a = ListOf<Ints>(c.target);
    Ints b = ListOf<Ints>(c.source);
    // The unqualified call lets argument-dependent lookup find the swap that belongs to the list.
    swap(a, b);
    EXPECT_TRUE(Holds(a, c.source));
    EXPECT_TRUE(Holds(b, c.target));
    a.push_back(98);
    b.push_back(99);
    EXPECT_TRUE(Holds(a, With(c.source, 98)));
    // For EmptyTarget, `b` gave away its 3 and became empty, so it now holds just 99, while `a`
    // holds {3, 98}.
    EXPECT_TRUE(Holds(b, With(c.target, 99)));
  }
}

TYPED_TEST(ListTest, SelfMoveAssignmentKeepsTheItems) {
  using Ints = typename TestFixture::Ints;
  Ints list{1, 2, 3};
  Ints& alias = list;
  // An assignment that cleared its target before taking the source's chain would lose all three
  // items here, because both are the same list.
  list = std::move(alias);
  EXPECT_TRUE(Holds(list, {1, 2, 3}));
}

}  // namespace
