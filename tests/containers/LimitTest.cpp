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

#include "LimitedAllocator.h"
#include "ListChecks.h"
#include "containers/IndexedList.h"

namespace {

using TalloxTest::Ledger;
using TalloxTest::LimitedAllocator;
using Limited = LimitedAllocator<int>;

constexpr std::size_t kCountLimit = std::numeric_limits<std::uint32_t>::max();

template <class L>
constexpr bool kHasCursor = !std::is_same_v<L, Tallox::List<int, typename L::allocator_type>>;

template <template <class, class> class ListTemplate>
struct Kind {
  template <class A>
  using Of = ListTemplate<int, A>;
};

using Kinds =
    ::testing::Types<Kind<Tallox::List>, Kind<Tallox::CursorList>, Kind<Tallox::IndexedList>>;

struct KindNames {
  template <class K>
  static std::string GetName(int) {
    using L = typename K::template Of<std::allocator<int>>;
    if constexpr (std::is_same_v<L, Tallox::List<int>>) return "List";
    if constexpr (std::is_same_v<L, Tallox::CursorList<int>>) return "CursorList";
    if constexpr (std::is_same_v<L, Tallox::IndexedList<int>>) return "IndexedList";
  }
};

// Everything an operation refused at the limit must leave as it was: the
// nodes (by the addresses of their items), the items, the size and the
// blocks the allocator has handed out.
struct State {
  std::vector<const int*> addresses;
  std::vector<int> items;
  std::size_t size = 0;
  long allocations = 0;
  long live = 0;

  bool operator==(const State& other) const {
    return addresses == other.addresses && items == other.items && size == other.size &&
           allocations == other.allocations && live == other.live;
  }
};

void PrintTo(const State& state, std::ostream* out) {
  *out << ::testing::PrintToString(state.items) << " size " << state.size << ", "
       << state.allocations << " allocations, " << state.live << " live";
}

template <class L>
State StateOf(const L& list, const Ledger& ledger) {
  State state;
  for (const int& item : list) {
    state.addresses.push_back(&item);
    state.items.push_back(item);
  }
  state.size = list.size();
  state.allocations = ledger.total;
  state.live = ledger.live;
  return state;
}

// Expects the cursor to stand where `steps` Next calls from a Reset put it,
// in a list that looks like `state`: the next step lands on the node after
// it, or fails at the last. Reading the cursor this way never follows a
// cursor that was reset.
template <class L>
void ExpectCursorAfter(const L& list, const State& state, std::size_t steps) {
  if (steps < state.addresses.size()) {
    ASSERT_TRUE(list.Next()) << "the cursor left its node";
    EXPECT_EQ(&list.Get(), state.addresses[steps]) << "the cursor left its node";
  } else {
    EXPECT_FALSE(list.Next()) << "the cursor left the last node";
  }
}

template <class L>
L Filled(std::initializer_list<int> items, const Limited& alloc) {
  L list(alloc);
  for (int item : items) list.push_back(item);
  return list;
}

template <class K>
class LimitTest : public ::testing::Test {
 protected:
  using L = typename K::template Of<Limited>;
};

TYPED_TEST_SUITE(LimitTest, Kinds, KindNames);

TYPED_TEST(LimitTest, MaxSizeIsTheSmallerOfTheCountLimitAndTheAllocatorLimit) {
  using Default = typename TypeParam::template Of<std::allocator<int>>;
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

// At the limit, push_back and Insert change nothing, wherever the cursor
// stands, and the cursor still stands on its item afterwards.
TYPED_TEST(LimitTest, AddingToAFullListChangesNeitherListNorCursor) {
  using L = typename TestFixture::L;
  struct Addition {
    const char* name;
    std::function<void(L&)> add;
  };
  std::vector<Addition> additions = {{"push_back", [](L& list) { list.push_back(9); }}};
  if constexpr (kHasCursor<L>) {
    additions.push_back({"Insert", [](L& list) { list.Insert(9); }});
  }
  Ledger ledger;
  for (const Addition& addition : additions) {
    for (int steps = 0; steps <= 3; ++steps) {
      SCOPED_TRACE(std::string(addition.name) + ", cursor after " + std::to_string(steps) +
                   " steps");
      L list = Filled<L>({1, 2, 3}, Limited(ledger, 3));
      if constexpr (kHasCursor<L>) {
        list.Reset();
        for (int step = 0; step < steps; ++step) ASSERT_TRUE(list.Next());
      }
      const State before = StateOf(list, ledger);
      EXPECT_THROW(addition.add(list), std::length_error);
      EXPECT_EQ(StateOf(list, ledger), before);
      EXPECT_TRUE(list.validate());
      if constexpr (kHasCursor<L>) ExpectCursorAfter(list, before, static_cast<std::size_t>(steps));
    }
  }
  EXPECT_EQ(ledger.live, 0);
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

// Assigning more items than the target's allocator allows is refused before
// the target loses anything: items, nodes and cursor stay. A move between
// unequal allocators copies, so it is refused the same way, and the source
// keeps its items. (A plain List has no copy assignment.)
template <class L>
void CheckAssignmentBeyondTheLimit() {
  Ledger target_ledger;
  Ledger source_ledger;
  struct Assignment {
    const char* name;
    std::function<void(L&, L&)> assign;
  };
  const Assignment assignments[] = {
      {"copy", [](L& target, L& source) { target = source; }},
      {"move", [](L& target, L& source) { target = std::move(source); }},
  };
  for (const Assignment& assignment : assignments) {
    SCOPED_TRACE(assignment.name);
    L target = Filled<L>({7, 8}, Limited(target_ledger, 3));
    L source = Filled<L>({1, 2, 3, 4}, Limited(source_ledger, 10));
    target.Reset();
    ASSERT_TRUE(target.Next());  // on 7
    const State target_before = StateOf(target, target_ledger);
    const State source_before = StateOf(source, source_ledger);
    EXPECT_THROW(assignment.assign(target, source), std::length_error);
    EXPECT_EQ(StateOf(target, target_ledger), target_before);
    EXPECT_EQ(StateOf(source, source_ledger), source_before);
    EXPECT_TRUE(target.validate());
    EXPECT_TRUE(source.validate());
    ExpectCursorAfter(target, target_before, 1);
    // Exactly at the limit the assignment goes through.
    source.pop_front();
    assignment.assign(target, source);
    EXPECT_TRUE(Holds(target, {2, 3, 4}));
  }
  EXPECT_EQ(target_ledger.live, 0);
  EXPECT_EQ(source_ledger.live, 0);
}

TEST(LimitTest, AssignmentBeyondTheTargetLimitChangesNothing) {
  CheckAssignmentBeyondTheLimit<Tallox::CursorList<int, Limited>>();
  CheckAssignmentBeyondTheLimit<Tallox::IndexedList<int, Limited>>();
}

}  // namespace
