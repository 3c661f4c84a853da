// What the List operations that CursorList inherits do to its cursor:
// clear() resets it, called on the CursorList or through a List&; after
// pop_front, Reset makes the cursor usable again wherever it stood.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ListChecks.h"
#include "containers/IndexedList.h"

namespace {

using Tallox::CursorList;
using Tallox::IndexedList;
using Tallox::List;

struct Caller {
  const char* name;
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
