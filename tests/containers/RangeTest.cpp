// SPDX-License-Identifier: BSL-1.0

// The range members of the three lists: construction with from_range,
// assign_range, prepend_range, append_range and insert_range_after.
//
// Each is run with every kind of range a list must take: a vector (sized,
// random access), an rvalue vector, a std::list (sized through size(), its
// iterators bidirectional), a view of prvalues, a forward view with a
// sentinel of another type and no size, a sized sentinel of another type
// over forward iterators, and single-pass ranges with move-only iterators,
// sized and not. Then: move-only items from a range of rvalues, ranges that
// are refused at overload resolution, items made straight from *it, the
// limit, the cursor rule and class template argument deduction.
//
// Where the toolchain gives the lists no range members, this file checks
// only that they have none.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "containers/IndexedList.h"

#if TALLOX_RANGE_MEMBERS

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "FancyAllocator.h"
#include "LimitChecks.h"
#include "ListChecks.h"
#include "ListConfigurations.h"
#include "TestRanges.h"

namespace {

using Tallox::from_range;
using Tallox::from_range_t;
using TalloxTest::ConfigurationNames;
using TalloxTest::CursorListConfigurations;
using TalloxTest::ExpectCursorAfter;
using TalloxTest::Filled;
using TalloxTest::kHasCursor;
using TalloxTest::Ledger;
using TalloxTest::Limited;
using TalloxTest::LimitedLists;
using TalloxTest::ListConfigurations;
using TalloxTest::Moved;
using TalloxTest::PassCounts;
using TalloxTest::SinglePassRange;
using TalloxTest::State;
using TalloxTest::StateOf;
using Ints = std::vector<int>;

// ----- The kinds of range -----

// Calls use(range) with each kind of range over a copy of `items`, under a
// trace that names it. A single-pass range must have been begun at most
// once, and a sized one asked its size before it was begun; when `use`
// takes every item, the range must have been begun, and each item read
// once and stepped over once.
enum class Taken { kEvery, kSome };

template <class Use>
void ForEachKindOfRange(const Ints& items, Use use, Taken taken = Taken::kEvery) {
  const bool every = taken == Taken::kEvery;
  Ints source = items;
  const auto n = static_cast<std::ptrdiff_t>(items.size());
  {
    SCOPED_TRACE("a vector");
    use(source);
  }
  {
    SCOPED_TRACE("an rvalue vector");
    use(Ints(items));
  }
  {
    SCOPED_TRACE("a std::list");
    std::list<int> list(items.begin(), items.end());
    use(list);
  }
  {
    SCOPED_TRACE("a view of prvalues");
    use(std::views::iota(std::size_t{0}, items.size()) |
        std::views::transform([&items](std::size_t i) { return items[i]; }));
  }
  {
    SCOPED_TRACE("take_while: forward, no size, a sentinel of another type");
    use(source | std::views::take_while([](int) { return true; }));
  }
  {
    SCOPED_TRACE("counted over a std::list: a sized sentinel of another type");
    std::list<int> list(items.begin(), items.end());
    use(std::ranges::subrange(std::counted_iterator(list.begin(), n), std::default_sentinel));
  }
  {
    SCOPED_TRACE("single pass, move-only iterators, no size");
    PassCounts counts;
    use(SinglePassRange<int>(source, counts));
    EXPECT_LE(counts.begins, 1);
    if (every) {
      EXPECT_EQ(counts.begins, 1);
      EXPECT_EQ(counts.reads, items.size());
      EXPECT_EQ(counts.steps, items.size());
    }
  }
  {
    SCOPED_TRACE("single pass, sized");
    PassCounts counts;
    SinglePassRange<int, const int&, true> range(source, counts);
    use(range);
    EXPECT_LE(counts.begins, 1);
    EXPECT_FALSE(counts.sized_after_begin);
    if (every) {
      EXPECT_EQ(counts.begins, 1);
      EXPECT_EQ(counts.reads, items.size());
      EXPECT_EQ(counts.steps, items.size());
    }
  }
}

template <class C>
class RangeTest : public ::testing::Test {
 protected:
  using L = typename C::template List<int>;

  static L Make(const Ints& items) {
    L list;
    for (int item : items) list.push_back(item);
    return list;
  }

  // The position of `it` counted from before_begin(), 0 being before_begin.
  static std::size_t PositionOf(const L& list, typename L::const_iterator it) {
    return static_cast<std::size_t>(std::distance(list.cbefore_begin(), it));
  }
};

TYPED_TEST_SUITE(RangeTest, ListConfigurations, ConfigurationNames);

// What a list holds after one of the range members, from the items it held
// and the items of the range.
struct Change {
  Ints start;
  Ints items;
  Ints after;
};

TYPED_TEST(RangeTest, ConstructionFromARangeTakesItsItemsInOrder) {
  using L = typename TestFixture::L;
  for (const Ints& items : {Ints{}, Ints{7}, Ints{7, 8, 9}}) {
    SCOPED_TRACE(::testing::PrintToString(items));
    ForEachKindOfRange(items, [&items](auto&& range) {
      std::optional<L> list;
      if (std::is_default_constructible_v<typename L::allocator_type> && items.size() % 2 == 1) {
        list.emplace(from_range, std::forward<decltype(range)>(range));
      } else {
        list.emplace(from_range, std::forward<decltype(range)>(range),
                     typename L::allocator_type());
      }
      EXPECT_TRUE(Holds(*list, items));
      list->push_back(5);  // the tail is the last node
      EXPECT_EQ(list->back(), 5);
    });
  }
}

TYPED_TEST(RangeTest, AssignRangeReplacesTheItems) {
  using L = typename TestFixture::L;
  const Change changes[] = {{{}, {}, {}},
                            {{1, 2}, {}, {}},
                            {{}, {7, 8}, {7, 8}},
                            {{1, 2, 3}, {7}, {7}},
                            {{1}, {7, 8, 9}, {7, 8, 9}}};
  for (const Change& change : changes) {
    SCOPED_TRACE(::testing::PrintToString(change.start) + " assigned " +
                 ::testing::PrintToString(change.items));
    ForEachKindOfRange(change.items, [&](auto&& range) {
      L list = TestFixture::Make(change.start);
      list.assign_range(std::forward<decltype(range)>(range));
      EXPECT_TRUE(Holds(list, change.after));
      list.push_back(5);
      EXPECT_EQ(list.back(), 5);
    });
  }
}

TYPED_TEST(RangeTest, PrependAndAppendRangeAddAtEitherEnd) {
  using L = typename TestFixture::L;
  const Ints starts[] = {{}, {1}, {1, 2, 3}};
  const Ints ranges[] = {{}, {7}, {7, 8}};
  for (const Ints& start : starts) {
    for (const Ints& items : ranges) {
      SCOPED_TRACE(::testing::PrintToString(start) + " with " + ::testing::PrintToString(items));
      Ints prepended = items;
      prepended.insert(prepended.end(), start.begin(), start.end());
      Ints appended = start;
      appended.insert(appended.end(), items.begin(), items.end());
      ForEachKindOfRange(items, [&](auto&& range) {
        L list = TestFixture::Make(start);
        list.prepend_range(std::forward<decltype(range)>(range));
        EXPECT_TRUE(Holds(list, prepended));
      });
      ForEachKindOfRange(items, [&](auto&& range) {
        L list = TestFixture::Make(start);
        const int* const front = list.empty() ? nullptr : &list.front();
        list.append_range(std::forward<decltype(range)>(range));
        EXPECT_TRUE(Holds(list, appended));
        if (front != nullptr) {
          EXPECT_EQ(&list.front(), front);  // the old nodes stay
        }
        list.push_back(5);
        EXPECT_EQ(list.back(), 5);
      });
    }
  }
}

// insert_range_after returns the last item inserted, or `pos` when the range
// is empty, and inserting after the last node moves the tail.
TYPED_TEST(RangeTest, InsertRangeAfterReturnsTheLastInsertedItem) {
  using L = typename TestFixture::L;
  struct Insertion {
    Ints start;
    std::size_t pos;  // 0 is before_begin
    Ints items;
    Ints after;
  };
  const Insertion insertions[] = {
      {{}, 0, {}, {}},
      {{}, 0, {7, 8}, {7, 8}},
      {{1, 2, 3}, 0, {7, 8}, {7, 8, 1, 2, 3}},
      {{1, 2, 3}, 1, {7}, {1, 7, 2, 3}},
      {{1, 2, 3}, 2, {}, {1, 2, 3}},
      {{1, 2, 3}, 3, {7, 8}, {1, 2, 3, 7, 8}},
  };
  for (const Insertion& insertion : insertions) {
    SCOPED_TRACE(::testing::PrintToString(insertion.items) + " after " +
                 std::to_string(insertion.pos) + " of " +
                 ::testing::PrintToString(insertion.start));
    ForEachKindOfRange(insertion.items, [&](auto&& range) {
      L list = TestFixture::Make(insertion.start);
      const auto pos = std::next(list.cbefore_begin(), static_cast<std::ptrdiff_t>(insertion.pos));
      const typename L::iterator last =
          list.insert_range_after(pos, std::forward<decltype(range)>(range));
      EXPECT_TRUE(Holds(list, insertion.after));
      EXPECT_EQ(TestFixture::PositionOf(list, last), insertion.pos + insertion.items.size());
      list.push_back(5);
      EXPECT_EQ(list.back(), 5);
    });
  }
}

// The range may be the list itself, or a view of it: its items are read
// before any new node is linked.
TYPED_TEST(RangeTest, TheRangeMayBeTheListItself) {
  using L = typename TestFixture::L;
  L list = TestFixture::Make({1, 2});
  list.append_range(list);
  EXPECT_TRUE(Holds(list, {1, 2, 1, 2}));
  list.prepend_range(list | std::views::take(1));
  EXPECT_TRUE(Holds(list, {1, 1, 2, 1, 2}));
  list.insert_range_after(std::next(list.cbegin()), list | std::views::drop(3));
  EXPECT_TRUE(Holds(list, {1, 1, 1, 2, 2, 1, 2}));
  list.assign_range(list | std::views::filter([](int item) { return item == 2; }));
  EXPECT_TRUE(Holds(list, {2, 2, 2}));
}

// Move-only items come from a range of rvalues: a view that moves, move
// iterators, a single-pass range of rvalues, and a view of prvalues.
TYPED_TEST(RangeTest, MoveOnlyItemsComeFromARangeOfRvalues) {
  using Box = std::unique_ptr<int>;
  using L = typename TypeParam::template List<Box>;
  auto boxes = [](std::initializer_list<int> values) {
    std::vector<Box> made;
    for (int value : values) made.push_back(std::make_unique<int>(value));
    return made;
  };
  auto values = [](const L& list) {
    Ints seen;
    for (const Box& box : list) seen.push_back(*box);
    return seen;
  };
  auto all_moved = [](const std::vector<Box>& from) {
    return std::all_of(from.begin(), from.end(), [](const Box& box) { return box == nullptr; });
  };

  std::vector<Box> first = boxes({1, 2});
  L list(from_range, Moved(first));
  EXPECT_EQ(values(list), (Ints{1, 2}));
  EXPECT_TRUE(all_moved(first));

  std::vector<Box> second = boxes({3, 4});
  list.append_range(std::ranges::subrange(std::make_move_iterator(second.begin()),
                                          std::make_move_iterator(second.end())));
  EXPECT_EQ(values(list), (Ints{1, 2, 3, 4}));
  EXPECT_TRUE(all_moved(second));

  std::vector<Box> third = boxes({5, 6});
  PassCounts counts;
  list.prepend_range(SinglePassRange<Box, Box&&>(third, counts));
  EXPECT_EQ(values(list), (Ints{5, 6, 1, 2, 3, 4}));
  EXPECT_TRUE(all_moved(third));
  EXPECT_EQ(counts.reads, 2u);

  auto made = std::views::iota(7, 9) |
              std::views::transform([](int v) { return std::make_unique<int>(v); });
  const auto last = list.insert_range_after(list.cbegin(), made);
  EXPECT_EQ(**last, 8);
  EXPECT_EQ(values(list), (Ints{5, 7, 8, 6, 1, 2, 3, 4}));

  std::vector<Box> fourth = boxes({9});
  list.assign_range(Moved(fourth));
  EXPECT_EQ(values(list), (Ints{9}));
  EXPECT_TRUE(list.validate());
}

// ----- What is refused at overload resolution -----

template <class L, class R>
concept ConstructsFrom = std::is_constructible_v<L, from_range_t, R>;
template <class L, class R>
concept AssignsFrom = requires(L& list, R&& range) {
  list.assign_range(std::forward<R>(range));
};
template <class L, class R>
concept PrependsFrom = requires(L& list, R&& range) {
  list.prepend_range(std::forward<R>(range));
};
template <class L, class R>
concept AppendsFrom = requires(L& list, R&& range) {
  list.append_range(std::forward<R>(range));
};
template <class L, class R>
concept InsertsFrom = requires(L& list, R&& range) {
  list.insert_range_after(list.cbefore_begin(), std::forward<R>(range));
};
template <class L, class R>
constexpr bool kTakes = ConstructsFrom<L, R>&& AssignsFrom<L, R>&& PrependsFrom<L, R>&&
    AppendsFrom<L, R>&& InsertsFrom<L, R>;
template <class L, class R>
constexpr bool kRefuses = !ConstructsFrom<L, R> && !AssignsFrom<L, R> && !PrependsFrom<L, R> &&
                          !AppendsFrom<L, R> && !InsertsFrom<L, R>;

template <template <class, class> class ListTemplate>
constexpr bool RefusesWhatDoesNotConvert() {
  using IntList = ListTemplate<int, std::allocator<int>>;
  using BoxList = ListTemplate<std::unique_ptr<int>, std::allocator<std::unique_ptr<int>>>;
  using MovedBoxes = decltype(Moved(std::declval<std::vector<std::unique_ptr<int>>&>()));
  static_assert(kTakes<IntList, std::vector<int>&>);
  static_assert(kTakes<IntList, const std::vector<long>&>);
  static_assert(kTakes<IntList, SinglePassRange<int>>);
  static_assert(kTakes<BoxList, MovedBoxes>);
  static_assert(kTakes<BoxList, SinglePassRange<std::unique_ptr<int>, std::unique_ptr<int>&&>>);
  // Items that do not convert to the list's.
  static_assert(kRefuses<IntList, std::vector<std::string>&>);
  static_assert(kRefuses<IntList, std::vector<int*>&>);
  // Move-only items as lvalues: they would have to be copied.
  static_assert(kRefuses<BoxList, std::vector<std::unique_ptr<int>>&>);
  static_assert(kRefuses<BoxList, SinglePassRange<std::unique_ptr<int>>>);
  // No range at all: an item, or an iterator.
  static_assert(kRefuses<IntList, int>);
  static_assert(kRefuses<IntList, std::vector<int>::iterator>);
  return true;
}
static_assert(RefusesWhatDoesNotConvert<Tallox::List>());
static_assert(RefusesWhatDoesNotConvert<Tallox::CursorList>());
static_assert(RefusesWhatDoesNotConvert<Tallox::IndexedList>());

// ----- Items made straight from *it -----

// An item that counts how it was made and destroyed, and whose copy throws
// when armed.
struct Counted {
  static inline int made = 0;  // from an int
  static inline int copies = 0;
  static inline int moves = 0;
  static inline int destroyed = 0;
  static inline int failing_copy = 0;  // the copy that throws; 0: none

  static void Start(int failing) {
    made = copies = moves = destroyed = 0;
    failing_copy = failing;
  }

  Counted(int v) : value(v) {
    ++made;
  }  // NOLINT(google-explicit-constructor): ranges of ints convert
  Counted(const Counted& other) : value(other.value) {
    if (++copies == failing_copy) throw std::runtime_error("copy failed");
  }
  Counted(Counted&& other) noexcept : value(other.value) { ++moves; }
  Counted& operator=(const Counted&) = delete;
  Counted& operator=(Counted&&) = delete;
  ~Counted() { ++destroyed; }

  int value;
};

// Each member, on a list of two items, or a constructor.
template <class L>
struct RangeMember {
  const char* name = nullptr;
  std::function<void(std::optional<L>&, const std::vector<Counted>&)> call;
};

template <class L>
std::vector<RangeMember<L>> EachRangeMember() {
  using Items = std::vector<Counted>;
  return {
      {"List(from_range, rg)",
       [](std::optional<L>& l, const Items& rg) { l.emplace(from_range, rg); }},
      {"assign_range", [](std::optional<L>& l, const Items& rg) { l->assign_range(rg); }},
      {"prepend_range", [](std::optional<L>& l, const Items& rg) { l->prepend_range(rg); }},
      {"append_range", [](std::optional<L>& l, const Items& rg) { l->append_range(rg); }},
      {"insert_range_after",
       [](std::optional<L>& l, const Items& rg) { l->insert_range_after(l->cbegin(), rg); }},
  };
}

// A range of five items whose third copy throws costs exactly three copies
// and two destructions, and leaves the list as it was.
TYPED_TEST(RangeTest, ATemporaryIsNeverMade) {
  using L = typename TypeParam::template List<Counted>;
  std::vector<Counted> source;
  for (int v = 1; v <= 5; ++v) source.emplace_back(v);
  for (const RangeMember<L>& member : EachRangeMember<L>()) {
    SCOPED_TRACE(member.name);
    std::optional<L> list;
    if (std::string(member.name) != "List(from_range, rg)") {
      list.emplace();
      list->emplace_back(10);
      list->emplace_back(11);
    }
    const Counted* const front = list ? &list->front() : nullptr;
    Counted::Start(3);
    EXPECT_THROW(member.call(list, source), std::runtime_error);
    EXPECT_EQ(Counted::copies, 3);
    EXPECT_EQ(Counted::destroyed, 2);
    EXPECT_EQ(Counted::moves, 0);
    if (list) {
      EXPECT_TRUE(list->validate());
      EXPECT_EQ(list->size(), 2u);
      EXPECT_EQ(&list->front(), front);
      EXPECT_EQ(list->back().value, 11);
    }
    Counted::Start(0);
    member.call(list, source);
    EXPECT_EQ(Counted::copies, 5);
    EXPECT_EQ(Counted::moves, 0);
  }
  // From a range of ints each item is made from its int, neither copied nor
  // moved.
  Counted::Start(0);
  L list(from_range, std::views::iota(0, 4));
  list.append_range(std::views::iota(4, 6));
  EXPECT_EQ(Counted::made, 6);
  EXPECT_EQ(Counted::copies + Counted::moves + Counted::destroyed, 0);
}

// ----- The limit -----

template <class C>
class RangeLimitTest : public ::testing::Test {};
TYPED_TEST_SUITE(RangeLimitTest, LimitedLists, ConfigurationNames);

// Adding two items to a list with room for one is refused with
// std::length_error and changes nothing, the cursor included. A sized range
// is refused before anything is allocated; any other when the item beyond
// the limit comes. Exactly to the limit is allowed.
TYPED_TEST(RangeLimitTest, RangesBeyondTheLimitChangeNothing) {
  using L = typename TypeParam::template List<int>;
  Ledger ledger;
  const Ints two = {8, 9};
  auto adders = [](L& list, auto&& range, int member) {
    switch (member) {
      case 0:
        list.prepend_range(std::forward<decltype(range)>(range));
        break;
      case 1:
        list.append_range(std::forward<decltype(range)>(range));
        break;
      case 2:
        list.insert_range_after(list.cbegin(), std::forward<decltype(range)>(range));
        break;
      default:
        list.assign_range(std::forward<decltype(range)>(range));
        break;
    }
  };
  const char* const names[] = {"prepend_range", "append_range", "insert_range_after",
                               "assign_range"};
  for (int member = 0; member < 4; ++member) {
    SCOPED_TRACE(names[member]);
    ForEachKindOfRange(
        two,
        [&](auto&& range) {
          constexpr bool kSized = std::ranges::sized_range<decltype(range)>;
          L list = member == 3 ? Filled<L>({1}, Limited(ledger, 1))
                               : Filled<L>({1, 2}, Limited(ledger, 3));
          if constexpr (kHasCursor<L>) {
            list.Reset();
            list.Next();
          }
          const State before = StateOf(list, ledger);
          EXPECT_THROW(adders(list, std::forward<decltype(range)>(range), member),
                       std::length_error);
          const State after = StateOf(list, ledger);
          if (kSized) {
            EXPECT_EQ(after, before);
          } else {
            EXPECT_EQ(after.addresses, before.addresses);
            EXPECT_EQ(after.items, before.items);
            EXPECT_EQ(after.live, before.live);
          }
          EXPECT_TRUE(list.validate());
          if constexpr (kHasCursor<L>) ExpectCursorAfter(list, before, 1);
        },
        Taken::kSome);
  }
  ForEachKindOfRange({7}, [&](auto&& range) {
    L list = Filled<L>({1, 2}, Limited(ledger, 3));
    list.append_range(std::forward<decltype(range)>(range));
    EXPECT_TRUE(Holds(list, {1, 2, 7}));
  });
  EXPECT_EQ(ledger.live, 0);
}

TYPED_TEST(RangeLimitTest, ConstructionBeyondTheLimitLeaksNothing) {
  using L = typename TypeParam::template List<int>;
  Ledger ledger;
  ForEachKindOfRange(
      {5, 6, 7, 8},
      [&](auto&& range) {
        constexpr bool kSized = std::ranges::sized_range<decltype(range)>;
        const long total = ledger.total;
        std::optional<L> list;
        EXPECT_THROW(
            list.emplace(from_range, std::forward<decltype(range)>(range), Limited(ledger, 3)),
            std::length_error);
        if (kSized) {
          EXPECT_EQ(ledger.total, total) << "a sized range allocated";
        }
        EXPECT_EQ(ledger.live, 0);
      },
      Taken::kSome);
}

// ----- The cursor -----

template <class C>
class RangeCursorTest : public ::testing::Test {};
TYPED_TEST_SUITE(RangeCursorTest, CursorListConfigurations, ConfigurationNames);

// With the cursor on the second item, called on the list and through a
// List&: append_range leaves the cursor on its node, as push_back does; the
// others reset it, also with an empty range.
TYPED_TEST(RangeCursorTest, AppendRangeKeepsTheCursorAndTheOthersResetIt) {
  using L = typename TypeParam::template List<int>;
  using Base = Tallox::List<int, typename L::allocator_type>;
  const Ints two = {7, 8};
  const Ints none;
  struct Case {
    const char* name = nullptr;
    bool keeps = false;
    std::function<void(L&)> direct;
    std::function<void(Base&)> through_base;
  };
  // The same call on the list itself and through List&.
  auto both = [](const char* name, bool keeps, auto f) { return Case{name, keeps, f, f}; };
  const Case cases[] = {
      both("append_range", true, [&two](auto& l) { l.append_range(two); }),
      both("append_range, empty", true, [&none](auto& l) { l.append_range(none); }),
      both("prepend_range", false, [&two](auto& l) { l.prepend_range(two); }),
      both("prepend_range, empty", false, [&none](auto& l) { l.prepend_range(none); }),
      both("insert_range_after", false,
           [&two](auto& l) { l.insert_range_after(std::next(l.cbegin(), 2), two); }),
      both("insert_range_after, empty", false,
           [&none](auto& l) { l.insert_range_after(l.cbegin(), none); }),
      both("assign_range", false, [&two](auto& l) { l.assign_range(two); }),
  };
  for (const Case& c : cases) {
    for (const bool through_base : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (through_base ? " through a List&" : ""));
      L list{1, 2, 3};
      list.Reset();
      list.Next();
      list.Next();
      const int* const cursor = &list.Get();
      if (through_base) {
        c.through_base(list);
      } else {
        c.direct(list);
      }
      EXPECT_TRUE(list.validate());
      if (c.keeps) {
        EXPECT_EQ(&list.Get(), cursor);
        ASSERT_TRUE(list.Next());
        EXPECT_EQ(list.Get(), 3);
      } else {
        ASSERT_TRUE(list.Next());
        EXPECT_EQ(&list.Get(), &list.front());
      }
    }
  }
}

// ----- Constant evaluation -----

#if TALLOX_CONSTANT_EVALUATION
// Each range member in a constant expression, from a sized range, a view of
// prvalues, a view with a sentinel of another type and the list itself.
template <template <class, class> class ListTemplate>
constexpr bool RangeMembersInConstantEvaluation() {
  using L = ListTemplate<int, std::allocator<int>>;
  const std::array<int, 3> items = {3, 1, 2};
  L list(from_range, items);
  // The base's validate(), which leaves the cursor alone.
  const Tallox::List<int>& chain = list;
  list.append_range(std::views::iota(4, 6));
  list.prepend_range(items | std::views::take_while([](int item) { return item != 2; }));
  const auto last = list.insert_range_after(list.cbegin(), std::views::iota(7, 9));
  if (*last != 8 || !chain.validate()) return false;
  list.assign_range(list | std::views::drop(2));
  list.sort();
  const std::array<int, 7> expected = {1, 1, 2, 3, 4, 5, 8};
  return chain.validate() && list.size() == expected.size() &&
         std::equal(list.begin(), list.end(), expected.begin());
}
static_assert(RangeMembersInConstantEvaluation<Tallox::List>());
static_assert(RangeMembersInConstantEvaluation<Tallox::CursorList>());
static_assert(RangeMembersInConstantEvaluation<Tallox::IndexedList>());
#endif

// ----- Deduction -----

template <template <class, class> class ListTemplate>
void CheckRangeDeduction() {
  const std::vector<long> items = {1, 2, 3};
  ListTemplate plain(from_range, items);
  static_assert(std::is_same_v<decltype(plain), ListTemplate<long, std::allocator<long>>>);
  EXPECT_TRUE(Holds(plain, {1, 2, 3}));

  ListTemplate with(from_range, items, TalloxTest::FancyAllocator<long>());
  static_assert(
      std::is_same_v<decltype(with), ListTemplate<long, TalloxTest::FancyAllocator<long>>>);
  EXPECT_TRUE(Holds(with, {1, 2, 3}));

  // The value type, not the reference type, of a view of prvalues.
  ListTemplate halves(
      from_range, std::views::iota(1, 3) | std::views::transform([](int v) { return v / 2.0; }));
  static_assert(std::is_same_v<decltype(halves), ListTemplate<double, std::allocator<double>>>);
  EXPECT_TRUE(Holds(halves, {0.5, 1.0}));
}

TEST(RangeDeductionTest, List) { CheckRangeDeduction<Tallox::List>(); }
TEST(RangeDeductionTest, CursorList) { CheckRangeDeduction<Tallox::CursorList>(); }
TEST(RangeDeductionTest, IndexedList) { CheckRangeDeduction<Tallox::IndexedList>(); }

// The tag is the standard library's where it has one.
#if TALLOX_STANDARD_FROM_RANGE
static_assert(std::is_same_v<from_range_t, std::from_range_t>);
#endif
static_assert(std::is_empty_v<from_range_t> && !std::is_convertible_v<int, from_range_t>);

}  // namespace

#else

namespace {

template <class L>
concept HasRangeMembers = requires(L& list, std::vector<int>& range) {
  list.append_range(range);
};

// Without the range members, the lists have none, and C++17 code sees no
// change.
static_assert(!HasRangeMembers<Tallox::List<int>>);
static_assert(!HasRangeMembers<Tallox::CursorList<int>>);
static_assert(!HasRangeMembers<Tallox::IndexedList<int>>);

TEST(RangeTest, TheToolchainGivesNoRangeMembers) {
  GTEST_SKIP() << "this toolchain's <ranges> gives the lists no range members";
}

}  // namespace

#endif
