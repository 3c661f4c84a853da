// SPDX-License-Identifier: BSL-1.0

#pragma once

// The stable sort of the tests' models. It allocates nothing, so a model
// can be sorted while a test makes allocations fail, and it needs no
// temporary buffer from the standard library (std::stable_sort's, which some
// library versions take through a deprecated function that newer compilers
// warn about).

#include <algorithm>
#include <functional>
#include <iterator>

namespace TalloxTest {

// Sorts [first, last) stably by `comp`: each item goes after the equivalent
// ones already sorted. O(n log n) comparisons and O(n^2) moves, for the
// sizes of a test.
template <class Iterator, class Compare = std::less<>>
void StableSort(Iterator first, Iterator last, Compare comp = Compare()) {
  for (Iterator it = first; it != last; ++it) {
    std::rotate(std::upper_bound(first, it, *it, comp), it, std::next(it));
  }
}

}  // namespace TalloxTest
