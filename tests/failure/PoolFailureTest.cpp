// SPDX-License-Identifier: BSL-1.0

// Every allocating operation of the pooled lists with the pool's upstream
// allocator failing its n-th allocation, for n = 1, 2, ... until the
// operation completes.
//
// A pool asks its upstream only for a new block, so whether an operation
// meets a failure point depends on where the pool's blocks end. Each
// operation therefore starts from lists of several lengths, chosen so that
// the operation's first node is the last slot of a block, the first of a new
// one, or one inside a block. At each failure point the operation must throw
// std::bad_alloc with its stated guarantee, and once the lists and their
// pools are gone every block must be back upstream.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FailurePoints.h"
#include "containers/PoolAllocator.h"

namespace {

using TalloxTest::Appended;
using TalloxTest::CursorWalk;
using TalloxTest::ForEachFailurePoint;
using TalloxTest::home_ledger;
using TalloxTest::LedgerAllocator;
using TalloxTest::Picture;
using TalloxTest::PictureOf;
using TalloxTest::ValuesOf;
using Values = std::vector<int>;

// Lists of int over pools whose upstream is a LedgerAllocator: the ledger's
// countdown fails the n-th block any pool asks for.
struct PoolUpstreamFails {
  using Item = int;
  using Upstream = LedgerAllocator<int, false>;
  using Allocator = Tallox::PoolAllocator<int, Upstream>;
  using Failure = std::bad_alloc;
  static Item Make(int value) { return value; }
  static int Value(const Item& item) { return item; }
  static TalloxTest::FailureCountdown& Countdown() { return TalloxTest::LedgerFailure(); }
  static Allocator Home() { return Allocator(Upstream(home_ledger)); }
};
using C = PoolUpstreamFails;
using L = Tallox::IndexedList<int, C::Allocator>;

// With the ledger's 8 bytes in the pool's state, the first block holds no
// int node, and the next ones 3, 7, 15 and 31: these lengths put an
// operation's first node at the start of a block, at its end, and inside.
const std::initializer_list<std::size_t> kLengths = {0, 1, 2, 3, 4, 9, 10, 11, 24, 25};

Values Iota(std::size_t n) {
  Values values;
  for (std::size_t i = 0; i < n; ++i) values.push_back(static_cast<int>(i) + 1);
  return values;
}

L Build(const Values& values) {
  L list(C::Home());
  for (int value : values) list.push_back(value);
  return list;
}

// An operation that adds items with the strong guarantee, and what a list
// of `start` holds after it succeeds.
struct Strong {
  const char* name = nullptr;
  std::function<void(L&)> op;
  std::function<Values(const Values&)> after;
};

Values WithFront(Values values, std::initializer_list<int> front) {
  values.insert(values.begin(), front);
  return values;
}

// The cursor stands on the first item, if there is one.
Values AfterTheCursor(const Values& values) {
  Values after = values;
  after.insert(after.begin() + (values.empty() ? 0 : 1), 4);
  return after;
}

TEST(PoolFailureTest, AFailedAdditionLeavesTheListAsItWas) {
  const std::vector<int> seven = {7, 8};
  const Strong cases[] = {
      {"push_back", [](L& l) { l.push_back(4); }, [](const Values& v) { return Appended(v, 4); }},
      {"emplace_back", [](L& l) { l.emplace_back(4); },
       [](const Values& v) { return Appended(v, 4); }},
      {"push_front", [](L& l) { l.push_front(4); },
       [](const Values& v) { return WithFront(v, {4}); }},
      {"emplace_front", [](L& l) { l.emplace_front(4); },
       [](const Values& v) { return WithFront(v, {4}); }},
      {"insert_after", [](L& l) { l.insert_after(l.cbefore_begin(), 4); },
       [](const Values& v) { return WithFront(v, {4}); }},
      {"emplace_after", [](L& l) { l.emplace_after(l.cbefore_begin(), 4); },
       [](const Values& v) { return WithFront(v, {4}); }},
      {"Insert at the cursor", [](L& l) { l.Insert(4); }, AfterTheCursor},
      {"Emplace at the cursor", [](L& l) { l.Emplace(4); }, AfterTheCursor},
      {"insert_after n copies", [](L& l) { l.insert_after(l.cbefore_begin(), 5, 4); },
       [](const Values& v) {
         return WithFront(v, {4, 4, 4, 4, 4});
       }},
      {"insert_after a range",
       [&seven](L& l) { l.insert_after(l.cbefore_begin(), seven.begin(), seven.end()); },
       [](const Values& v) {
         return WithFront(v, {7, 8});
       }},
      {"insert_after an initializer list",
       [](L& l) {
         l.insert_after(l.cbefore_begin(), {7, 8, 9});
       },
       [](const Values& v) {
         return WithFront(v, {7, 8, 9});
       }},
      {"resize larger", [](L& l) { l.resize(l.size() + 3); },
       [](const Values& v) { return Appended(Appended(Appended(v, 0), 0), 0); }},
      {"assign n copies", [](L& l) { l.assign(3, 4); },
       [](const Values&) {
         return Values{4, 4, 4};
       }},
      {"assign a range", [&seven](L& l) { l.assign(seven.begin(), seven.end()); },
       [](const Values&) {
         return Values{7, 8};
       }},
      {"operator= an initializer list",
       [](L& l) {
         l = {7, 8, 9};
       },
       [](const Values&) {
         return Values{7, 8, 9};
       }},
  };
  for (const Strong& c : cases) {
    SCOPED_TRACE(c.name);
    long points = 0;
    for (std::size_t length : kLengths) {
      SCOPED_TRACE("a list of " + std::to_string(length));
      const Values start = Iota(length);
      points += ForEachFailurePoint<C>([&](auto& fail) {
        L list = Build(start);
        list.Reset();
        list.Next();
        const Picture before = PictureOf<C>(list);
        if (fail([&] { c.op(list); })) {
          EXPECT_EQ(PictureOf<C>(list), before);
          TalloxTest::ExpectCursorAfter(list, before, 1);
        } else {
          EXPECT_EQ(ValuesOf<C>(list), c.after(start));
        }
        EXPECT_TRUE(list.validate());
        list.push_back(5);  // the pool still works
        EXPECT_EQ(CursorWalk<C>(list), ValuesOf<C>(list));
      });
    }
    EXPECT_GT(points, 0) << "no length made the operation ask for a block";
  }
  EXPECT_EQ(home_ledger.live, 0);
}

// A list made from nothing, from items or from another list: a failure at
// any block, the new pool's own first block included, leaves no list and
// takes nothing from a source list.
TEST(PoolFailureTest, AFailedConstructionLeavesNothingBehind) {
  const std::vector<int> items = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  struct Case {
    const char* name = nullptr;
    std::function<void(std::optional<L>&, L& source)> make;
    std::function<Values(const Values& source)> made;
  };
  const Case cases[] = {
      {"L(alloc)", [](auto& made, L&) { made.emplace(C::Home()); },
       [](const Values&) { return Values{}; }},
      {"L(n, alloc)", [](auto& made, L&) { made.emplace(9, C::Home()); },
       [](const Values&) { return Values(9, 0); }},
      {"L(n, value, alloc)", [](auto& made, L&) { made.emplace(9, 4, C::Home()); },
       [](const Values&) { return Values(9, 4); }},
      {"L(first, last, alloc)",
       [&items](auto& made, L&) { made.emplace(items.begin(), items.end(), C::Home()); },
       [&items](const Values&) { return Values(items.begin(), items.end()); }},
      {"L(ilist, alloc)",
       [](auto& made, L&) {
         made.emplace(std::initializer_list<int>{1, 2}, C::Home());
       },
       [](const Values&) {
         return Values{1, 2};
       }},
      {"a copy: a pool of its own", [](auto& made, L& source) { made.emplace(source); },
       [](const Values& source) { return source; }},
      {"a copy into the source's pool",
       [](auto& made, L& source) { made.emplace(source, source.get_allocator()); },
       [](const Values& source) { return source; }},
      {"a move into another pool",
       [](auto& made, L& source) { made.emplace(std::move(source), C::Home()); },
       [](const Values& source) { return source; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    long points = 0;
    for (std::size_t length : kLengths) {
      SCOPED_TRACE("a source of " + std::to_string(length));
      const Values start = Iota(length);
      points += ForEachFailurePoint<C>([&](auto& fail) {
        L source = Build(start);
        source.Reset();
        source.Next();
        const Picture before = PictureOf<C>(source);
        std::optional<L> made;
        const bool failed = fail([&] { c.make(made, source); });
        EXPECT_EQ(made.has_value(), !failed);
        if (made) {
          EXPECT_EQ(ValuesOf<C>(*made), c.made(start));
          EXPECT_TRUE(made->validate());
          made->push_back(5);
        } else {
          // A failed move has moved some items: the source keeps its nodes
          // all the same, each item moved or not.
          EXPECT_EQ(PictureOf<C>(source).nodes, before.nodes);
        }
        EXPECT_TRUE(source.validate());
      });
    }
    EXPECT_GT(points, 0);
  }
  EXPECT_EQ(home_ledger.live, 0);
}

// Copy assignment copies into the target's own pool; a failure leaves the
// target with the items copied so far, in order, and the source untouched.
TEST(PoolFailureTest, AFailedCopyAssignmentKeepsTheItemsCopiedSoFar) {
  long points = 0;
  for (std::size_t target_length : {0, 2, 8}) {
    for (std::size_t length : kLengths) {
      SCOPED_TRACE(std::to_string(target_length) + " = " + std::to_string(length));
      const Values start = Iota(length);
      points += ForEachFailurePoint<C>([&](auto& fail) {
        L target = Build(Values(target_length, 9));
        const L source = Build(start);
        const Picture before = PictureOf<C>(source);
        if (fail([&] { target = source; })) {
          const Values got = ValuesOf<C>(target);
          ASSERT_LT(got.size(), start.size());
          EXPECT_EQ(got, Values(start.begin(), start.begin() + static_cast<long>(got.size())));
        } else {
          EXPECT_EQ(ValuesOf<C>(target), start);
        }
        EXPECT_TRUE(target.validate());
        EXPECT_EQ(PictureOf<C>(source), before);
        EXPECT_FALSE(target.get_allocator() == source.get_allocator());
      });
    }
  }
  EXPECT_GT(points, 0);
  EXPECT_EQ(home_ledger.live, 0);
}

}  // namespace
