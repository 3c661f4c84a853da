// SPDX-License-Identifier: BSL-1.0

// Asking whether a list can be made from given arguments compiles for every
// allocator and answers as the constructors do: a constructor that defaults
// its allocator is not there when the allocator has no default constructor.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>

#include "LedgerAllocator.h"
#include "ListChecks.h"
#include "containers/IndexedList.h"

namespace {

using TalloxTest::Ledger;
using NoDefault = TalloxTest::LedgerAllocator<int, true>;
static_assert(!std::is_default_constructible_v<NoDefault>);

// Default-constructible, but its default constructor may throw.
template <class T>
struct MayThrowOnDefault : std::allocator<T> {
  // Not "= default", which would make it noexcept.
  MayThrowOnDefault() noexcept(false) {}  // NOLINT(modernize-use-equals-default)
  template <class U>
  MayThrowOnDefault(const MayThrowOnDefault<U>&) noexcept {}  // NOLINT(google-explicit-constructor)
  template <class U>
  struct rebind {
    using other = MayThrowOnDefault<U>;
  };
};

template <template <class, class> class L>
constexpr bool CheckConstructorTraits() {
  using Plain = L<int, std::allocator<int>>;
  using Picky = L<int, NoDefault>;
  using Throwing = L<int, MayThrowOnDefault<int>>;

  static_assert(std::is_nothrow_default_constructible_v<Plain>);
  static_assert(std::is_constructible_v<Plain, std::initializer_list<int>>);

  static_assert(!std::is_default_constructible_v<Picky>);
  static_assert(!std::is_constructible_v<Picky, std::initializer_list<int>>);
  static_assert(std::is_nothrow_constructible_v<Picky, const NoDefault&>);
  static_assert(std::is_constructible_v<Picky, std::initializer_list<int>, const NoDefault&>);
  static_assert(std::is_copy_constructible_v<Picky>);
  static_assert(std::is_nothrow_move_constructible_v<Picky>);

  static_assert(std::is_default_constructible_v<Throwing>);
  static_assert(!std::is_nothrow_default_constructible_v<Throwing>);
  return true;
}

static_assert(CheckConstructorTraits<Tallox::List>());
static_assert(CheckConstructorTraits<Tallox::CursorList>());
static_assert(CheckConstructorTraits<Tallox::IndexedList>());

// std::optional asks the traits of the type it holds.
TEST(ConstructibleTest, AListWithoutADefaultAllocatorLivesInAnOptional) {
  Ledger ledger;
  {
    std::optional<Tallox::CursorList<int, NoDefault>> list;
    list.emplace(std::initializer_list<int>{1, 2}, NoDefault(ledger));
    EXPECT_TRUE(Holds(*list, {1, 2}));
    std::optional<Tallox::IndexedList<int, NoDefault>> other;
    other.emplace(NoDefault(ledger));
    other->push_back(3);
    EXPECT_EQ((*other)[0], 3);
    EXPECT_EQ(ledger.live, 3);
  }
  EXPECT_EQ(ledger.live, 0);
}

}  // namespace
