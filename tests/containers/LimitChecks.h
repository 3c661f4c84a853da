// SPDX-License-Identifier: BSL-1.0

#pragma once

// Shared by the tests of the size limit: the three lists with an allocator
// whose max_size() the test chooses, and a picture of everything a refused
// operation must leave as it was.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <vector>

#include "LimitedAllocator.h"
#include "ListConfigurations.h"

namespace TalloxTest {

using Limited = LimitedAllocator<int>;

constexpr std::size_t kCountLimit = std::numeric_limits<std::uint32_t>::max();

// The three lists with a LimitedAllocator.
struct LimitedAllocation {
  static constexpr const char* kName = "";
  template <class T>
  using Allocator = LimitedAllocator<T>;
};
using LimitedLists = EveryList<LimitedAllocation>;

// Everything an operation refused at the limit must leave as it was: the
// nodes (by the addresses of their items), the items, the size and the
// blocks the allocator has handed out.
struct State {
  std::vector<const int*> addresses;
  std::vector<int> items;
  std::size_t size = 0;
  long allocations = 0;
  long live = 0;

  bool operator==(const State& other) const {
    return addresses == other.addresses && items == other.items && size == other.size &&
           allocations == other.allocations && live == other.live;
  }
};

inline void PrintTo(const State& state, std::ostream* out) {
  *out << ::testing::PrintToString(state.items) << " size " << state.size << ", "
       << state.allocations << " allocations, " << state.live << " live";
}

template <class L>
State StateOf(const L& list, const Ledger& ledger) {
  State state;
  for (const int& item : list) {
    state.addresses.push_back(&item);
    state.items.push_back(item);
  }
  state.size = list.size();
  state.allocations = ledger.total;
  state.live = ledger.live;
  return state;
}

// Expects the cursor to stand where `steps` Next calls from a Reset put it,
// in a list that looks like `state`: the next step lands on the node after
// it, or fails at the last. Reading the cursor this way never follows a
// cursor that was reset.
template <class L>
void ExpectCursorAfter(const L& list, const State& state, std::size_t steps) {
  if (steps < state.addresses.size()) {
    ASSERT_TRUE(list.Next()) << "the cursor left its node";
    EXPECT_EQ(&list.Get(), state.addresses[steps]) << "the cursor left its node";
  } else {
    EXPECT_FALSE(list.Next()) << "the cursor left the last node";
  }
}

template <class L>
L Filled(std::initializer_list<int> items, const Limited& alloc) {
  L list(alloc);
  for (int item : items) list.push_back(item);
  return list;
}

}  // namespace TalloxTest
