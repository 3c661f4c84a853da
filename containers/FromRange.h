// SPDX-License-Identifier: BSL-1.0

#pragma once

// The tag that picks the lists' constructors from a range (see
// TALLOX_RANGE_MEMBERS in Config.h for the toolchains that have them).
//
// Tallox::from_range_t is the standard library's own std::from_range_t
// where the library has one, so that code written for the standard
// containers' range constructors compiles unchanged with the lists; where
// it has none, it is a tag of this library, spelled the same.

#include "Config.h"

#if TALLOX_STANDARD_FROM_RANGE
#include <ranges>
#endif

namespace Tallox {

#if TALLOX_STANDARD_FROM_RANGE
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
