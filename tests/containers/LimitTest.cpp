// SPDX-License-Identifier: BSL-1.0

// A list holds at most max_size() items: the smaller of what its count can
// hold and what its node allocator can give. An operation that would go
// beyond throws std::length_error before it allocates and changes nothing,
// the cursor included. An allocator with a tiny max_size() brings the limit
// within reach of a handful of items.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "LimitChecks.h"
#include "ListChecks.h"
#include "containers/IndexedList.h"

namespace {

using TalloxTest::ConfigurationNames;
using TalloxTest::ExpectCursorAfter;
using TalloxTest::Filled;
using TalloxTest::kCountLimit;
using TalloxTest::kHasCursor;
using TalloxTest::Ledger;
using TalloxTest::Limited;
using TalloxTest::LimitedLists;
using TalloxTest::State;
using TalloxTest::StateOf;

template <class C>
class LimitTest : public ::testing::Test {
 protected:
  using L = typename C::template List<int>;
};

TYPED_TEST_SUITE(LimitTest, LimitedLists, ConfigurationNames);

TYPED_TEST(LimitTest, MaxSizeIsTheSmallerOfTheCountLimitAndTheAllocatorLimit) {
  using Default = typename TypeParam::template ListWith<int, std::allocator<int>>;
  EXPECT_EQ(Default().max_size(), kCountLimit);
  static_assert(std::is_same_v<decltype(Default().max_size()), typename Default::size_type>);
  Ledger ledger;
  const std::size_t limits[] = {0,
                                1,
                                3,
                                kCountLimit - 1,
                                kCountLimit,
                                kCountLimit + 1,
                                std::numeric_limits<std::size_t>::max()};
  for (std::size_t limit : limits) {
    SCOPED_TRACE(limit);
    const typename TestFixture::L list{Limited(ledger, limit)};
    EXPECT_EQ(list.max_size(), limit < kCountLimit ? limit : kCountLimit);
  }
}

// Filling up to the limit works; the item after it is refused.
TYPED_TEST(LimitTest, PushBackFillsExactlyToTheLimit) {
  using L = typename TestFixture::L;
  Ledger ledger;
  {
    L list{Limited(ledger, 3)};
    for (int i = 1; i <= 3; ++i) list.push_back(i);
    EXPECT_TRUE(Holds(list, {1, 2, 3}));
    const State before = StateOf(list, ledger);
    EXPECT_THROW(list.push_back(4), std::length_error);
    EXPECT_EQ(StateOf(list, ledger), before);
    EXPECT_TRUE(Holds(list, {1, 2, 3}));
    // One below the limit again: there is room for exactly one.
    list.pop_front();
    list.push_back(4);
    EXPECT_TRUE(Holds(list, {2, 3, 4}));
    EXPECT_THROW(list.push_back(5), std::length_error);
    EXPECT_TRUE(Holds(list, {2, 3, 4}));
  }
  EXPECT_EQ(ledger.live, 0);
}

// A list with room for nothing refuses its first item.
TYPED_TEST(LimitTest, AZeroLimitRefusesEveryItem) {
  using L = typename TestFixture::L;
  Ledger ledger;
  L list{Limited(ledger, 0)};
  EXPECT_THROW(list.push_back(1), std::length_error);
  if constexpr (kHasCursor<L>) {
    list.Reset();
    EXPECT_THROW(list.Insert(1), std::length_error);
  }
  EXPECT_TRUE(Holds(list, {}));
  EXPECT_EQ(ledger.total, 0);
}

// Each way of adding items, tried on a list with room for one item less
// than it adds: it changes nothing, allocates nothing, and the cursor, where
// there is one, still stands on its node, wherever that was.
TYPED_TEST(LimitTest, AddingBeyondTheLimitChangesNeitherListNorCursor) {
  using L = typename TestFixture::L;
  struct Addition {
    const char* name = nullptr;
    int adds = 0;  // items the operation adds
    std::function<void(L&)> add;
  };
  const std::vector<int> two = {8, 9};
  std::vector<Addition> additions = {
      {"push_back(const T&)", 1, [](L& list) { list.push_back(static_cast<const int&>(9)); }},
      {"push_back(T&&)", 1, [](L& list) { list.push_back(9); }},
      {"emplace_back", 1, [](L& list) { list.emplace_back(9); }},
      {"push_front(const T&)", 1, [](L& list) { list.push_front(static_cast<const int&>(9)); }},
      {"push_front(T&&)", 1, [](L& list) { list.push_front(9); }},
      {"emplace_front", 1, [](L& list) { list.emplace_front(9); }},
      {"insert_after(pos, const T&)", 1,
       [](L& list) { list.insert_after(list.cbegin(), static_cast<const int&>(9)); }},
      {"insert_after(pos, T&&)", 1, [](L& list) { list.insert_after(list.cbegin(), 9); }},
      {"emplace_after", 1, [](L& list) { list.emplace_after(list.cbefore_begin(), 9); }},
      {"resize(n)", 1, [](L& list) { list.resize(list.size() + 1); }},
      {"resize(n, value)", 1, [](L& list) { list.resize(list.size() + 1, 9); }},
      {"insert_after(pos, n, value)", 2,
       [](L& list) { list.insert_after(list.cbefore_begin(), 2, 9); }},
      {"insert_after(pos, first, last)", 2,
       [&two](L& list) { list.insert_after(list.cbegin(), two.begin(), two.end()); }},
      {"insert_after(pos, ilist)", 2,
       [](L& list) {
         list.insert_after(list.cbegin(), {8, 9});
       }},
  };
  if constexpr (kHasCursor<L>) {
    additions.push_back(
        {"Insert(const T&)", 1, [](L& list) { list.Insert(static_cast<const int&>(9)); }});
    additions.push_back({"Insert(T&&)", 1, [](L& list) { list.Insert(9); }});
    additions.push_back({"Emplace", 1, [](L& list) { list.Emplace(9); }});
  }
  Ledger ledger;
  for (const Addition& addition : additions) {
    const std::size_t held = 3 - static_cast<std::size_t>(addition.adds) + 1;
    for (std::size_t steps = 0; steps <= held; ++steps) {
      SCOPED_TRACE(std::string(addition.name) + ", cursor after " + std::to_string(steps) +
                   " steps");
      L list = Filled<L>({1, 2, 3}, Limited(ledger, 3));
      if (held < 3) list.pop_front();
      if constexpr (kHasCursor<L>) {
        list.Reset();
        for (std::size_t step = 0; step < steps; ++step) ASSERT_TRUE(list.Next());
      }
      const State before = StateOf(list, ledger);
      EXPECT_THROW(addition.add(list), std::length_error);
      EXPECT_EQ(StateOf(list, ledger), before);
      EXPECT_TRUE(list.validate());
      if constexpr (kHasCursor<L>) ExpectCursorAfter(list, before, steps);
    }
  }
  EXPECT_EQ(ledger.live, 0);
}

// Replacing the items by more than fit is refused before the old items go.
TYPED_TEST(LimitTest, AssigningBeyondTheLimitChangesNothing) {
  using L = typename TestFixture::L;
  const std::vector<int> four = {5, 6, 7, 8};
  const std::pair<const char*, std::function<void(L&)>> assignments[] = {
      {"assign(n, value)", [](L& list) { list.assign(4, 9); }},
      {"assign(first, last)", [&four](L& list) { list.assign(four.begin(), four.end()); }},
      {"assign(ilist)",
       [](L& list) {
         list.assign({5, 6, 7, 8});
       }},
      {"operator=(ilist)",
       [](L& list) {
         list = {5, 6, 7, 8};
       }},
  };
  Ledger ledger;
  for (const auto& [name, assign] : assignments) {
    SCOPED_TRACE(name);
    L list = Filled<L>({1, 2, 3}, Limited(ledger, 3));
    if constexpr (kHasCursor<L>) {
      list.Reset();
      ASSERT_TRUE(list.Next());
    }
    const State before = StateOf(list, ledger);
    EXPECT_THROW(assign(list), std::length_error);
    EXPECT_EQ(StateOf(list, ledger), before);
    EXPECT_TRUE(list.validate());
    if constexpr (kHasCursor<L>) ExpectCursorAfter(list, before, 1);
  }
  EXPECT_EQ(ledger.live, 0);
}

// The constructors that make n items or copy a range refuse more than fit
// before allocating.
TYPED_TEST(LimitTest, ConstructorsBeyondTheLimitAreRefusedBeforeAllocating) {
  using L = typename TestFixture::L;
  const std::vector<int> four = {5, 6, 7, 8};
  Ledger ledger;
  const Limited alloc(ledger, 3);
  std::optional<L> list;
  EXPECT_THROW(list.emplace(4, alloc), std::length_error);
  EXPECT_THROW(list.emplace(4, 9, alloc), std::length_error);
  EXPECT_THROW(list.emplace(four.begin(), four.end(), alloc), std::length_error);
  EXPECT_EQ(ledger.total, 0);
  list.emplace(four.begin() + 1, four.end(), alloc);
  EXPECT_TRUE(Holds(*list, {6, 7, 8}));
  list.reset();
  EXPECT_EQ(ledger.live, 0);
}

// A range whose length is not known in advance (forward iterators) may be
// refused only once the limit is met; the list is still unchanged and
// nothing is left allocated.
TYPED_TEST(LimitTest, ForwardRangesBeyondTheLimitChangeNothing) {
  using L = typename TestFixture::L;
  Ledger ledger;
  const L four = Filled<L>({5, 6, 7, 8}, Limited(ledger, 10));
  L list = Filled<L>({1, 2}, Limited(ledger, 3));
  const State before = StateOf(list, ledger);
  EXPECT_THROW(list.insert_after(list.cbegin(), four.begin(), four.end()), std::length_error);
  EXPECT_THROW(list.assign(four.begin(), four.end()), std::length_error);
  State after = StateOf(list, ledger);
  EXPECT_EQ(after.addresses, before.addresses);
  EXPECT_EQ(after.items, before.items);
  EXPECT_EQ(after.live, before.live);
  EXPECT_TRUE(list.validate());
}

// An initializer list longer than the limit is refused before any node is
// made; one that fits exactly is taken whole.
TYPED_TEST(LimitTest, InitializerListsBeyondTheLimitAreRefusedBeforeAllocating) {
  using L = typename TestFixture::L;
  Ledger ledger;
  std::optional<L> list;
  EXPECT_THROW(list.emplace(std::initializer_list<int>{1, 2, 3, 4}, Limited(ledger, 3)),
               std::length_error);
  EXPECT_EQ(ledger.total, 0);
  list.emplace(std::initializer_list<int>{1, 2, 3}, Limited(ledger, 3));
  EXPECT_TRUE(Holds(*list, {1, 2, 3}));
  list.reset();
  EXPECT_EQ(ledger.live, 0);
}

// A copy into an allocator with a smaller limit than the source's size is
// refused before any node is made, and the source is untouched.
TYPED_TEST(LimitTest, CopyIntoASmallerLimitIsRefusedBeforeAllocating) {
  using L = typename TestFixture::L;
  Ledger source_ledger;
  Ledger copy_ledger;
  {
    const L source = Filled<L>({1, 2, 3, 4}, Limited(source_ledger, 10));
    std::optional<L> copy;
    EXPECT_THROW(copy.emplace(source, Limited(copy_ledger, 3)), std::length_error);
    EXPECT_EQ(copy_ledger.total, 0);
    EXPECT_TRUE(Holds(source, {1, 2, 3, 4}));
    copy.emplace(source, Limited(copy_ledger, 4));
    EXPECT_TRUE(Holds(*copy, {1, 2, 3, 4}));
    // A plain copy takes the source's allocator, limit included.
    const L same(source);  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_TRUE(Holds(same, {1, 2, 3, 4}));
    EXPECT_EQ(same.max_size(), 10u);
  }
  EXPECT_EQ(source_ledger.live, 0);
  EXPECT_EQ(copy_ledger.live, 0);
}

}  // namespace
