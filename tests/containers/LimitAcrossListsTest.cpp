// SPDX-License-Identifier: BSL-1.0

// The size limit where items come from another list: assignment, and the
// splices and merges that relink another list's nodes into a full one.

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
using TalloxTest::Ledger;
using TalloxTest::Limited;
using TalloxTest::LimitedLists;
using TalloxTest::State;
using TalloxTest::StateOf;

template <class C>
class LimitAcrossListsTest : public ::testing::Test {
 protected:
  using L = typename C::template List<int>;
};

TYPED_TEST_SUITE(LimitAcrossListsTest, LimitedLists, ConfigurationNames);

// Moving nodes in from another list counts as adding: a splice or a merge
// that would take a list beyond its limit is refused, and neither list
// changes.
TYPED_TEST(LimitAcrossListsTest, SplicingOrMergingBeyondTheLimitChangesNeitherList) {
  using L = typename TestFixture::L;
  Ledger ledger;
  const Limited alloc(ledger, 3);
  const std::pair<const char*, std::function<void(L&, L&)>> transfers[] = {
      {"splice_after(pos, other)",
       [](L& list, L& other) { list.splice_after(list.cbegin(), other); }},
      {"splice_after(pos, other, it)",
       [](L& list, L& other) { list.splice_after(list.cbegin(), other, other.cbefore_begin()); }},
      {"splice_after(pos, other, first, last)",
       [](L& list, L& other) {
         list.splice_after(list.cbegin(), other, other.cbefore_begin(), other.cend());
       }},
      {"merge(other)", [](L& list, L& other) { list.merge(other); }},
  };
  for (const auto& [name, transfer] : transfers) {
    SCOPED_TRACE(name);
    L list = Filled<L>({1, 2, 3}, alloc);
    L other = Filled<L>({4}, alloc);
    const State list_before = StateOf(list, ledger);
    const State other_before = StateOf(other, ledger);
    EXPECT_THROW(transfer(list, other), std::length_error);
    EXPECT_EQ(StateOf(list, ledger), list_before);
    EXPECT_EQ(StateOf(other, ledger), other_before);
    EXPECT_TRUE(list.validate());
    EXPECT_TRUE(other.validate());
  }
}

// Assigning more items than the target's allocator allows is refused before
// the target loses anything: items, nodes and both cursors stay. A move between
// unequal allocators copies, so it is refused the same way, and the source
// keeps its items. (A plain List has no copy assignment.)
template <class L>
void CheckAssignmentBeyondTheLimit() {
  Ledger target_ledger;
  Ledger source_ledger;
  struct Assignment {
    const char* name = nullptr;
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
    source.Reset();
    ASSERT_TRUE(source.Next() && source.Next());  // on 2
    const State target_before = StateOf(target, target_ledger);
    const State source_before = StateOf(source, source_ledger);
    EXPECT_THROW(assignment.assign(target, source), std::length_error);
    EXPECT_EQ(StateOf(target, target_ledger), target_before);
    EXPECT_EQ(StateOf(source, source_ledger), source_before);
    EXPECT_TRUE(target.validate());
    EXPECT_TRUE(source.validate());
    ExpectCursorAfter(target, target_before, 1);
    ExpectCursorAfter(source, source_before, 2);
    // Exactly at the limit the assignment goes through.
    source.pop_front();
    assignment.assign(target, source);
    EXPECT_TRUE(Holds(target, {2, 3, 4}));
  }
  EXPECT_EQ(target_ledger.live, 0);
  EXPECT_EQ(source_ledger.live, 0);
}

TEST(LimitAcrossListsTest, AssignmentBeyondTheTargetLimitChangesNothing) {
  CheckAssignmentBeyondTheLimit<Tallox::CursorList<int, Limited>>();
  CheckAssignmentBeyondTheLimit<Tallox::IndexedList<int, Limited>>();
}

}  // namespace
