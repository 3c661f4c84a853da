// SPDX-License-Identifier: BSL-1.0

// The lists in constant evaluation: each of these functions builds lists,
// drives the interface and checks what it sees, and a static_assert runs it
// at compile time. The same functions run again at run time, where a
// failure shows which check broke. Built as C++20 with GCC, with Clang and
// against libc++.
//
// GCC 12 reads no mutable member in constant evaluation, and the cursor is
// mutable (it moves on read-only lists too), so with GCC 12 the cursor's
// own operations and access by position are checked at run time only.
// Everything else, the cursor lists' construction, copies, assignment and
// list operations included, is checked at compile time with every compiler.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "containers/IndexedList.h"

#if TALLOX_CONSTANT_EVALUATION

// Whether the compiler reads a mutable member, such as the cursor, in
// constant evaluation (GCC 12 does not): the build finds out.
#ifndef TALLOX_TEST_CURSOR_IN_CONSTANT_EVALUATION
#error "the build defines TALLOX_TEST_CURSOR_IN_CONSTANT_EVALUATION"
#endif

namespace {

template <template <class, class> class ListTemplate, class T = int>
using ListOf = ListTemplate<T, std::allocator<T>>;

// The items and the bookkeeping of the chain (the base's validate(), which
// leaves the cursor alone).
template <class L, class T = typename L::value_type>
constexpr bool Holds(const L& list, std::initializer_list<T> expected) {
  const Tallox::List<T, typename L::allocator_type>& chain = list;
  if (!chain.validate() || list.size() != expected.size()) return false;
  auto item = list.begin();
  for (const auto& want : expected) {
    if (!(*item == want)) return false;
    ++item;
  }
  return item == list.end();
}

// Construction, the ways of adding and removing items, and assignment.
template <template <class, class> class ListTemplate>
constexpr bool MakeFillAndEmpty() {
  using L = ListOf<ListTemplate>;
  L list;
  list.push_back(2);
  list.push_front(1);
  list.emplace_back(4);
  list.insert_after(std::next(list.begin()), 3);
  list.emplace_after(list.before_begin(), 0);
  list.emplace_front(-1);
  if (!Holds(list, {-1, 0, 1, 2, 3, 4}) || list.front() != -1 || list.back() != 4) return false;
  list.pop_front();
  list.erase_after(list.begin());
  list.erase_after(list.before_begin(), std::next(list.begin(), 2));
  if (!Holds(list, {3, 4})) return false;
  list.insert_after(list.cbefore_begin(), 2, 7);
  list.insert_after(list.cbegin(), {8, 9});
  const int more[] = {5, 6};
  list.insert_after(std::next(list.cbegin(), 5), std::begin(more), std::end(more));
  if (!Holds(list, {7, 8, 9, 7, 3, 4, 5, 6})) return false;
  list.resize(3);
  list.resize(5, 1);
  list.resize(6);
  if (!Holds(list, {7, 8, 9, 1, 1, 0})) return false;
  list.assign(2, 5);
  if (!Holds(list, {5, 5})) return false;
  list.assign({1, 2, 3});
  list.assign(std::begin(more), std::end(more));
  if (!Holds(list, {5, 6})) return false;
  list = {4, 5, 6};
  list.clear();
  if (!list.empty() || list.max_size() == 0) return false;

  const L filled(3, 9);
  const L counted(2);
  const L ranged(std::begin(more), std::end(more));
  const L braced{1, 2};
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is tested
  const L copied(braced);
  const L copied_with(braced, braced.get_allocator());
  L moved(L{3, 4});
  L moved_with(std::move(moved), std::allocator<int>());
  L assigned;
  assigned = std::move(moved_with);
  // Moved from, the lists are empty and usable.
  return Holds(filled, {9, 9, 9}) && Holds(counted, {0, 0}) && Holds(ranged, {5, 6}) &&
         Holds(copied, {1, 2}) && Holds(copied_with, {1, 2}) &&
         Holds(moved, {}) &&       // NOLINT(bugprone-use-after-move)
         Holds(moved_with, {}) &&  // NOLINT(bugprone-use-after-move)
         Holds(assigned, {3, 4});
}

// The list operations, which relink nodes.
template <template <class, class> class ListTemplate>
constexpr bool RelinkSortAndCompare() {
  using L = ListOf<ListTemplate>;
  L a{5, 1, 4};
  L b{3, 2};
  a.splice_after(a.cbefore_begin(), b);
  if (!Holds(a, {3, 2, 5, 1, 4}) || !b.empty()) return false;
  b.splice_after(b.cbefore_begin(), a, a.cbegin());
  b.splice_after(b.cbegin(), a, a.cbegin(), std::next(a.cbegin(), 3));
  if (!Holds(a, {3, 4}) || !Holds(b, {2, 5, 1})) return false;
  a.sort();
  b.sort(std::greater<>());
  if (!Holds(a, {3, 4}) || !Holds(b, {5, 2, 1})) return false;
  b.reverse();
  a.merge(b);
  if (!Holds(a, {1, 2, 3, 4, 5}) || !b.empty()) return false;
  L c{9, 9, 8, 8, 8, 7, 6, 6};
  if (c.unique() != 4 || !Holds(c, {9, 8, 7, 6})) return false;
  if (c.remove(8) != 1 || c.remove_if([](int v) { return v > 8; }) != 1) return false;
  if (Tallox::erase(c, 7) != 1 || Tallox::erase_if(c, [](int) { return false; }) != 0) return false;
  c.swap(a);
  swap(a, c);  // and back
  L big(200, 0);
  int key = 7;
  for (int& item : big) item = key = (key * 37 + 11) % 101;
  big.sort();
  for (auto i = big.begin(), j = std::next(i); j != big.end(); ++i, ++j) {
    if (*j < *i) return false;
  }
  const L same{6};
  return Holds(a, {1, 2, 3, 4, 5}) && Holds(c, {6}) && c == same && c != a && a < c &&
         std::is_lt(a <=> c) && c >= same;
}

// The cursor, assignment between cursor lists, and access by position.
template <template <class, class> class ListTemplate>
constexpr bool WalkTheCursor() {
  using L = ListOf<ListTemplate>;
  L list{1, 2, 4};
  list.Reset();
  list.Next();
  list.Next();
  list.Insert(3);
  list.Emplace(5);
  list.Remove();
  int sum = 0;
  list.Reset();
  while (list.Next()) sum += list.Get();
  if (sum != 10 || !Holds(list, {1, 2, 3, 4})) return false;
  list.Reset();
  list.Next();
  list.Get() = 10;
  const L copy(list);
  L target{7, 7, 7, 7, 7};
  target = copy;
  const L& self = target;
  target = self;  // assigning a list to itself changes nothing
  if (!Holds(target, {10, 2, 3, 4})) return false;
  if constexpr (std::is_base_of_v<Tallox::IndexedList<int, std::allocator<int>>, L>) {
    target[3] = copy[1] * 20;
    if (target[3] != 40 || target[0] != 10) return false;
  }
  return true;
}

// Items that count their destructions: every item made in constant
// evaluation is destroyed exactly once, through the virtual destructor too.
struct Counted {
  constexpr Counted(int value, int* destroyed) : value(value), destroyed(destroyed) {}
  constexpr Counted(const Counted&) = default;
  constexpr Counted& operator=(const Counted&) = default;
  constexpr ~Counted() { ++*destroyed; }
  friend constexpr bool operator==(const Counted& a, const Counted& b) {
    return a.value == b.value;
  }
  int value;
  int* destroyed;
};

template <template <class, class> class ListTemplate>
constexpr int DestroyEveryItemOnce() {
  using L = ListOf<ListTemplate, Counted>;
  int destroyed = 0;
  {
    L list;
    for (int i = 0; i < 5; ++i) list.emplace_back(i, &destroyed);
    list.pop_front();
    L copy(list);
    copy.remove(Counted(2, &destroyed));
  }
  auto* derived = new L();
  Tallox::List<Counted, std::allocator<Counted>>* base = derived;
  base->emplace_back(1, &destroyed);
  delete base;
  // 1 popped, 1 removed and the argument of remove, then the 3 left in
  // the copy and the 4 in the list; then the item destroyed through the
  // base.
  return destroyed;
}

template <template <class, class> class ListTemplate>
constexpr bool EveryOperation() {
  return MakeFillAndEmpty<ListTemplate>() && RelinkSortAndCompare<ListTemplate>() &&
         DestroyEveryItemOnce<ListTemplate>() == 11;
}

static_assert(EveryOperation<Tallox::List>());
static_assert(EveryOperation<Tallox::CursorList>());
static_assert(EveryOperation<Tallox::IndexedList>());
#if TALLOX_TEST_CURSOR_IN_CONSTANT_EVALUATION
static_assert(WalkTheCursor<Tallox::CursorList>());
static_assert(WalkTheCursor<Tallox::IndexedList>());
#endif

TEST(ConstantEvaluationTest, TheSameChecksPassAtRunTime) {
  EXPECT_TRUE(MakeFillAndEmpty<Tallox::IndexedList>());
  EXPECT_TRUE(RelinkSortAndCompare<Tallox::IndexedList>());
  EXPECT_TRUE(WalkTheCursor<Tallox::IndexedList>());
  EXPECT_EQ(DestroyEveryItemOnce<Tallox::IndexedList>(), 11);
}

}  // namespace

#endif
