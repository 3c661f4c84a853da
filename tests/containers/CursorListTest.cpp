// SPDX-License-Identifier: BSL-1.0

#include "containers/CursorList.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "LedgerAllocator.h"
#include "ListChecks.h"
#include "ListConfigurations.h"
#include "containers/IndexedList.h"

namespace {

using Tallox::CursorList;

// Standard containers such as std::vector move their elements when they grow only if the move
// cannot throw; otherwise they copy those that can be copied.
static_assert(std::is_nothrow_move_constructible_v<CursorList<int>>);
static_assert(std::is_nothrow_move_assignable_v<CursorList<int>>);
// Deleting a cursor list through a pointer to its base, as the deletion test below does, depends
// on this.
static_assert(std::has_virtual_destructor_v<CursorList<int>>);

// The tests run with std::allocator and with an allocator whose pointer is
// a class.
template <class Allocation>
class CursorListTest : public ::testing::Test {
 protected:
  // The allocation type supplies a member template for allocators, so one test can build lists of
  // ints, strings or pointers with the same kind of allocator.
  template <class T>
  using Of = CursorList<T, typename Allocation::template Allocator<T>>;
  using Ints = Of<int>;
  using Strings = Of<std::string>;
};

// Each TYPED_TEST below is run once for every type in Allocations.
TYPED_TEST_SUITE(CursorListTest, TalloxTest::Allocations, TalloxTest::AllocationNames);

// Steps the cursor `steps` times from a fresh Reset.
template <class L>
void Seek(const L& list, int steps) {
  // Reset puts the cursor before the front, so one step reaches the first item and size() steps
  // reach the last.
  list.Reset();
  // A failed assertion leaves only this function; the calling test records the failure and carries
  // on.
  for (int i = 0; i < steps; ++i) ASSERT_TRUE(list.Next());
}

TYPED_TEST(CursorListTest, WalkReadsEveryItemInOrder) {
  using Ints = typename TestFixture::Ints;
  // The list is const on purpose: moving the cursor does not count as changing the list.
  const Ints list{1, 2, 3, 4, 5};
  std::vector<int> seen;
  list.Reset();
  while (list.Next()) seen.push_back(list.Get());
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
  // Next at the end changes nothing: the cursor stays on the last item.
  EXPECT_FALSE(list.Next());
  EXPECT_EQ(list.Get(), 5);
}

TYPED_TEST(CursorListTest, NextOnAnEmptyListReturnsFalse) {
  using Ints = typename TestFixture::Ints;
  const Ints list;
  list.Reset();
  EXPECT_FALSE(list.Next());
  EXPECT_TRUE(list.validate());
}

TYPED_TEST(CursorListTest, GetWritesThroughToTheStoredItem) {
  using Ints = typename TestFixture::Ints;
  Ints list{0, 1, 2, 3, 4};
  list.Reset();
  while (list.Next()) list.Get() *= 10;
  EXPECT_TRUE(Holds(list, {0, 10, 20, 30, 40}));
}

TYPED_TEST(CursorListTest, InsertOnEmptyListMakesTheNewNodeTheTail) {
  using Ints = typename TestFixture::Ints;
  Ints list;
  list.Reset();
  list.Insert(5);
  EXPECT_TRUE(Holds(list, {5}));
  // Appending works from the tail, so 6 lands after 5 only if Insert made its new node the tail.
  list.push_back(6);
  EXPECT_TRUE(Holds(list, {5, 6}));
}

TYPED_TEST(CursorListTest, InsertGoesDirectlyAfterTheCursorWhichStaysPut) {
  using Ints = typename TestFixture::Ints;
  Ints list;
  list.Reset();
  // Each item goes in ahead of the earlier ones: 99, then 98 99, then 97 98 99.
  for (int item : {99, 98, 97}) {
    list.Insert(item);  // the cursor stays on the front
    ASSERT_TRUE(list.validate());
  }
  EXPECT_TRUE(Holds(list, {97, 98, 99}));

  // Moves the cursor from before the front onto 97, so the next Insert lands between 97 and 98.
  ASSERT_TRUE(list.Next());
  list.Insert(21);
  EXPECT_TRUE(Holds(list, {97, 21, 98, 99}));
  EXPECT_EQ(list.Get(), 97);

  Seek(list, static_cast<int>(list.size()));
  list.Insert(22);  // after the last node: appends
  // Steps onto 22, the node just added. The 24 below follows 23 only if both inserts at the end
  // moved the tail.
  ASSERT_TRUE(list.Next());
  list.Insert(23);
  list.push_back(24);
  EXPECT_TRUE(Holds(list, {97, 21, 98, 99, 22, 23, 24}));
}

TYPED_TEST(CursorListTest, InsertAndNextInterleave) {
  using Ints = typename TestFixture::Ints;
  Ints list;
  // No Reset is needed, as a new list's cursor starts before the front. Stepping onto each new
  // item keeps the order ascending.
  for (int i = 1; i <= 3; ++i) {
    list.Insert(i);
    list.Next();
  }
  list.Reset();
  // The first Next reaches an original item and the second steps over the item just inserted, so
  // the following round starts from the next original.
  for (int i = 1; i <= 3; ++i) {
    list.Next();
    list.Insert(i * 10);
    list.Next();
  }
  EXPECT_TRUE(Holds(list, {1, 10, 2, 20, 3, 30}));
}

// One cursor position to call Remove from, and the items that should be left of 1 to 5.
struct RemoveCase {
  const char* label;
  int steps;  // Next calls after Reset before Remove
  std::vector<int> after;
};

// GoogleTest finds this by argument-dependent lookup, so the trace of a failure names the case.
void PrintTo(const RemoveCase& c, std::ostream* out) {
  *out << c.label << " (cursor after " << c.steps << " steps)";
}

// After n steps the cursor stands on item n, and Remove takes item n + 1: with 3 steps it stands
// on 3 and 4 goes. With 5 steps nothing follows, so the list stays whole.
const RemoveCase kRemoveCases[] = {{"TheFirst", 0, {2, 3, 4, 5}},
                                   {"TheFourth", 3, {1, 2, 3, 5}},
                                   {"TheLastSoTheTailMoves", 4, {1, 2, 3, 4}},
                                   {"NoneAfterTheLast", 5, {1, 2, 3, 4, 5}}};

TYPED_TEST(CursorListTest, RemovesTheNodeAfterTheCursor) {
  using Ints = typename TestFixture::Ints;
  for (const RemoveCase& c : kRemoveCases) {
    SCOPED_TRACE(::testing::PrintToString(c));
    Ints list{1, 2, 3, 4, 5};
    Seek(list, c.steps);
    list.Remove();
    EXPECT_TRUE(Holds(list, c.after));
    // Appending afterwards lands at the end, whichever node went.
    list.push_back(6);
    std::vector<int> expected = c.after;
    expected.push_back(6);
    EXPECT_TRUE(Holds(list, expected));
  }
}

TYPED_TEST(CursorListTest, RemoveFromTheFrontUntilEmptyResetsTheTail) {
  using Ints = typename TestFixture::Ints;
  Ints list{1, 2, 3};
  // One Reset is enough: Remove leaves the cursor before the front, so each call takes the current
  // first item.
  list.Reset();
  while (!list.empty()) {
    list.Remove();
    ASSERT_TRUE(list.validate());
  }
  list.Remove();  // nothing left: quietly does nothing
  EXPECT_TRUE(Holds(list, {}));
  // Works only if removing the last node also reset the tail; otherwise the new node would be
  // linked to a freed one.
  list.push_back(7);
  EXPECT_TRUE(Holds(list, {7}));
}

TYPED_TEST(CursorListTest, RemoveTheLastUntilEmpty) {
  using Ints = typename TestFixture::Ints;
  Ints list{1, 2, 3, 4, 5};
  std::vector<int> expected{1, 2, 3, 4, 5};
  while (!list.empty()) {
    // Stops one item short of the end, so Remove takes the last node. With a single item left that
    // is zero steps, and the cursor stays before the front.
    Seek(list, static_cast<int>(list.size()) - 1);
    list.Remove();
    expected.pop_back();
    ASSERT_TRUE(Holds(list, expected));
  }
}

TYPED_TEST(CursorListTest, CopyStartsWithItsCursorResetAndLeavesTheSourceCursor) {
  using Strings = typename TestFixture::Strings;
  Strings source{"one", "two", "three"};
  Seek(source, 2);
  Strings copy(source);
  EXPECT_EQ(source.Get(), "two");
  EXPECT_TRUE(source.validate());
  // There is no Reset first, so reaching "one" shows that the copy did not inherit the source's
  // position on "two".
  ASSERT_TRUE(copy.Next());
  EXPECT_EQ(copy.Get(), "one");
  copy.Get() = "uno";
  EXPECT_TRUE(Holds(source, {"one", "two", "three"}));
  EXPECT_TRUE(Holds(copy, {"uno", "two", "three"}));
}

TYPED_TEST(CursorListTest, AssignmentCopiesExactlyTheSourceAndResetsBothCursors) {
  using Strings = typename TestFixture::Strings;
  Strings target{"x", "y", "z"};
  // Longer than the target, so assignment has to add nodes as well as replace items. The last
  // string is too long for the usual small-string buffers and so owns heap memory.
  Strings source{"a", "b", "c", "d", std::string(50, 'e')};
  Seek(target, 2);
  Seek(source, 4);
  // Unlike copy construction, assignment resets the source's cursor too. The Next calls below rely
  // on that and reach both first items without a Reset.
  target = source;
  EXPECT_TRUE(Holds(target, {"a", "b", "c", "d", std::string(50, 'e')}));
  ASSERT_TRUE(target.Next());
  EXPECT_EQ(target.Get(), "a");
  ASSERT_TRUE(source.Next());
  EXPECT_EQ(source.Get(), "a");
  // The items are copies, not shared.
  target.Get() = "changed";
  EXPECT_EQ(source.Get(), "a");
  target.push_back("f");
  EXPECT_TRUE(Holds(source, {"a", "b", "c", "d", std::string(50, 'e')}));
}

TYPED_TEST(CursorListTest, AssignmentFromAnEmptyListEmptiesTheTarget) {
  using Ints = typename TestFixture::Ints;
  Ints target{1, 2, 3};
  const Ints empty;
  target = empty;
  EXPECT_TRUE(Holds(target, {}));
  // The target's old nodes are gone, so this append also checks that the tail was reset.
  target.push_back(4);
  EXPECT_TRUE(Holds(target, {4}));
}

TYPED_TEST(CursorListTest, SelfAssignmentChangesNeitherItemsNorCursor) {
  using Strings = typename TestFixture::Strings;
  Strings list{"a", "b", "c"};
  Seek(list, 2);
  const Strings& alias = list;
  // Self-assignment is the exception to the rule that assignment resets the cursors: the cursor
  // stays on "b".
  list = alias;
  EXPECT_TRUE(Holds(list, {"a", "b", "c"}));
  EXPECT_EQ(list.Get(), "b");
}

TYPED_TEST(CursorListTest, MovesResetTheCursorsAndLeaveTheSourceUsable) {
  using Ints = typename TestFixture::Ints;
  Ints source{1, 2, 3};
  Seek(source, 3);
  Ints moved(std::move(source));
  EXPECT_TRUE(Holds(moved, {1, 2, 3}));
  ASSERT_TRUE(moved.Next());
  EXPECT_EQ(moved.Get(), 1);

  // NOLINTBEGIN(bugprone-use-after-move): a moved-from list is empty and usable
  EXPECT_FALSE(source.Next());
  // The cursor stood on the node of 3, which moved now owns. Had the move not reset it, this
  // Insert would link 9 into the other list's chain.
  source.Insert(9);
  EXPECT_TRUE(Holds(source, {9}));

  Ints target{7, 8};
  Seek(target, 2);
  // The target's cursor is on 8, whose node goes away in the assignment, so it must be reset as
  // well.
  target = std::move(moved);
  EXPECT_TRUE(Holds(target, {1, 2, 3}));
  EXPECT_TRUE(Holds(moved, {}));
  ASSERT_TRUE(target.Next());
  EXPECT_EQ(target.Get(), 1);
  EXPECT_FALSE(moved.Next());
  moved.Insert(4);
  EXPECT_TRUE(Holds(moved, {4}));
  // NOLINTEND(bugprone-use-after-move)
}

TYPED_TEST(CursorListTest, SwapResetsBothCursors) {
  using Ints = typename TestFixture::Ints;
  Ints a{1, 2};
  Ints b;
  Seek(a, 2);
  // The cursor of a stands on 2, a node that b owns after the swap; keeping it would leave a
  // pointing into another list.
  swap(a, b);
  EXPECT_TRUE(Holds(a, {}));
  EXPECT_TRUE(Holds(b, {1, 2}));
  EXPECT_FALSE(a.Next());
  ASSERT_TRUE(b.Next());
  EXPECT_EQ(b.Get(), 1);
  a.Insert(3);
  EXPECT_TRUE(Holds(a, {3}));
}

TYPED_TEST(CursorListTest, IteratingLeavesTheCursorWhereItWas) {
  using Ints = typename TestFixture::Ints;
  Ints list{1, 2, 3, 4};
  Seek(list, 2);
  int sum = 0;
  // Iterators hold their own position, so a range-for can run in the middle of a cursor walk.
  for (int item : list) sum += item;
  EXPECT_EQ(sum, 10);
  EXPECT_EQ(list.Get(), 2);
  ASSERT_TRUE(list.Next());
  EXPECT_EQ(list.Get(), 3);
}

// Counts its destructions in a counter of the test's.
struct Watched {
  Watched(int value, int* destroyed) : value(value), destroyed(destroyed) {}
  // A copy shares the counter, so destroying temporaries and copies is counted as well.
  Watched(const Watched&) = default;
  Watched& operator=(const Watched&) = default;
  ~Watched() { ++*destroyed; }
  int value;
  int* destroyed;
};

using WatchedAllocator = TalloxTest::LedgerAllocator<Watched, false>;
using WatchedBase = Tallox::List<Watched, WatchedAllocator>;

// A list type of the test's own whose destructor can be seen to run.
template <template <class, class> class Derived>
class CountedList : public Derived<Watched, WatchedAllocator> {
 public:
  CountedList(const WatchedAllocator& alloc, int* lists_destroyed)
      : Derived<Watched, WatchedAllocator>(alloc), lists_destroyed_(lists_destroyed) {}
  CountedList(const CountedList&) = delete;
  CountedList& operator=(const CountedList&) = delete;
  // The override compiles only while the base's destructor is virtual.
  ~CountedList() override { ++*lists_destroyed_; }

 private:
  // Not owned; the counter must outlive the list, whose destructor writes to it.
  int* lists_destroyed_;
};

// Deleting a derived list through a List<T>* runs the derived destructor,
// destroys each item exactly once and returns every node.
template <template <class, class> class Derived>
void CheckDeletionThroughTheBase() {
  // The ledger and both counters are declared before the list so that they outlive it, even when
  // an assertion returns early.
  TalloxTest::Ledger ledger;
  int items_destroyed = 0;
  int lists_destroyed = 0;
  // The pointer's static type is the base, so its deleter deletes through List and not through the
  // derived type.
  std::unique_ptr<WatchedBase> list =
      std::make_unique<CountedList<Derived>>(WatchedAllocator(ledger), &lists_destroyed);
  for (int i = 0; i < 3; ++i) list->push_back(Watched(i, &items_destroyed));
  items_destroyed = 0;  // the temporaries
  ASSERT_EQ(ledger.live, 3);
  list.reset();
  EXPECT_EQ(lists_destroyed, 1);
  EXPECT_EQ(items_destroyed, 3);
  EXPECT_EQ(ledger.live, 0);
}

TEST(CursorListDeletionTest, DeletingThroughTheBaseDestroysEveryItem) {
  CheckDeletionThroughTheBase<CursorList>();
  CheckDeletionThroughTheBase<Tallox::IndexedList>();
}

// The list owns the pointers, not what they point to: removing, clearing
// and destroying the list destroy no pointee, and writes through the items
// reach the pointees.
TYPED_TEST(CursorListTest, ListOfPointersLeavesThePointeesAlone) {
  using Pointers = typename TestFixture::template Of<Watched*>;
  int destroyed = 0;
  {
    Watched pointees[] = {{1, &destroyed}, {2, &destroyed}, {3, &destroyed}, {4, &destroyed}};
    {
      Pointers list;
      for (Watched& pointee : pointees) list.push_back(&pointee);
      list.Reset();
      while (list.Next()) list.Get()->value *= 2;
      // Drops the pointer to the first pointee; Remove after a Reset then drops the one to the
      // second, leaving the last two.
      list.pop_front();
      list.Reset();
      list.Remove();
      EXPECT_TRUE(Holds(list, {&pointees[2], &pointees[3]}));
      // The copy holds the same addresses. Both lists are destroyed at the end of this block, and
      // the count must still be zero after it.
      Pointers copy(list);
      list.clear();
      EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 0);
    int sum = 0;
    for (const Watched& pointee : pointees) sum += pointee.value;
    // All four values were doubled before any pointer was removed: 2 + 4 + 6 + 8.
    EXPECT_EQ(sum, 20);
  }
  // The pointees are destroyed once each, by their array going out of scope.
  EXPECT_EQ(destroyed, 4);
}

#ifndef NDEBUG
// Built only without NDEBUG. The list has an item, but after Reset the cursor is not on it.
TEST(CursorListDeathTest, GetBeforeASuccessfulNextIsCaught) {
  CursorList<int> list{1};
  list.Reset();
  // The call runs in a child process, which must die with a message on stderr matching this
  // pattern.
  EXPECT_DEATH(list.Get(), "successful Next");
}
#endif

}  // namespace
