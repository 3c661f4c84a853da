// SPDX-License-Identifier: BSL-1.0

// Class template argument deduction, as for the standard sequences: from an
// iterator range, an initializer list, a count and a value, a copy, each
// with or without an allocator. With a copy or a move, the allocator takes
// no part in deduction, so an argument that only converts to the allocator
// (a memory resource for a polymorphic allocator) deduces the source's type.

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>
#if __has_include(<memory_resource>)
#include <memory_resource>
#endif

#include "FancyAllocator.h"
#include "ListChecks.h"
#include "containers/IndexedList.h"

namespace {

using TalloxTest::FancyAllocator;

template <template <class, class> class ListTemplate>
void CheckDeduction() {
  const std::vector<long> items = {1, 2, 3};
  ListTemplate range(items.begin(), items.end());
  static_assert(std::is_same_v<decltype(range), ListTemplate<long, std::allocator<long>>>);
  EXPECT_TRUE(Holds(range, {1, 2, 3}));

  ListTemplate range_with(items.begin(), items.end(), FancyAllocator<long>());
  static_assert(std::is_same_v<decltype(range_with), ListTemplate<long, FancyAllocator<long>>>);
  EXPECT_TRUE(Holds(range_with, {1, 2, 3}));

  ListTemplate braced{4, 5};
  static_assert(std::is_same_v<decltype(braced), ListTemplate<int, std::allocator<int>>>);
  EXPECT_TRUE(Holds(braced, {4, 5}));

  ListTemplate braced_with({4.5, 5.5}, FancyAllocator<double>());
  static_assert(
      std::is_same_v<decltype(braced_with), ListTemplate<double, FancyAllocator<double>>>);
  EXPECT_TRUE(Holds(braced_with, {4.5, 5.5}));

  ListTemplate filled(3u, 'x');
  static_assert(std::is_same_v<decltype(filled), ListTemplate<char, std::allocator<char>>>);
  EXPECT_TRUE(Holds(filled, {'x', 'x', 'x'}));

  ListTemplate filled_with(2u, 'y', FancyAllocator<char>());
  static_assert(std::is_same_v<decltype(filled_with), ListTemplate<char, FancyAllocator<char>>>);
  EXPECT_TRUE(Holds(filled_with, {'y', 'y'}));

  ListTemplate copy(range);
  static_assert(std::is_same_v<decltype(copy), decltype(range)>);
  EXPECT_TRUE(Holds(copy, {1, 2, 3}));
}

TEST(DeductionTest, List) { CheckDeduction<Tallox::List>(); }
TEST(DeductionTest, CursorList) { CheckDeduction<Tallox::CursorList>(); }
TEST(DeductionTest, IndexedList) { CheckDeduction<Tallox::IndexedList>(); }

#if defined(__cpp_lib_memory_resource) && __cpp_lib_memory_resource >= 201603L
template <template <class, class> class ListTemplate>
void CheckDeductionWithResource() {
  using L = ListTemplate<int, std::pmr::polymorphic_allocator<int>>;
  std::pmr::monotonic_buffer_resource resource;
  L source({1, 2, 3}, &resource);
  ListTemplate copy(source, &resource);
  static_assert(std::is_same_v<decltype(copy), L>);
  EXPECT_TRUE(Holds(copy, {1, 2, 3}));
  EXPECT_EQ(copy.get_allocator().resource(), &resource);

  ListTemplate moved(std::move(source), std::pmr::new_delete_resource());
  static_assert(std::is_same_v<decltype(moved), L>);
  EXPECT_TRUE(Holds(moved, {1, 2, 3}));
  EXPECT_EQ(moved.get_allocator().resource(), std::pmr::new_delete_resource());
}

TEST(DeductionTest, FromACopyOrAMoveWithAMemoryResource) {
  CheckDeductionWithResource<Tallox::List>();
  CheckDeductionWithResource<Tallox::CursorList>();
  CheckDeductionWithResource<Tallox::IndexedList>();
}
#endif

}  // namespace
