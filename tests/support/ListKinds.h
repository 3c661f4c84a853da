// SPDX-License-Identifier: BSL-1.0

#pragma once

// Whether a list type has the cursor, and access by position.

#include <type_traits>

#include "containers/IndexedList.h"

namespace TalloxTest {

template <class L>
constexpr bool kHasCursor =
    std::is_base_of_v<Tallox::CursorList<typename L::value_type, typename L::allocator_type>, L>;
template <class L>
constexpr bool kHasIndex =
    std::is_base_of_v<Tallox::IndexedList<typename L::value_type, typename L::allocator_type>, L>;

}  // namespace TalloxTest
