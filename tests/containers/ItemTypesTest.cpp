// SPDX-License-Identifier: BSL-1.0

// Item types beyond the plain copyable value, on every list with
// std::allocator, with an allocator whose pointer is a class, and with nodes
// from a pool:
// - items that can only be moved, through every operation that needs no
//   copy;
// - over-aligned items, which every node keeps on their alignment;
// - a list of an incomplete type as a member of that type (a tree whose
//   nodes hold lists of their children);
// - items whose namespace brings a deleted operator& into lookup, and which
//   delete their own, so any `&item` or `&list` the lists write breaks the
//   build.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

#include "ListChecks.h"
#include "ListConfigurations.h"
#include "containers/IndexedList.h"

namespace Hijack {

// Compares and copies like an int; taking its address with & does not
// compile, and neither does taking the address of anything whose
// associated namespaces include this one, a list of Spiky among them.
struct Spiky {
  int value = 0;
  Spiky() = default;
  explicit Spiky(int value) : value(value) {}
  Spiky* operator&() = delete;
  const Spiky* operator&() const = delete;
  friend bool operator==(const Spiky& a, const Spiky& b) { return a.value == b.value; }
  friend bool operator<(const Spiky& a, const Spiky& b) { return a.value < b.value; }
};

template <class T>
void operator&(const T&) = delete;

}  // namespace Hijack

namespace {

using TalloxTest::ConfigurationNames;
using TalloxTest::kHasCursor;
using TalloxTest::kHasIndex;
using TalloxTest::ListConfigurations;

template <class C>
class ItemTypesTest : public ::testing::Test {};

TYPED_TEST_SUITE(ItemTypesTest, ListConfigurations, ConfigurationNames);

template <class L>
std::vector<int> ValuesOf(const L& list) {
  std::vector<int> values;
  for (const auto& item : list) values.push_back(item ? *item : -1);
  return values;
}

// Four times the alignment of anything the heap gives without being asked.
struct alignas(64) Wide {
  int value = 0;
  Wide() = default;
  explicit Wide(int value) : value(value) {}
  friend bool operator==(const Wide& a, const Wide& b) { return a.value == b.value; }
};

// Every node of an over-aligned item, made, copied or reused after erasure,
// puts its item on the item's alignment.
TYPED_TEST(ItemTypesTest, OverAlignedItemsKeepTheirAlignment) {
  using L = typename TypeParam::template List<Wide>;
  auto misaligned = [](const L& list) {
    return std::count_if(list.begin(), list.end(), [](const Wide& item) {
      return reinterpret_cast<std::uintptr_t>(std::addressof(item)) % alignof(Wide) != 0;
    });
  };
  L list;
  for (int i = 0; i < 40; ++i) {
    list.push_back(Wide(i));
    list.emplace_front(-i);
  }
  list.erase_after(list.cbegin(), std::next(list.cbegin(), 30));
  list.resize(70);
  list.insert_after(list.cbefore_begin(), 5, Wide(7));
  const L copy(list);
  EXPECT_EQ(misaligned(list), 0);
  EXPECT_EQ(misaligned(copy), 0);
  EXPECT_EQ(list.size(), 75u);
  EXPECT_TRUE(list == copy);
  EXPECT_EQ(list.front().value, 7);
  EXPECT_EQ(std::next(list.begin(), 5)->value, -39);
  EXPECT_EQ(list.back().value, 0);
}

TYPED_TEST(ItemTypesTest, ItemsThatCanOnlyBeMovedGoThroughEveryOperationThatNeedsNoCopy) {
  using Box = std::unique_ptr<int>;
  using L = typename TypeParam::template List<Box>;
  auto box = [](int value) { return std::make_unique<int>(value); };
  auto less = [](const Box& a, const Box& b) { return *a < *b; };

  L list;
  list.push_back(box(3));
  list.emplace_back(new int(4));
  list.push_front(box(2));
  list.emplace_front(new int(1));
  list.insert_after(list.cbegin(), box(9));
  list.emplace_after(list.cbefore_begin(), new int(0));
  EXPECT_EQ(ValuesOf(list), (std::vector<int>{0, 1, 9, 2, 3, 4}));
  list.erase_after(std::next(list.cbegin()));
  list.pop_front();
  EXPECT_EQ(ValuesOf(list), (std::vector<int>{1, 2, 3, 4}));

  std::vector<Box> more;
  more.push_back(box(6));
  more.push_back(box(5));
  list.insert_after(list.cbefore_begin(), std::make_move_iterator(more.begin()),
                    std::make_move_iterator(more.end()));
  EXPECT_EQ(ValuesOf(list), (std::vector<int>{6, 5, 1, 2, 3, 4}));

  list.sort(less);
  list.reverse();
  EXPECT_EQ(ValuesOf(list), (std::vector<int>{6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(list.remove_if([](const Box& b) { return *b % 2 == 0; }), 3u);
  EXPECT_EQ(Tallox::erase_if(list, [](const Box& b) { return *b == 5; }), 1u);
  EXPECT_EQ(list.unique([](const Box& a, const Box& b) { return *a == *b; }), 0u);
  EXPECT_EQ(list.remove(nullptr), 0u);
  EXPECT_EQ(ValuesOf(list), (std::vector<int>{3, 1}));

  L other(2, list.get_allocator());  // value-initialized: null; one pool with `list`
  other.resize(3);
  EXPECT_EQ(ValuesOf(other), (std::vector<int>{-1, -1, -1}));
  other.resize(0);
  other.push_back(box(7));
  other.push_back(box(8));
  list.sort(less);
  list.merge(other, less);
  EXPECT_EQ(ValuesOf(list), (std::vector<int>{1, 3, 7, 8}));
  other.splice_after(other.cbefore_begin(), list, list.cbegin());
  other.splice_after(other.cbegin(), list, list.cbegin(), list.cend());
  other.splice_after(other.cbefore_begin(), std::move(list));
  EXPECT_EQ(ValuesOf(other), (std::vector<int>{1, 3, 7, 8}));
  EXPECT_FALSE(other == list);  // NOLINT(bugprone-use-after-move): a splice empties it

  L moved(std::move(other));
  list = std::move(moved);
  swap(list, other);
  other.swap(list);
  EXPECT_EQ(ValuesOf(list), (std::vector<int>{1, 3, 7, 8}));
  L assigned;
  assigned.assign(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
  EXPECT_EQ(ValuesOf(list), (std::vector<int>{-1, -1, -1, -1}));  // moved from
  L constructed(std::make_move_iterator(assigned.begin()), std::make_move_iterator(assigned.end()));
  EXPECT_EQ(ValuesOf(constructed), (std::vector<int>{1, 3, 7, 8}));

  if constexpr (kHasCursor<L>) {
    constructed.Reset();
    constructed.Insert(box(0));
    constructed.Emplace(new int(-5));
    ASSERT_TRUE(constructed.Next());
    EXPECT_EQ(*constructed.Get(), -5);
    constructed.Remove();
    EXPECT_EQ(ValuesOf(constructed), (std::vector<int>{-5, 1, 3, 7, 8}));
  }
  if constexpr (kHasIndex<L>) {
    EXPECT_EQ(*constructed[4], 8);
  }
  constructed.clear();
  EXPECT_TRUE(constructed.validate());
  EXPECT_TRUE(list.validate());
}

// A tree: each node holds a list of its children, a list of the very type
// being defined, and iterators into it, while the node is still
// incomplete. (Instantiating Tree<ListOf> instantiates the list's class there
// too.)
template <template <class> class ListOf>
struct Tree {
  int value = 0;
  ListOf<Tree> children;
  typename ListOf<Tree>::iterator last_visited;
  typename ListOf<Tree>::const_iterator first_seen;

  int Sum() const {
    int sum = value;
    for (const Tree& child : children) sum += child.Sum();
    return sum;
  }
};

// The same as a plain class, as users write it.
struct Folder {
  std::uint32_t files = 0;
  Tallox::CursorList<Folder> subfolders;
  Tallox::CursorList<Folder>::iterator newest;
  Tallox::CursorList<Folder>::const_iterator oldest;
};

TYPED_TEST(ItemTypesTest, AListOfAnIncompleteTypeCanBeAMemberOfThatType) {
  using Node = Tree<TypeParam::template List>;
  Node root;
  root.value = 1;
  for (int i = 2; i <= 4; ++i) {
    Node& child = root.children.emplace_back();
    child.value = i;
    child.children.emplace_front().value = 10 * i;
  }
  EXPECT_EQ(root.Sum(), 1 + 2 + 3 + 4 + 20 + 30 + 40);
  EXPECT_EQ(root.children.size(), 3u);
  Node copy = root;
  root.children.front().children.clear();
  EXPECT_EQ(copy.Sum(), 100);
  EXPECT_EQ(root.Sum(), 80);
  Node moved = std::move(copy);
  EXPECT_EQ(moved.Sum(), 100);
  moved.children.reverse();
  EXPECT_EQ(moved.children.front().value, 4);
  EXPECT_TRUE(moved.children.validate());
  moved.last_visited = moved.children.begin();
  moved.first_seen = std::next(moved.last_visited);
  EXPECT_EQ(moved.last_visited->Sum() + moved.first_seen->Sum(), 40 + 4 + 30 + 3);
}

TEST(ItemTypesTest, APlainClassCanHoldAListOfItselfAndItsIterators) {
  Folder root;
  root.newest = root.subfolders.insert_after(root.subfolders.before_begin(), Folder{});
  root.newest->files = 2;
  root.newest->subfolders.emplace_front().files = 5;
  root.oldest = root.subfolders.cbegin();
  root.subfolders.push_back(root.subfolders.front());
  EXPECT_EQ(root.subfolders.size(), 2u);
  EXPECT_EQ(root.oldest->files + root.subfolders.back().subfolders.front().files, 7u);
  root.subfolders.Reset();
  ASSERT_TRUE(root.subfolders.Next());
  root.subfolders.Remove();
  EXPECT_TRUE(root.subfolders.validate());
  EXPECT_EQ(root.subfolders.size(), 1u);
}

TYPED_TEST(ItemTypesTest, ItemsThatHijackTheAddressOperatorWork) {
  using Hijack::Spiky;
  using L = typename TypeParam::template List<Spiky>;
  auto values = [](const L& list) {
    std::vector<int> out;
    for (const Spiky& item : list) out.push_back(item.value);
    return out;
  };
  L list;
  for (int i : {3, 1, 2}) list.push_back(Spiky(i));
  list.emplace_front(0);
  list.insert_after(list.cbegin(), Spiky(5));
  list.sort();
  EXPECT_EQ(values(list), (std::vector<int>{0, 1, 2, 3, 5}));
  L other(list, list.get_allocator());  // one pool with `list`, which it merges into
  other.remove(Spiky(5));
  other.remove(other.front());  // an item of the list itself
  list.unique();
  list.merge(list);
  list.merge(other);
  list.splice_after(list.cbefore_begin(), list, list.cbegin());
  list.splice_after(list.cbefore_begin(), other);
  list.reverse();
  EXPECT_TRUE(list == list);
  EXPECT_FALSE(list < list);
  EXPECT_EQ(values(list), (std::vector<int>{5, 3, 3, 2, 2, 1, 0, 1}));
  list.assign(2, Spiky(4));
  list = {Spiky(6), Spiky(7)};
  L moved(std::move(other));
  moved = std::move(list);
  list.swap(moved);  // NOLINT(bugprone-use-after-move): a moved-from list is empty
  swap(list, moved);
  if constexpr (kHasCursor<L>) {
    L copy(moved);
    copy = moved;
    const L& alias = copy;
    copy = alias;  // self-assignment compares addresses
    L& same = copy;
    copy = std::move(same);
    copy.Reset();
    copy.Insert(Spiky(8));
    copy.Emplace(9);
    ASSERT_TRUE(copy.Next());
    EXPECT_EQ(copy.Get().value, 9);
    copy.Remove();
    EXPECT_EQ(values(copy), (std::vector<int>{9, 6, 7}));
    if constexpr (kHasIndex<L>) {
      EXPECT_EQ(copy[2].value, 7);
    }
  }
  EXPECT_EQ(values(moved), (std::vector<int>{6, 7}));
  EXPECT_TRUE(moved.validate());
}

}  // namespace
