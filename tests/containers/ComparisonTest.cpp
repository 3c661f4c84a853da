// SPDX-License-Identifier: BSL-1.0

// What the lists' comparisons ask of their items. Under C++20 the lists
// declare == and <=> alone, constrained, and the language rewrites the
// others: items with <=> and no < order their lists, and the comparison
// concepts answer false for lists of items that cannot be compared. Under
// C++17 all six operators are declared. Built as C++17 and as C++20.

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>
#if __cplusplus > 201703L
#include <compare>
#include <concepts>
#endif

#include "containers/IndexedList.h"

namespace {

// An item whose == gives something that converts to bool and cannot be
// copied.
struct Verdict {
  explicit Verdict(bool value) : value(value) {}
  Verdict(const Verdict&) = delete;
  Verdict(Verdict&&) = delete;
  Verdict& operator=(const Verdict&) = delete;
  Verdict& operator=(Verdict&&) = delete;
  ~Verdict() = default;
  operator bool() const { return value; }  // NOLINT(google-explicit-constructor)
  bool value;
};
struct Judged {
  int key;
  friend Verdict operator==(const Judged& a, const Judged& b) { return Verdict(a.key == b.key); }
};

TEST(ComparisonTest, EraseAndRemoveTakeAnyEqualityThatConvertsToBool) {
  Tallox::CursorList<Judged> list{{1}, {2}, {1}, {3}};
  EXPECT_EQ(Tallox::erase(list, Judged{1}), 2u);
  EXPECT_EQ(list.remove(Judged{3}), 1u);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.front().key, 2);
}

#if TALLOX_THREE_WAY_COMPARISON
// C++20 items: <=> and ==, and no <.
struct Ordered {
  int key;
  friend bool operator==(const Ordered&, const Ordered&) = default;
  // NOLINTNEXTLINE(modernize-use-nullptr): the defaulted <=> compares with a literal 0
  friend std::strong_ordering operator<=>(const Ordered&, const Ordered&) = default;
};
// Items with < and == only: the lists synthesise a weak ordering.
struct LessOnly {
  int key;
  friend bool operator==(const LessOnly& a, const LessOnly& b) { return a.key == b.key; }
  friend bool operator<(const LessOnly& a, const LessOnly& b) { return a.key < b.key; }
};
struct EqualOnly {
  int key;
  friend bool operator==(const EqualOnly& a, const EqualOnly& b) { return a.key == b.key; }
};
struct Incomparable {
  int key;
};

template <template <class, class> class ListTemplate>
void CheckConcepts() {
  using OrderedList = ListTemplate<Ordered, std::allocator<Ordered>>;
  static_assert(std::totally_ordered<OrderedList>);
  static_assert(std::three_way_comparable<OrderedList, std::strong_ordering>);
  static_assert(
      std::is_same_v<std::compare_three_way_result_t<ListTemplate<double, std::allocator<double>>>,
                     std::partial_ordering>);

  using LessOnlyList = ListTemplate<LessOnly, std::allocator<LessOnly>>;
  static_assert(std::totally_ordered<LessOnlyList>);
  static_assert(std::is_same_v<std::compare_three_way_result_t<LessOnlyList>, std::weak_ordering>);

  using EqualOnlyList = ListTemplate<EqualOnly, std::allocator<EqualOnly>>;
  static_assert(std::equality_comparable<EqualOnlyList>);
  static_assert(!std::totally_ordered<EqualOnlyList>);
  static_assert(!std::three_way_comparable<EqualOnlyList>);

  using IncomparableList = ListTemplate<Incomparable, std::allocator<Incomparable>>;
  static_assert(!std::equality_comparable<IncomparableList>);
  static_assert(!std::totally_ordered<IncomparableList>);
  static_assert(!std::three_way_comparable<IncomparableList>);
}

TEST(ComparisonTest, TheConceptsAnswerForEveryItemType) {
  CheckConcepts<Tallox::List>();
  CheckConcepts<Tallox::CursorList>();
  CheckConcepts<Tallox::IndexedList>();
}

TEST(ComparisonTest, ItemsWithLessAloneAreOrderedWeakly) {
  const Tallox::CursorList<LessOnly> a{{1}, {2}};
  const Tallox::CursorList<LessOnly> b{{1}, {3}};
  EXPECT_TRUE((a <=> b) == std::weak_ordering::less);
  EXPECT_TRUE(a < b && a <= b && b > a && b >= a && a != b);
  const Tallox::CursorList<EqualOnly> c{{1}, {2}};
  EXPECT_TRUE(c == c);
}

// Lists of items with <=> and no < compare by it, lexicographically.
TEST(ComparisonTest, ItemsWithOnlyThreeWayComparisonOrderTheirLists) {
  using L = Tallox::CursorList<Ordered>;
  struct Case {
    std::vector<int> a;
    std::vector<int> b;
  };
  const Case cases[] = {{{}, {}},      {{1}, {}},           {{1, 2}, {1, 3}},
                        {{2}, {1, 9}}, {{1, 2}, {1, 2, 0}}, {{4, 4}, {4, 4}}};
  auto make = [](const std::vector<int>& keys) {
    L list;
    for (int key : keys) list.push_back(Ordered{key});
    return list;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.a) + " vs " + ::testing::PrintToString(c.b));
    const L a = make(c.a);
    const L b = make(c.b);
    const std::strong_ordering expected = c.a < c.b   ? std::strong_ordering::less
                                          : c.b < c.a ? std::strong_ordering::greater
                                                      : std::strong_ordering::equal;
    EXPECT_TRUE((a <=> b) == expected);
    EXPECT_EQ(a < b, c.a < c.b);
    EXPECT_EQ(a >= b, c.a >= c.b);
    EXPECT_EQ(a == b, c.a == c.b);
    EXPECT_EQ(a != b, c.a != c.b);
  }
}
#else
// Under C++17 each of the six operators is a function of its own.
using IntList = Tallox::List<int>;
template <class Result>
constexpr bool kIsBool = std::is_same_v<Result, bool>;
static_assert(kIsBool<decltype(Tallox::operator==(std::declval<const IntList&>(),
                                                  std::declval<const IntList&>()))>);
static_assert(kIsBool<decltype(Tallox::operator!=(std::declval<const IntList&>(),
                                                  std::declval<const IntList&>()))>);
static_assert(kIsBool<decltype(Tallox::operator<(std::declval<const IntList&>(),
                                                 std::declval<const IntList&>()))>);
static_assert(kIsBool<decltype(Tallox::operator<=(std::declval<const IntList&>(),
                                                  std::declval<const IntList&>()))>);
static_assert(kIsBool<decltype(Tallox::operator>(std::declval<const IntList&>(),
                                                 std::declval<const IntList&>()))>);
static_assert(kIsBool<decltype(Tallox::operator>=(std::declval<const IntList&>(),
                                                  std::declval<const IntList&>()))>);
#endif

}  // namespace
