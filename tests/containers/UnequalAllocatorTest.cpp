// SPDX-License-Identifier: BSL-1.0

// Lists whose allocators compare unequal cannot exchange nodes: a node would
// later be freed into an allocator that did not make it. splice_after and
// merge between them throw std::invalid_argument before anything changes,
// in every build; swap, which cannot throw, reaches the precondition handler
// unless the allocators propagate. Lists with equal allocators, or with
// allocators that are always equal, exchange nodes as ever.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>
#if __has_include(<memory_resource>)
#include <memory_resource>
#endif

#include "LedgerAllocator.h"
#include "ListChecks.h"
#include "containers/IndexedList.h"

namespace {

using TalloxTest::Ledger;
using TalloxTest::LedgerAllocator;

// The operations that move nodes from `other` into `list`.
template <class L>
struct Transfer {
  const char* name;
  std::function<void(L& list, L& other)> run;
};

template <class L>
std::vector<Transfer<L>> Transfers() {
  return {
      {"splice_after(pos, other)", [](L& l, L& o) { l.splice_after(l.before_begin(), o); }},
      {"splice_after(pos, other&&)",
       [](L& l, L& o) { l.splice_after(l.before_begin(), std::move(o)); }},
      {"splice_after(pos, other, it)",
       [](L& l, L& o) { l.splice_after(l.before_begin(), o, o.before_begin()); }},
      {"splice_after(pos, other, first, last)",
       [](L& l, L& o) { l.splice_after(l.begin(), o, o.before_begin(), o.end()); }},
      {"merge(other)", [](L& l, L& o) { l.merge(o); }},
      {"merge(other&&, comp)", [](L& l, L& o) { l.merge(std::move(o), std::less<>()); }},
  };
}

// With allocators `mine` and `theirs` that compare unequal, every transfer
// throws and leaves both lists, their nodes and the cursor as they were;
// with `mine` on both sides, every transfer goes through.
template <class L>
void CheckTransfers(const typename L::allocator_type& mine,
                    const typename L::allocator_type& theirs) {
  ASSERT_FALSE(mine == theirs);
  for (const Transfer<L>& transfer : Transfers<L>()) {
    SCOPED_TRACE(transfer.name);
    L list({1, 3}, mine);
    L other({2, 4}, theirs);
    list.Reset();
    list.Next();
    const int* first = &list.front();
    const int* theirs_first = &other.front();
    EXPECT_THROW(transfer.run(list, other), std::invalid_argument);
    EXPECT_TRUE(Holds(list, {1, 3}));
    EXPECT_TRUE(Holds(other, {2, 4}));
    EXPECT_EQ(&list.front(), first);
    EXPECT_EQ(&other.front(), theirs_first);
    EXPECT_EQ(list.Get(), 1) << "the cursor moved";

    L same({2, 4}, mine);
    transfer.run(list, same);
    EXPECT_EQ(list.size() + same.size(), 4u);
    EXPECT_TRUE(list.validate());
    EXPECT_TRUE(same.validate());
  }
}

TEST(UnequalAllocatorTest, LedgerAllocatorsOfTwoLedgersExchangeNoNodes) {
  Ledger ledger_a;
  Ledger ledger_b;
  using A = LedgerAllocator<int, false>;
  CheckTransfers<Tallox::CursorList<int, A>>(A(ledger_a), A(ledger_b));
  CheckTransfers<Tallox::IndexedList<int, LedgerAllocator<int, true>>>(
      LedgerAllocator<int, true>(ledger_a), LedgerAllocator<int, true>(ledger_b));
  EXPECT_EQ(ledger_a.live, 0);
  EXPECT_EQ(ledger_b.live, 0);
}

#if defined(__cpp_lib_memory_resource) && __cpp_lib_memory_resource >= 201603L
TEST(UnequalAllocatorTest, PolymorphicAllocatorsOverTwoResourcesExchangeNoNodes) {
  std::pmr::unsynchronized_pool_resource resource_a;
  std::pmr::unsynchronized_pool_resource resource_b;
  using A = std::pmr::polymorphic_allocator<int>;
  CheckTransfers<Tallox::CursorList<int, A>>(A(&resource_a), A(&resource_b));
}
#endif

// A plain List, through its own operations and through a List& to a cursor
// list, refuses the same way.
TEST(UnequalAllocatorTest, APlainListAndAListReferenceRefuseToo) {
  Ledger ledger_a;
  Ledger ledger_b;
  using A = LedgerAllocator<int, false>;
  Tallox::List<int, A> list({1}, A(ledger_a));
  Tallox::CursorList<int, A> cursor_list({2}, A(ledger_b));
  Tallox::List<int, A>& other = cursor_list;
  EXPECT_THROW(list.splice_after(list.before_begin(), other), std::invalid_argument);
  EXPECT_THROW(list.merge(other), std::invalid_argument);
  EXPECT_TRUE(Holds(list, {1}));
  EXPECT_TRUE(Holds(cursor_list, {2}));
}

// A splice within one list needs no comparison, whatever the allocator.
TEST(UnequalAllocatorTest, ASpliceWithinOneListGoesThrough) {
  Ledger ledger;
  Tallox::CursorList<int, LedgerAllocator<int, false>> list({1, 2, 3},
                                                            LedgerAllocator<int, false>(ledger));
  list.splice_after(list.before_begin(), list, list.begin());
  EXPECT_TRUE(Holds(list, {2, 1, 3}));
  list.splice_after(list.before_begin(), list);
  list.merge(list);
  EXPECT_TRUE(Holds(list, {2, 1, 3}));
}

TEST(UnequalAllocatorTest, SwapOfAllocatorsThatPropagateExchangesThem) {
  Ledger ledger_a;
  Ledger ledger_b;
  using A = LedgerAllocator<int, true>;
  Tallox::CursorList<int, A> a({1}, A(ledger_a));
  Tallox::CursorList<int, A> b({2, 3}, A(ledger_b));
  a.swap(b);
  EXPECT_TRUE(Holds(a, {2, 3}));
  EXPECT_EQ(a.get_allocator().ledger(), &ledger_b);
}

TEST(UnequalAllocatorDeathTest, SwapOfAllocatorsThatDoNotPropagateStopsTheProgram) {
  auto swap_unequal = [] {
    Ledger ledger_a;
    Ledger ledger_b;
    using A = LedgerAllocator<int, false>;
    Tallox::CursorList<int, A> a({1}, A(ledger_a));
    Tallox::CursorList<int, A> b({2}, A(ledger_b));
    swap(a, b);
  };
  EXPECT_DEATH(swap_unequal(), "Tallox precondition failed: swap of lists with unequal allocators");
}

}  // namespace
