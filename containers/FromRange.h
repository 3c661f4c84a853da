#pragma once

// The tag that picks the lists' constructors from a range, and whether the
// lists have their range members (from_range construction, assign_range,
// prepend_range, append_range, insert_range_after).
//
// Tallox::from_range_t is the standard library's own std::from_range_t
// where the library has one, so that code written for the standard
// containers' range constructors compiles unchanged with the lists; where
// it has none, it is a tag of this library, spelled the same.
//
// The range members need <ranges> with its concepts (__cpp_lib_ranges) and
// a compiler with the whole of C++20's concepts (__cpp_concepts 202002L).
// GCC 12 with libstdc++ 12 has both, as C++20 and later, and gets them.
// Clang 14 reports concepts at 201907L and cannot compile libstdc++ 12's
// views (a transform over a vector already fails in ranges::begin), and
// libc++ 14 has no __cpp_lib_ranges: with either, and as C++17, the lists
// have no range members and TALLOX_HAS_RANGE_MEMBERS is not defined.

#if __has_include(<version>)
#include <version>
#endif

#if defined(__cpp_lib_ranges) && __cpp_lib_ranges >= 201911L && defined(__cpp_concepts) && \
    __cpp_concepts >= 202002L
#define TALLOX_HAS_RANGE_MEMBERS 1
#endif

#if defined(__cpp_lib_ranges_to_container) || defined(__cpp_lib_containers_ranges)
#include <ranges>
#endif

namespace Tallox {

#if defined(__cpp_lib_ranges_to_container) || defined(__cpp_lib_containers_ranges)
using std::from_range;
using std::from_range_t;
#else
// The standard library's names, so that either spelling compiles.
struct from_range_t {  // NOLINT(readability-identifier-naming)
  explicit from_range_t() = default;
};
inline constexpr from_range_t from_range{};  // NOLINT(readability-identifier-naming)
#endif

}  // namespace Tallox
