// SPDX-License-Identifier: BSL-1.0

// What the List operations that CursorList inherits do to its cursor:
// clear() resets it, called on the CursorList or through a List&; after
// pop_front, Reset makes the cursor usable again wherever it stood.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ListChecks.h"
#include "ListConfigurations.h"
#include "containers/IndexedList.h"

namespace {

using Tallox::CursorList;
using Tallox::IndexedList;
using Tallox::List;

struct Caller {
  const char* name = nullptr;
  std::function<void(CursorList<int>&)> clear;
  std::function<void(CursorList<int>&)> pop_front;
};

const Caller kCallers[] = {
    {"directly", [](CursorList<int>& list) { list.clear(); },
     [](CursorList<int>& list) { list.pop_front(); }},
    {"through a List&", [](CursorList<int>& list) { static_cast<List<int>&>(list).clear(); },
     [](CursorList<int>& list) { static_cast<List<int>&>(list).pop_front(); }},
};

// Wherever the cursor stood, after clear() it stands before the front: the
// list validates, Next finds nothing, Insert puts the item first.
TEST(CursorRuleTest, ClearResetsTheCursor) {
  for (const Caller& caller : kCallers) {
    for (int steps = 0; steps <= 3; ++steps) {
      SCOPED_TRACE(std::string(caller.name) + ", cursor after " + std::to_string(steps) + " steps");
      CursorList<int> list{1, 2, 3};
      list.Reset();
      for (int step = 0; step < steps; ++step) ASSERT_TRUE(list.Next());
      caller.clear(list);
      EXPECT_TRUE(list.validate());
      EXPECT_FALSE(list.Next());
      list.Insert(7);
      list.Insert(6);
      EXPECT_TRUE(Holds(list, {6, 7}));
      ASSERT_TRUE(list.Next());
      EXPECT_EQ(list.Get(), 6);
      list.Remove();
      EXPECT_TRUE(Holds(list, {6}));
    }
  }
}

TEST(CursorRuleTest, ClearResetsTheCursorOfAnIndexedList) {
  IndexedList<int> list{1, 2, 3};
  EXPECT_EQ(list[2], 3);  // the cursor on the last node
  static_cast<List<int>&>(list).clear();
  EXPECT_TRUE(list.validate());
  list.Insert(5);
  EXPECT_TRUE(Holds(list, {5}));
  EXPECT_EQ(list[0], 5);
}

// The documented rule for pop_front: call Reset before using the cursor
// again. Wherever the cursor stood, the first item among them, Reset then
// gives a cursor that walks the remaining items and inserts at the front.
TEST(CursorRuleTest, ResetAfterPopFrontGivesAWorkingCursor) {
  for (const Caller& caller : kCallers) {
    for (int steps = 0; steps <= 3; ++steps) {
      SCOPED_TRACE(std::string(caller.name) + ", cursor after " + std::to_string(steps) + " steps");
      CursorList<int> list{1, 2, 3};
      list.Reset();
      for (int step = 0; step < steps; ++step) ASSERT_TRUE(list.Next());
      caller.pop_front(list);
      list.Reset();
      EXPECT_TRUE(list.validate());
      std::vector<int> walked;
      while (list.Next()) walked.push_back(list.Get());
      EXPECT_EQ(walked, (std::vector<int>{2, 3}));
      list.Reset();
      list.Insert(0);
      EXPECT_TRUE(Holds(list, {0, 2, 3}));
    }
  }
}

}  // namespace

namespace {

using TalloxTest::ConfigurationNames;
using TalloxTest::CursorListConfigurations;

template <class C>
class CursorAfterOperationTest : public ::testing::Test {};

TYPED_TEST_SUITE(CursorAfterOperationTest, CursorListConfigurations, ConfigurationNames);

// Each operation, called on the list itself and through a List&, with the
// list's cursor on its second item and the other list's on its first. An
// operation that changes a list's chain resets that list's cursor, but for
// push_back and emplace_back, which leave it on its node, as the cursor's
// own Insert, Emplace and Remove do. Either way the cursor is never left on
// a node that is gone.
TYPED_TEST(CursorAfterOperationTest, EachOperationResetsTheCursorOrLeavesItOnItsNode) {
  using L = typename TypeParam::template List<int>;
  using Base = Tallox::List<int, typename L::allocator_type>;
  enum Effect { kResets, kStays, kUntouched };
  using Direct = std::function<void(L&, L&)>;
  using ThroughBase = std::function<void(Base&, Base&)>;
  struct Case {
    const char* name = nullptr;
    Effect on_list;
    Effect on_other;
    std::pair<Direct, ThroughBase> op;
  };
  // The same call on the lists themselves and through List&.
  auto both = [](auto f) { return std::make_pair(Direct(f), ThroughBase(f)); };
  const std::vector<int> two = {7, 8};
  const Case cases[] = {
      {"push_back", kStays, kUntouched, both([](auto& l, auto&) { l.push_back(9); })},
      {"emplace_back", kStays, kUntouched, both([](auto& l, auto&) { l.emplace_back(9); })},
      {"push_front", kResets, kUntouched, both([](auto& l, auto&) { l.push_front(9); })},
      {"emplace_front", kResets, kUntouched, both([](auto& l, auto&) { l.emplace_front(9); })},
      {"insert_after", kResets, kUntouched,
       both([](auto& l, auto&) { l.insert_after(std::next(l.cbegin(), 3), 9); })},
      {"insert_after n copies", kResets, kUntouched,
       both([](auto& l, auto&) { l.insert_after(l.cbegin(), 2, 9); })},
      {"insert_after a range", kResets, kUntouched,
       both([&two](auto& l, auto&) { l.insert_after(l.cbegin(), two.begin(), two.end()); })},
      {"insert_after an initializer list", kResets, kUntouched, both([](auto& l, auto&) {
         l.insert_after(l.cbegin(), {7, 8});
       })},
      {"emplace_after", kResets, kUntouched,
       both([](auto& l, auto&) { l.emplace_after(l.cbefore_begin(), 9); })},
      {"erase_after the cursor's node", kResets, kUntouched,
       both([](auto& l, auto&) { l.erase_after(l.cbegin()); })},
      {"erase_after elsewhere", kResets, kUntouched,
       both([](auto& l, auto&) { l.erase_after(std::next(l.cbegin(), 2)); })},
      {"erase_after a range", kResets, kUntouched,
       both([](auto& l, auto&) { l.erase_after(l.cbefore_begin(), l.cend()); })},
      {"resize smaller", kResets, kUntouched, both([](auto& l, auto&) { l.resize(1); })},
      {"clear", kResets, kUntouched, both([](auto& l, auto&) { l.clear(); })},
      {"assign", kResets, kUntouched, both([](auto& l, auto&) { l.assign(2, 9); })},
      {"assign a range", kResets, kUntouched,
       both([&two](auto& l, auto&) { l.assign(two.begin(), two.end()); })},
      {"operator= an initializer list", kResets, kUntouched, both([](auto& l, auto&) {
         l = {7, 8};
       })},
      {"sort", kResets, kUntouched, both([](auto& l, auto&) { l.sort(std::greater<>()); })},
      {"reverse", kResets, kUntouched, both([](auto& l, auto&) { l.reverse(); })},
      {"unique", kResets, kUntouched, both([](auto& l, auto&) { l.unique(); })},
      {"remove", kResets, kUntouched, both([](auto& l, auto&) { l.remove(4); })},
      {"remove_if", kResets, kUntouched,
       both([](auto& l, auto&) { l.remove_if([](int v) { return v == 1; }); })},
      {"erase", kResets, kUntouched, both([](auto& l, auto&) { Tallox::erase(l, 2); })},
      {"erase_if", kResets, kUntouched,
       both([](auto& l, auto&) { Tallox::erase_if(l, [](int v) { return v > 1; }); })},
      {"swap", kResets, kResets, both([](auto& l, auto& o) { l.swap(o); })},
      {"move assignment", kResets, kResets, both([](auto& l, auto& o) { l = std::move(o); })},
      {"merge", kResets, kResets, both([](auto& l, auto& o) { l.merge(o); })},
      {"splice_after a whole list", kResets, kResets,
       both([](auto& l, auto& o) { l.splice_after(l.cbegin(), o); })},
      {"splice_after one item", kResets, kResets,
       both([](auto& l, auto& o) { l.splice_after(l.cbegin(), o, o.cbefore_begin()); })},
      {"splice_after a range", kResets, kResets,
       both([](auto& l, auto& o) { l.splice_after(l.cbegin(), o, o.cbefore_begin(), o.cend()); })},
      {"splice_after one item away", kResets, kResets,
       both([](auto& l, auto& o) { o.splice_after(o.cbegin(), l, l.cbegin()); })},
      {"splice_after within the list", kResets, kUntouched, both([](auto& l, auto&) {
         l.splice_after(l.cbefore_begin(), l, std::next(l.cbegin(), 2));
       })},
  };
  for (const Case& c : cases) {
    for (bool through_base : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (through_base ? " through a List&" : ""));
      L list{1, 2, 2, 4};
      L other({3, 5}, list.get_allocator());  // one pool, where there are pools
      list.Reset();
      list.Next();
      list.Next();
      other.Reset();
      other.Next();
      const int* on_list = &list.Get();
      const int* on_other = &other.Get();
      if (through_base) {
        c.op.second(list, other);
      } else {
        c.op.first(list, other);
      }
      for (auto [side, effect, before] :
           {std::tuple<L*, Effect, const int*>{&list, c.on_list, on_list},
            std::tuple<L*, Effect, const int*>{&other, c.on_other, on_other}}) {
        EXPECT_TRUE(side->validate());
        if (effect == kResets) {
          // From a reset cursor, Next lands on the first item.
          if (side->empty()) {
            EXPECT_FALSE(side->Next());
          } else {
            ASSERT_TRUE(side->Next());
            EXPECT_EQ(&side->Get(), &side->front());
          }
        } else {
          EXPECT_EQ(&side->Get(), before);
        }
      }
    }
  }
}

// The cursor's own operations keep it on its node, and after Remove the
// item under it is still its own.
TYPED_TEST(CursorAfterOperationTest, TheCursorsOwnOperationsLeaveItOnItsNode) {
  using L = typename TypeParam::template List<int>;
  L list{1, 2, 3};
  list.Reset();
  list.Next();
  const int* standing = &list.Get();
  list.Insert(7);
  list.Insert(static_cast<const int&>(8));
  EXPECT_EQ(list.Emplace(9), 9);
  EXPECT_EQ(&list.Get(), standing);
  list.Remove();
  EXPECT_EQ(&list.Get(), standing);
  EXPECT_TRUE(Holds(list, {1, 8, 7, 2, 3}));
  ASSERT_TRUE(list.Next());
  EXPECT_EQ(list.Get(), 8);
}

}  // namespace
