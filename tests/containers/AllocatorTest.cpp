// SPDX-License-Identifier: BSL-1.0

// The lists take their nodes from the allocator they are given, and copy,
// move and swap it by the standard propagation rules.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory_resource>
#include <type_traits>
#include <utility>
#include <vector>

#include "CountingResource.h"
#include "LedgerAllocator.h"
#include "ListChecks.h"
#include "containers/IndexedList.h"

namespace {

using TalloxTest::Ledger;
using TalloxTest::LedgerAllocator;

// A cursor list of ints whose allocator books its nodes in a Ledger. The flag says whether
// assignment and swap pass the allocator on with the items.
template <bool Propagate>
using LedgerList = Tallox::CursorList<int, LedgerAllocator<int, Propagate>>;

// An allocator that propagates travels with the nodes, so the target can take the chain over and
// nothing needs allocating.
static_assert(std::is_nothrow_move_assignable_v<LedgerList<true>>);
// Without propagation the two allocators may differ at run time; the items then need new nodes,
// and allocating those can throw.
static_assert(!std::is_nothrow_move_assignable_v<LedgerList<false>>);

TEST(AllocatorTest, NodesComeFromAndReturnToTheGivenAllocator) {
  Ledger ledger;
  {
    LedgerList<true> list{{1, 2, 3}, LedgerAllocator<int, true>(ledger)};
    EXPECT_EQ(ledger.live, 3);
    // With the cursor before the front, Insert puts 0 first and Remove takes that same 0 out
    // again; pop_front then drops 1. The live count goes 3, 4, 3, 2.
    list.Reset();
    list.Insert(0);
    list.Remove();
    list.pop_front();
    EXPECT_EQ(ledger.live, 2);
    EXPECT_EQ(list.get_allocator().ledger(), &ledger);
  }
  EXPECT_EQ(ledger.live, 0);
  // Three nodes for the initial items and one for the inserted 0; returning nodes does not lower
  // the total.
  EXPECT_EQ(ledger.total, 4);
}

TEST(AllocatorTest, CopyAssignmentTakesTheSourceAllocatorOnlyWhenItPropagates) {
  Ledger mine;
  Ledger theirs;
  {
    LedgerList<true> target{{1}, LedgerAllocator<int, true>(mine)};
    const LedgerList<true> source{{2, 3}, LedgerAllocator<int, true>(theirs)};
    // The node holding 1 has to go back to mine before the allocator is replaced, which is why
    // mine drops to zero.
    target = source;
    EXPECT_TRUE(Holds(target, {2, 3}));
    EXPECT_EQ(target.get_allocator().ledger(), &theirs);
    EXPECT_EQ(mine.live, 0);
    // Two nodes of the source and two of the copy, all booked in theirs.
    EXPECT_EQ(theirs.live, 4);
  }
  {
    LedgerList<false> target{{1}, LedgerAllocator<int, false>(mine)};
    const LedgerList<false> source{{2, 3}, LedgerAllocator<int, false>(theirs)};
    target = source;
    EXPECT_TRUE(Holds(target, {2, 3}));
    EXPECT_EQ(target.get_allocator().ledger(), &mine);
    // The target keeps its own allocator, so the copies are booked in mine and the old node is no
    // longer counted.
    EXPECT_EQ(mine.live, 2);
  }
  EXPECT_EQ(mine.live, 0);
  EXPECT_EQ(theirs.live, 0);
}

TEST(AllocatorTest, MoveAssignmentBetweenUnequalAllocatorsCopiesTheItems) {
  Ledger mine;
  Ledger theirs;
  {
    LedgerList<false> target{{1}, LedgerAllocator<int, false>(mine)};
    LedgerList<false> source{{2, 3}, LedgerAllocator<int, false>(theirs)};
    // The target's allocator could not return nodes that came from theirs, so the items get new
    // nodes from mine. The source still ends up empty, as after any other move.
    target = std::move(source);
    EXPECT_TRUE(Holds(target, {2, 3}));
    EXPECT_TRUE(Holds(source, {}));  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(mine.live, 2);
    EXPECT_EQ(theirs.live, 0);
  }
  {
    LedgerList<true> target{{1}, LedgerAllocator<int, true>(mine)};
    LedgerList<true> source{{2, 3}, LedgerAllocator<int, true>(theirs)};
    target = std::move(source);
    EXPECT_TRUE(Holds(target, {2, 3}));
    EXPECT_EQ(target.get_allocator().ledger(), &theirs);
    EXPECT_EQ(mine.live, 0);
    // The source's two nodes now belong to the target; a copy would have needed further nodes.
    EXPECT_EQ(theirs.live, 2);
  }
  EXPECT_EQ(mine.live, 0);
  EXPECT_EQ(theirs.live, 0);
}

TEST(AllocatorTest, CopyConstructionWithAnotherAllocatorUsesThatAllocator) {
  Ledger mine;
  Ledger theirs;
  {
    const LedgerList<true> source{{1, 2}, LedgerAllocator<int, true>(theirs)};
    LedgerList<true> copy(source, LedgerAllocator<int, true>(mine));
    EXPECT_TRUE(Holds(copy, {1, 2}));
    EXPECT_EQ(mine.live, 2);
    // A copy made only to see which allocator it takes.
    LedgerList<true> same(source);  // NOLINT(performance-unnecessary-copy-initialization)
    // Without an allocator argument the copy asks the source's allocator which one to use, and
    // here gets one with the same ledger.
    EXPECT_EQ(same.get_allocator().ledger(), &theirs);
  }
  EXPECT_EQ(mine.live, 0);
  EXPECT_EQ(theirs.live, 0);
}

TEST(AllocatorTest, SwapExchangesPropagatingAllocators) {
  Ledger first;
  Ledger second;
  LedgerList<true> a{{1}, LedgerAllocator<int, true>(first)};
  LedgerList<true> b{{2, 3}, LedgerAllocator<int, true>(second)};
  // Nodes and allocators must change sides together, or each list would later return its nodes to
  // the wrong ledger.
  swap(a, b);
  EXPECT_TRUE(Holds(a, {2, 3}));
  EXPECT_EQ(a.get_allocator().ledger(), &second);
  EXPECT_EQ(b.get_allocator().ledger(), &first);
}

using TalloxTest::CountingResource;

TEST(AllocatorTest, PolymorphicAllocatorsDrawOnTheirResource) {
  CountingResource resource;
  using PmrList = Tallox::IndexedList<long, std::pmr::polymorphic_allocator<long>>;
  {
    PmrList list(&resource);
    for (long i = 0; i < 4; ++i) list.push_back(i);
    // Exactly four nodes' worth of bytes: the list takes no extra node, such as a sentinel, from
    // the resource.
    EXPECT_EQ(resource.outstanding, 4 * sizeof(Tallox::ListNode<long>));
    // A copy of a polymorphic-allocator list falls back to the default resource.
    PmrList copy(list);
    EXPECT_EQ(copy[3], 3);
    EXPECT_EQ(resource.outstanding, 4 * sizeof(Tallox::ListNode<long>));
  }
  EXPECT_EQ(resource.outstanding, 0u);
}

}  // namespace
