// SPDX-License-Identifier: BSL-1.0

#pragma once

// What the language and the standard library offer the lists, each found by
// its feature-test macros.

#include <type_traits>
#if __cplusplus > 201703L && __has_include(<version>)
#include <version>
#endif

// Lists usable in constant evaluation: C++20's constexpr allocation and
// destructors, std::construct_at and std::is_constant_evaluated. Every
// member of the lists is TALLOX_CONSTEXPR; under C++17 it is nothing.
#if defined(__cpp_constexpr_dynamic_alloc) && __cpp_constexpr_dynamic_alloc >= 201907L &&         \
    defined(__cpp_lib_constexpr_dynamic_alloc) && __cpp_lib_constexpr_dynamic_alloc >= 201907L && \
    defined(__cpp_lib_is_constant_evaluated) && __cpp_lib_is_constant_evaluated >= 201811L
#define TALLOX_CONSTANT_EVALUATION 1
#define TALLOX_CONSTEXPR constexpr
#else
#define TALLOX_CONSTANT_EVALUATION 0
#define TALLOX_CONSTEXPR
#endif

// Three-way comparison of lists: <=>, <compare> and the standard concepts.
#if defined(__cpp_impl_three_way_comparison) && __cpp_impl_three_way_comparison >= 201907L && \
    defined(__cpp_lib_concepts) && __cpp_lib_concepts >= 202002L && __has_include(<compare>)
#define TALLOX_THREE_WAY_COMPARISON 1
#else
#define TALLOX_THREE_WAY_COMPARISON 0
#endif

// The range members of the lists (from_range construction, assign_range,
// prepend_range, append_range, insert_range_after): <ranges> with its
// concepts, and a compiler with the whole of C++20's concepts. GCC 12 and
// Clang 19, with libstdc++ 12 or libc++ 19, have both, as C++20 and later.
// Clang 14 reports concepts at 201907L and cannot compile libstdc++ 12's
// views (ranges::begin of a transform over a vector already fails), and
// libc++ 14 has no __cpp_lib_ranges: with either, and under C++17, the
// lists have no range members.
#if defined(__cpp_lib_ranges) && __cpp_lib_ranges >= 201911L && defined(__cpp_concepts) && \
    __cpp_concepts >= 202002L
#define TALLOX_RANGE_MEMBERS 1
#else
#define TALLOX_RANGE_MEMBERS 0
#endif

// The standard library's own from_range tag.
#if defined(__cpp_lib_ranges_to_container) || defined(__cpp_lib_containers_ranges)
#define TALLOX_STANDARD_FROM_RANGE 1
#else
#define TALLOX_STANDARD_FROM_RANGE 0
#endif

namespace Tallox::detail {

// Whether the call is part of a constant evaluation: a path that cannot run
// there (a buffer from operator new) then gives way to one that can.
constexpr bool IsConstantEvaluated() noexcept {
#if TALLOX_CONSTANT_EVALUATION
  return std::is_constant_evaluated();
#else
  return false;
#endif
}

}  // namespace Tallox::detail
