// SPDX-License-Identifier: BSL-1.0

// The edge cases of the standard sequence operations, on every list with
// std::allocator and with an allocator whose pointer is a class: the last
// node (the tail must follow it), empty and one-item lists, a list spliced
// or merged into itself, ranges that end at the last node, equal keys in
// sort and merge, and what remove, unique and the comparisons return.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <numeric>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "KeyedItems.h"
#include "ListChecks.h"
#include "ListConfigurations.h"
#include "StableSort.h"
#include "containers/IndexedList.h"

namespace {

using TalloxTest::ConfigurationNames;
using TalloxTest::ItemsOf;
using TalloxTest::Keyed;
using TalloxTest::ListConfigurations;
using TalloxTest::Named;
using TalloxTest::SameItems;
using Ints = std::vector<int>;

// The helpers are static and keep no state, so each test builds its own lists and nothing carries
// over between tests. The test bodies name them through TestFixture:: because the fixture is a
// dependent base class there, where an unqualified name would not be found.
template <class C>
class SequenceTest : public ::testing::Test {
 protected:
  using L = typename C::template List<int>;
  using It = typename L::const_iterator;

  // Every item goes in through the iterator-range constructor, so a failure there shows up in
  // nearly all these tests; ConstructorsAndAssignMakeTheItemsAsked checks that constructor by
  // itself.
  static L Make(const Ints& items) { return L(items.begin(), items.end()); }
  // Used when a second list must have an allocator equal to the first one's, which splice_after
  // and merge require before nodes may pass between lists.
  static L Make(const Ints& items, const typename L::allocator_type& alloc) {
    return L(items.begin(), items.end(), alloc);
  }

  // The iterator at position k: 0 is before_begin, k the k-th item.
  static It At(const L& list, std::size_t k) {
    // The walk is forward only, one step per position. On {1, 2, 3}, k = 2 gives the item 2, k = 3
    // the last item and k = 4 would be cend(); anything larger is out of range. As the _after
    // operations act behind their position, erase_after(At(list, 2)) removes 3.
    return std::next(list.cbefore_begin(), static_cast<std::ptrdiff_t>(k));
  }
};

// Registers one instance of each test below per list configuration. It has to stand after the
// fixture and before the first TYPED_TEST that uses it.
TYPED_TEST_SUITE(SequenceTest, ListConfigurations, ConfigurationNames);

// Takes the vector by value, so the caller's expected items stay as they were.
Ints With(Ints items, int more) {
  items.push_back(more);
  return items;
}

// After the operation the lists hold what they should, and their tails are
// right: an item pushed at the back of each lands after the last node, and
// back() is that item.
template <class L>
::testing::AssertionResult HoldsWithTail(L& list, const Ints& expected) {
  ::testing::AssertionResult holds = Holds(list, expected);
  // The contents are compared before the push, so a wrong result of the operation is reported as
  // such and not mixed up with a wrong tail.
  if (!holds) return holds;
  // A list whose tail still names an earlier, removed or moved node would link 99 in the wrong
  // place, and the comparison below would miss it. The 99 stays in the list afterwards, so a
  // caller that goes on using the list must allow for it.
  list.push_back(99);
  if (list.back() != 99) return ::testing::AssertionFailure() << "back() is not the new item";
  return Holds(list, With(expected, 99));
}

// Each operation that can change which node is last, on two lists A and B
// (the operations on one list leave B alone).
TYPED_TEST(SequenceTest, TheTailFollowsTheLastNode) {
  using L = typename TestFixture::L;
  // Positions are computed inside each operation, when it runs: the lists do not exist yet while
  // the table is being built.
  auto at = [](const L& list, std::size_t k) { return TestFixture::At(list, k); };
  // One row of the table: the items both lists start with, the operation, and what each list must
  // hold afterwards. An operation on one list leaves its second parameter unnamed, and b and
  // b_after are then empty.
  struct Case {
    const char* name = nullptr;
    Ints a;
    Ints b;
    std::function<void(L&, L&)> op;
    Ints a_after;
    Ints b_after;
  };
  // The range cases hold this vector by reference, so it must outlive the table. Passing two.end()
  // twice gives them an empty range.
  const Ints two = {7, 8};
  // Positions name the node before the one affected. With b = {2, 3}, splicing at(b, 1) moves 3,
  // not 2. The range forms are open at both ends: with b = {2, 3, 4}, at(b, 1) to b.cend() moves 3
  // and 4, while at(b, 1) to at(b, 2) has nothing in between and moves nothing.
  const Case cases[] = {
      {"insert_after the last",
       {1, 2},
       {},
       [&](L& a, L&) { a.insert_after(at(a, 2), 3); },
       {1, 2, 3},
       {}},
      {"insert_after the sentinel of an empty list",
       {},
       {},
       [&](L& a, L&) { a.insert_after(a.cbefore_begin(), 3); },
       {3},
       {}},
      {"emplace_after the last",
       {1},
       {},
       [&](L& a, L&) { a.emplace_after(at(a, 1), 3); },
       {1, 3},
       {}},
      {"insert_after the last, n copies",
       {1},
       {},
       [&](L& a, L&) { a.insert_after(at(a, 1), 2, 5); },
       {1, 5, 5},
       {}},
      {"insert_after the last, zero copies",
       {1},
       {},
       [&](L& a, L&) { a.insert_after(at(a, 1), 0, 5); },
       {1},
       {}},
      {"insert_after the last, a range",
       {1},
       {},
       [&](L& a, L&) { a.insert_after(at(a, 1), two.begin(), two.end()); },
       {1, 7, 8},
       {}},
      {"insert_after the last, an empty range",
       {1},
       {},
       [&](L& a, L&) { a.insert_after(at(a, 1), two.end(), two.end()); },
       {1},
       {}},
      {"insert_after the last, an initializer list",
       {1},
       {},
       [&](L& a, L&) {
         // Position 1 is the last item here, so the second inserted item, 7 then 8, has to become
         // the tail.
         a.insert_after(at(a, 1), {7, 8});
       },
       {1, 7, 8},
       {}},
      {"erase_after of the last",
       {1, 2, 3},
       {},
       [&](L& a, L&) { a.erase_after(at(a, 2)); },
       {1, 2},
       {}},
      {"erase_after of the only item", {1}, {}, [&](L& a, L&) { a.erase_after(at(a, 0)); }, {}, {}},
      {"erase_after a range that ends at the end",
       {1, 2, 3},
       {},
       [&](L& a, L&) { a.erase_after(at(a, 1), a.cend()); },
       {1},
       {}},
      {"erase_after everything",
       {1, 2, 3},
       {},
       [&](L& a, L&) { a.erase_after(a.cbefore_begin(), a.cend()); },
       {},
       {}},
      {"erase_after an empty range",
       {1, 2},
       {},
       [&](L& a, L&) { a.erase_after(at(a, 1), at(a, 2)); },
       {1, 2},
       {}},
      {"pop_front of the only item", {1}, {}, [](L& a, L&) { a.pop_front(); }, {}, {}},
      {"reverse", {1, 2, 3}, {}, [](L& a, L&) { a.reverse(); }, {3, 2, 1}, {}},
      {"reverse of one item", {1}, {}, [](L& a, L&) { a.reverse(); }, {1}, {}},
      {"sort moves the last", {3, 1, 2}, {}, [](L& a, L&) { a.sort(); }, {1, 2, 3}, {}},
      {"sort with a comparator",
       {1, 3, 2},
       {},
       [](L& a, L&) { a.sort(std::greater<>()); },
       {3, 2, 1},
       {}},
      {"unique removes the last", {1, 2, 2}, {}, [](L& a, L&) { a.unique(); }, {1, 2}, {}},
      {"remove removes the last", {1, 2, 3}, {}, [](L& a, L&) { a.remove(3); }, {1, 2}, {}},
      {"remove_if removes all",
       {1, 3},
       {},
       [](L& a, L&) { a.remove_if([](int v) { return v % 2 != 0; }); },
       {},
       {}},
      {"resize shrinks", {1, 2, 3}, {}, [](L& a, L&) { a.resize(1); }, {1}, {}},
      {"resize to zero", {1, 2, 3}, {}, [](L& a, L&) { a.resize(0); }, {}, {}},
      {"resize grows", {1}, {}, [](L& a, L&) { a.resize(3); }, {1, 0, 0}, {}},
      {"resize grows with a value", {}, {}, [](L& a, L&) { a.resize(2, 4); }, {4, 4}, {}},
      {"clear", {1, 2}, {}, [](L& a, L&) { a.clear(); }, {}, {}},
      {"assign",
       {1, 2},
       {},
       [](L& a, L&) {
         // Three items replace two, so the tail has to end on the node of 7 whether or not the old
         // nodes are used again.
         a.assign({5, 6, 7});
       },
       {5, 6, 7},
       {}},
      {"merge: the other's last goes last",
       {1, 3},
       {2, 4},
       [](L& a, L& b) { a.merge(b); },
       {1, 2, 3, 4},
       {}},
      {"merge: this list's last stays last",
       {1, 5},
       {2, 4},
       [](L& a, L& b) { a.merge(b); },
       {1, 2, 4, 5},
       {}},
      {"merge into an empty list", {}, {2, 4}, [](L& a, L& b) { a.merge(b); }, {2, 4}, {}},
      {"merge of an empty list", {1}, {}, [](L& a, L& b) { a.merge(b); }, {1}, {}},
      {"merge with a comparator",
       {3, 1},
       {4, 2},
       [](L& a, L& b) { a.merge(std::move(b), std::greater<>()); },
       {4, 3, 2, 1},
       {}},
      {"splice_after the last, a whole list",
       {1, 2},
       {3, 4},
       [&](L& a, L& b) { a.splice_after(at(a, 2), b); },
       {1, 2, 3, 4},
       {}},
      {"splice_after the sentinel, a whole list",
       {1, 2},
       {3, 4},
       [&](L& a, L& b) { a.splice_after(a.cbefore_begin(), std::move(b)); },
       {3, 4, 1, 2},
       {}},
      {"splice_after into an empty list",
       {},
       {3, 4},
       [&](L& a, L& b) { a.splice_after(a.cbefore_begin(), b); },
       {3, 4},
       {}},
      {"splice_after of an empty list",
       {1},
       {},
       [&](L& a, L& b) { a.splice_after(at(a, 1), b); },
       {1},
       {}},
      {"splice_after takes the other's last",
       {1},
       {2, 3},
       [&](L& a, L& b) { a.splice_after(at(a, 1), b, at(b, 1)); },
       {1, 3},
       {2}},
      {"splice_after takes the other's only item",
       {1},
       {2},
       [&](L& a, L& b) { a.splice_after(a.cbefore_begin(), b, b.cbefore_begin()); },
       {2, 1},
       {}},
      {"splice_after a range ending at the other's last",
       {1},
       {2, 3, 4},
       [&](L& a, L& b) { a.splice_after(at(a, 1), b, at(b, 1), b.cend()); },
       {1, 3, 4},
       {2}},
      {"splice_after a range that is the whole other list",
       {1},
       {2, 3},
       [&](L& a, L& b) { a.splice_after(at(a, 0), b, b.cbefore_begin(), b.cend()); },
       {2, 3, 1},
       {}},
      {"splice_after an empty range",
       {1},
       {2, 3},
       [&](L& a, L& b) { a.splice_after(at(a, 1), b, at(b, 1), at(b, 2)); },
       {1},
       {2, 3}},
      {"splice_after the last into the middle",
       {1, 2},
       {3, 4},
       [&](L& a, L& b) { a.splice_after(at(a, 1), b, at(b, 1)); },
       {1, 4, 2},
       {3}},
      {"splice_after gives the receiver a new last",
       {1, 2},
       {3},
       [&](L& a, L& b) { b.splice_after(at(b, 1), a, at(a, 0)); },
       {2},
       {3, 1}},
      {"splice_after within: the last to the front",
       {1, 2, 3},
       {},
       [&](L& a, L&) { a.splice_after(a.cbefore_begin(), a, at(a, 2)); },
       {3, 1, 2},
       {}},
      {"splice_after within: the front to the end",
       {1, 2, 3},
       {},
       [&](L& a, L&) { a.splice_after(at(a, 3), a, a.cbefore_begin()); },
       {2, 3, 1},
       {}},
      {"splice_after within: an item after itself",
       {1, 2, 3},
       {},
       [&](L& a, L&) { a.splice_after(at(a, 2), a, at(a, 1)); },
       {1, 2, 3},
       {}},
      {"splice_after within: an item after its own position",
       {1, 2, 3},
       {},
       [&](L& a, L&) { a.splice_after(at(a, 1), a, at(a, 1)); },
       {1, 2, 3},
       {}},
      {"splice_after within: a range ending at the last to the front",
       {1, 2, 3, 4},
       {},
       [&](L& a, L&) { a.splice_after(a.cbefore_begin(), a, at(a, 2), a.cend()); },
       {3, 4, 1, 2},
       {}},
      {"splice_after within: a front range after the last",
       {1, 2, 3, 4},
       {},
       [&](L& a, L&) { a.splice_after(at(a, 4), a, a.cbefore_begin(), at(a, 3)); },
       {3, 4, 1, 2},
       {}},
      {"splice_after within: a range after its first",
       {1, 2, 3},
       {},
       [&](L& a, L&) { a.splice_after(at(a, 1), a, at(a, 1), a.cend()); },
       {1, 2, 3},
       {}},
      {"merge with itself", {2, 1, 3}, {}, [](L& a, L&) { a.merge(a); }, {2, 1, 3}, {}},
      {"merge with itself, a comparator",
       {2, 1, 3},
       {},
       [](L& a, L&) { a.merge(a, std::greater<>()); },
       {2, 1, 3},
       {}},
      {"swap with an empty list", {1, 2}, {}, [](L& a, L& b) { a.swap(b); }, {}, {1, 2}},
      {"move assignment", {1, 2}, {3}, [](L& a, L& b) { a = std::move(b); }, {3}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both lists are built afresh for each row, since the operation and the tail check both change
    // them.
    L a = TestFixture::Make(c.a);
    L b = TestFixture::Make(c.b, a.get_allocator());  // lists that splice share a pool
    c.op(a, b);
    // Both lists are checked, also when one gave its nodes away. After {1, 3} merges {2, 4}, b
    // must be empty and then take 99 as its only item; if its tail still named the moved node 4,
    // the 99 would be hung on a's chain and b would lack it. The move assignment row likewise
    // expects the source to be left empty and usable.
    EXPECT_TRUE(HoldsWithTail(a, c.a_after));
    EXPECT_TRUE(HoldsWithTail(b, c.b_after));
  }
}

// The iterators the insertions and erasures return.
TYPED_TEST(SequenceTest, InsertAndEraseReturnTheStandardIterators) {
  using L = typename TestFixture::L;
  // One list is carried through the whole test, so each step depends on the ones before it and a
  // new step changes the positions that follow.
  L list = TestFixture::Make({1, 2, 3});
  // Gives 1 9 2 3, with the iterator on the 9.
  auto it = list.insert_after(list.cbegin(), 9);
  EXPECT_EQ(*it, 9);
  EXPECT_EQ(it, std::next(list.begin()));
  // Gives 1 9 8 8 2 3. The second 8 is at index 3, which tells it from the first 8, so the check
  // compares iterators and not values.
  it = list.insert_after(it, 2, 8);  // the last of those inserted
  EXPECT_EQ(it, std::next(list.begin(), 3));
  it = list.insert_after(it, 0, 7);  // none inserted: pos itself
  EXPECT_EQ(it, std::next(list.begin(), 3));
  // Gives 5 6 1 9 8 8 2 3, with the iterator on 6, the last item of the braced list.
  it = list.insert_after(list.cbefore_begin(), {5, 6});
  EXPECT_EQ(it, std::next(list.begin()));
  const Ints none;
  // Nothing goes in, so the position comes back. That is before_begin, which refers to no item and
  // may only be compared, not dereferenced.
  it = list.insert_after(list.cbefore_begin(), none.begin(), none.end());
  EXPECT_EQ(it, list.before_begin());
  EXPECT_TRUE(Holds(list, {5, 6, 1, 9, 8, 8, 2, 3}));

  // The erasures return the iterator after the last item removed: here 1, which followed the 6.
  it = list.erase_after(list.cbegin());  // removes 6
  EXPECT_EQ(*it, 1);
  // The list is now 5 1 9 8 8 2 3; index 5 is the 2, and the 3 behind it goes. With nothing after
  // it, the result is end().
  it = list.erase_after(std::next(list.cbegin(), 5));  // removes the last
  EXPECT_EQ(it, list.end());
  // The range is open: the 5 at its start and the 8 at index 3 both stay, and the result is that
  // 8.
  it = list.erase_after(list.cbegin(), std::next(list.cbegin(), 3));  // removes 1 and 9
  EXPECT_EQ(*it, 8);
  EXPECT_TRUE(Holds(list, {5, 8, 8, 2}));
  it = list.emplace_after(list.cbefore_begin(), 4);
  EXPECT_EQ(it, list.begin());
  // Addresses are compared, so a reference to an equal copy would not pass: it must be the item in
  // the node.
  const int& front = list.emplace_front(3);
  EXPECT_EQ(&front, &list.front());
  // The last node was erased further up, so 10 lands behind the 2 only if that erasure moved the
  // tail back.
  const int& back = list.emplace_back(10);
  EXPECT_EQ(&back, &list.back());
  EXPECT_TRUE(Holds(list, {3, 4, 5, 8, 8, 2, 10}));
}

// Items with equal keys keep their order through sort and merge: of equal
// items, merge puts this list's first.
template <class C, class Item>
void CheckStableSort() {
  using K = typename C::template List<Item>;
  // Sizes 2 and 3 have no repeated keys and check the smallest sorts. The keys run 0, 4, 3, 2, 1
  // and start again at the sixth item, so size 17 has four items with key 0 and size 1000 has 200
  // of each key.
  for (std::size_t size : {2u, 3u, 17u, 1000u}) {
    SCOPED_TRACE(size);
    std::vector<Item> items;
    for (std::size_t i = 0; i < size; ++i) {
      // The second value records where the item started, so items with equal keys can be told
      // apart and a swap between them is seen.
      items.push_back({static_cast<int>((i * 7919) % 5), static_cast<int>(i)});
    }
    K list(items.begin(), items.end());
    // The addresses are taken before the sort, to be compared with those found after it.
    std::vector<const Item*> nodes;
    for (const Item& item : list) nodes.push_back(&item);
    std::vector<Item> expected = items;
    TalloxTest::StableSort(expected.begin(), expected.end());
    list.sort();
    EXPECT_TRUE(list.validate());
    EXPECT_TRUE(SameItems(ItemsOf(list), ItemsOf(expected)));
    // Nodes were relinked, not copied: every item is still where it was.
    std::vector<const Item*> after;
    for (const Item& item : list) after.push_back(&item);
    // The sort changed the order in which the nodes are visited, so both address lists are sorted
    // first; they are then equal exactly when the same nodes are still in use.
    std::sort(nodes.begin(), nodes.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, nodes);

    // The comparison is strict: for equal keys it is false both ways round, which marks them as
    // equivalent and leaves their order to the stability of the sort.
    auto by_key_descending = [](const Item& a, const Item& b) { return b.key < a.key; };
    TalloxTest::StableSort(expected.begin(), expected.end(), by_key_descending);
    // The list is already ascending, so this is not the same as reversing it, which would also
    // turn round the equal keys. For size 17 the items with key 4 come first, still in the order
    // 1, 6, 11, 16.
    list.sort(by_key_descending);
    EXPECT_TRUE(SameItems(ItemsOf(list), ItemsOf(expected)));
  }
}

TYPED_TEST(SequenceTest, SortIsStableForManyEqualKeys) {
  CheckStableSort<TypeParam, Keyed>();
  CheckStableSort<TypeParam, Named>();
}

TYPED_TEST(SequenceTest, MergeIsStableAndPutsThisListsEqualItemsFirst) {
  using K = typename TypeParam::template List<Keyed>;
  // merge relies on both lists being sorted by the order it uses, so the keys of each list are
  // written in ascending order. The second number tells the lists apart: 10 and up here, 20 and up
  // in the other.
  K mine{{1, 10}, {2, 11}, {2, 12}, {5, 13}};
  K theirs({{0, 20}, {2, 21}, {2, 22}, {5, 23}, {6, 24}}, mine.get_allocator());
  // At key 2 both lists have two items: 11 and 12 come out before 21 and 22, and each pair keeps
  // its own order.
  mine.merge(theirs);
  EXPECT_TRUE(theirs.empty());
  EXPECT_TRUE(
      SameItems(ItemsOf(mine),
                {{0, 20}, {1, 10}, {2, 11}, {2, 12}, {2, 21}, {2, 22}, {5, 13}, {5, 23}, {6, 24}}));
  EXPECT_TRUE(mine.validate());
  EXPECT_TRUE(theirs.validate());

  // Both lists below are written in descending order to suit this comparator, as merge does not
  // sort its input.
  auto descending = [](const Keyed& a, const Keyed& b) { return b.key < a.key; };
  K high{{5, 1}, {3, 2}};
  K low({{5, 3}, {4, 4}, {3, 5}}, high.get_allocator());
  // The rvalue overload with a comparator. Key 5 occurs in both lists, and so does key 3; each
  // time the item of the receiving list, 1 and then 2, comes before the other's, 3 and then 5.
  high.merge(std::move(low), descending);
  EXPECT_TRUE(SameItems(ItemsOf(high), {{5, 1}, {5, 3}, {4, 4}, {3, 2}, {3, 5}}));
}

TYPED_TEST(SequenceTest, RemoveUniqueAndEraseReturnHowManyWent) {
  using L = typename TestFixture::L;
  // The operation returns its count, so one row states both the number removed and the items that
  // remain.
  struct Case {
    const char* name = nullptr;
    Ints start;
    std::function<std::size_t(L&)> op;
    std::size_t removed = 0;
    Ints after;
  };
  // Comparing with 0 and not with 1 takes in negative odd numbers too, as -3 % 2 is -1.
  auto odd = [](int v) { return v % 2 != 0; };
  // unique only looks at neighbours: in 1 1 2 1 1 1 3 3 the runs lose 1, 0, 2 and 1 items, 4 in
  // all, and the later 1 stays. In the row that removes l.front(), the argument refers to an item
  // that is itself removed, yet the last 1 must still be matched against it.
  const Case cases[] = {
      {"remove from an empty list", {}, [](L& l) { return l.remove(1); }, 0, {}},
      {"remove none", {2, 4}, [](L& l) { return l.remove(1); }, 0, {2, 4}},
      {"remove several", {1, 2, 1, 1}, [](L& l) { return l.remove(1); }, 3, {2}},
      {"remove an item of the list itself",
       {1, 2, 1},
       [](L& l) { return l.remove(l.front()); },
       2,
       {2}},
      {"remove_if", {1, 2, 3, 4, 5}, [&](L& l) { return l.remove_if(odd); }, 3, {2, 4}},
      {"erase", {3, 3, 1}, [](L& l) { return Tallox::erase(l, 3); }, 2, {1}},
      {"erase_if", {1, 2, 3}, [&](L& l) { return Tallox::erase_if(l, odd); }, 2, {2}},
      {"unique of an empty list", {}, [](L& l) { return l.unique(); }, 0, {}},
      {"unique of one item", {1}, [](L& l) { return l.unique(); }, 0, {1}},
      {"unique", {1, 1, 2, 1, 1, 1, 3, 3}, [](L& l) { return l.unique(); }, 4, {1, 2, 1, 3}},
      // The predicate compares each item with the first of its run: 1 2 3
      // are one run by "within two of the first", and 4 starts the next.
      {"unique with a predicate",
       {1, 2, 3, 4, 9},
       [](L& l) { return l.unique([](int first, int next) { return next - first <= 2; }); },
       2,
       {1, 4, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    L list = TestFixture::Make(c.start);
    // The operation has to run here, before the tail check: that check pushes an item, which would
    // change the count.
    EXPECT_EQ(c.op(list), c.removed);
    EXPECT_TRUE(HoldsWithTail(list, c.after));
  }
  // The operands are unevaluated, so no list is made. The standard lists returned void from remove
  // and unique before C++20; these must give a size_type in every language mode.
  static_assert(std::is_same_v<decltype(std::declval<L&>().remove(0)), typename L::size_type>);
  static_assert(std::is_same_v<decltype(std::declval<L&>().unique()), typename L::size_type>);
  static_assert(
      std::is_same_v<decltype(Tallox::erase(std::declval<L&>(), 0)), typename L::size_type>);
}

TYPED_TEST(SequenceTest, ComparisonsAreLexicographic) {
  using L = typename TestFixture::L;
  struct Case {
    Ints a;
    Ints b;
  };
  // {1, 2} against {1, 2, 0} has a prefix come first, and {2} against {1, 9, 9} shows that the
  // first differing item decides and not the length. Unequal pairs differing in one item appear
  // both ways round, so less and greater are both seen.
  const Case cases[] = {{{}, {}},         {{1}, {}},           {{}, {1}},        {{1, 2}, {1, 3}},
                        {{1, 3}, {1, 2}}, {{1, 2}, {1, 2, 0}}, {{2}, {1, 9, 9}}, {{1, 2}, {1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.a) + " vs " + ::testing::PrintToString(c.b));
    // The lists are const, so the operators must accept const operands.
    const L a = TestFixture::Make(c.a);
    const L b = TestFixture::Make(c.b);
    // std::vector compares lexicographically, so its answer for the same items is the expected
    // one. Each operator is checked by itself, as an error in one need not show in the others.
    EXPECT_EQ(a == b, c.a == c.b);
    EXPECT_EQ(a != b, c.a != c.b);
    EXPECT_EQ(a < b, c.a < c.b);
    EXPECT_EQ(a <= b, c.a <= c.b);
    EXPECT_EQ(a > b, c.a > c.b);
    EXPECT_EQ(a >= b, c.a >= c.b);
#if defined(__cpp_lib_three_way_comparison) && __cpp_lib_three_way_comparison >= 201907L
    // The results are compared as ordering values, so less, equal and greater must each agree with
    // the vector's.
    EXPECT_EQ(a <=> b, c.a <=> c.b);
#endif
  }
}

// A value argument may be an item of the list itself, and a range may be
// the list's own items: each is read before anything it refers to changes.
// The items own heap storage, so a read of a destroyed one shows under ASan.
TYPED_TEST(SequenceTest, ArgumentsMayBeTheListsOwnItems) {
  using S = typename TypeParam::template List<std::string>;
  // Thirty characters are more than the common standard libraries store inside the string object,
  // which is what puts the text on the heap.
  const std::string a(30, 'a');
  const std::string b(30, 'b');
  struct Case {
    const char* name = nullptr;
    std::function<void(S&)> op;
    std::vector<std::string> after;
  };
  // Each row starts from {a, b}. Inserting the list's own range after the first item gives a, then
  // the copies a b, then the old b; a loop that read the range while linking the copies into it
  // would meet its own new items.
  const Case cases[] = {
      {"push_front(front())", [](S& l) { l.push_front(l.front()); }, {a, a, b}},
      {"push_back(front())", [](S& l) { l.push_back(l.front()); }, {a, b, a}},
      {"emplace_back(back())", [](S& l) { l.emplace_back(l.back()); }, {a, b, b}},
      {"insert_after(pos, front())",
       [](S& l) { l.insert_after(l.cbegin(), l.front()); },
       {a, a, b}},
      {"insert_after(pos, n, back())",
       [](S& l) { l.insert_after(l.cbefore_begin(), 2, l.back()); },
       {b, b, a, b}},
      {"insert_after(pos, own range)",
       [](S& l) { l.insert_after(l.cbegin(), l.cbegin(), l.cend()); },
       {a, a, b, b}},
      {"resize(n, front())", [](S& l) { l.resize(4, l.front()); }, {a, b, a, a}},
      {"assign(n, back())", [](S& l) { l.assign(3, l.back()); }, {b, b, b}},
      {"assign(own range)", [](S& l) { l.assign(std::next(l.cbegin()), l.cend()); }, {b}},
      {"remove(back())", [](S& l) { l.remove(l.back()); }, {a}},
      {"Tallox::erase(list, front())", [](S& l) { Tallox::erase(l, l.front()); }, {b}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new list for each row, because the operations overwrite or remove the very items they
    // refer to.
    S list{a, b};
    c.op(list);
    EXPECT_TRUE(Holds(list, c.after));
  }
}

// The constructors and assign forms the standard sequences have.
TYPED_TEST(SequenceTest, ConstructorsAndAssignMakeTheItemsAsked) {
  using L = typename TestFixture::L;
  const typename L::allocator_type alloc{};
  // Parentheses matter here: L{3} would be a list of the one item 3, not three items of value
  // zero.
  L three(3);
  EXPECT_TRUE(HoldsWithTail(three, {0, 0, 0}));
  L sized(2, alloc);
  EXPECT_TRUE(HoldsWithTail(sized, {0, 0}));
  // Both arguments are ints, which would also fit a constructor template taking two iterators of
  // one type. That template must drop out for types that are no iterators, so that this means
  // three sevens.
  L filled(3, 7);
  EXPECT_TRUE(HoldsWithTail(filled, {7, 7, 7}));
  L filled_with(2, 7, alloc);
  EXPECT_TRUE(HoldsWithTail(filled_with, {7, 7}));
  const Ints items = {4, 5, 6};
  L ranged(items.begin(), items.end());
  EXPECT_TRUE(HoldsWithTail(ranged, {4, 5, 6}));
  L ranged_with(items.begin(), items.end(), alloc);
  EXPECT_TRUE(HoldsWithTail(ranged_with, {4, 5, 6}));
  // A count of zero leaves an empty list, and the tail check then pushes its first item.
  L none(0, 7);
  EXPECT_TRUE(HoldsWithTail(none, {}));

  L list{1, 2};
  // Two ints again, so the count and value form must be chosen over the iterator form, here for
  // assign.
  list.assign(3, 9);
  EXPECT_TRUE(Holds(list, {9, 9, 9}));
  list.assign(items.begin(), items.end());
  EXPECT_TRUE(Holds(list, {4, 5, 6}));
  // Goes from three items down to one; the next assignment goes back up to three, so both
  // directions are covered.
  list.assign({8});
  EXPECT_TRUE(Holds(list, {8}));
  list = {1, 2, 3};
  EXPECT_TRUE(Holds(list, {1, 2, 3}));
  // A range of the list's own items.
  list.assign(std::next(list.cbegin()), list.cend());
  // The source range began at the second item, so the list had to read 2 and 3 before overwriting
  // or freeing their nodes.
  EXPECT_TRUE(HoldsWithTail(list, {2, 3}));
  // The list holds 2, 3 and the 99 from the tail check at this point, and all three must go.
  list.assign(0, 1);
  EXPECT_TRUE(HoldsWithTail(list, {}));
}

}  // namespace
