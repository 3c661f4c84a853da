// SPDX-License-Identifier: BSL-1.0

#pragma once

// The item types the benchmarks store. For each: a name for the report; a
// sample value that the lists are filled with; an item made with a given key
// (the operations that order, compare or select items use keys); the key of
// an item, which a walk adds up so that reading the items cannot be
// optimised away; the order and equality of keys; and how many distinct keys
// a list to sort holds.

#include <cstdint>
#include <functional>

#include "TypeList.h"
#include "driver/DynamicPerson.h"
#include "driver/Rosters.h"

template <class T>
struct ItemTraits;

template <>
struct ItemTraits<int> {
  static constexpr const char* kName = "int";
  static constexpr std::uint32_t kSortKeys = 1U << 31;  // random ints, few equal
  using Less = std::less<>;
  using Equal = std::equal_to<>;
  static int Sample() { return 42; }
  static int Make(std::uint32_t key) { return static_cast<int>(key); }
  static std::uint64_t Key(int item) { return static_cast<std::uint64_t>(item); }
};

// The stress test's record: two small names in heap arrays it owns, so that
// every copy allocates twice and every destruction frees twice. Ordered by
// its years; a list to sort holds many records of each.
template <>
struct ItemTraits<DynamicPerson> {
  static constexpr const char* kName = "DynamicPerson";
  static constexpr std::uint32_t kSortKeys = 1000;
  struct Less {
    bool operator()(const DynamicPerson& a, const DynamicPerson& b) const {
      return a.GetYears() < b.GetYears();
    }
  };
  struct Equal {
    bool operator()(const DynamicPerson& a, const DynamicPerson& b) const {
      return a.GetYears() == b.GetYears();
    }
  };
  static DynamicPerson Sample() { return kDynamicRoster[0]; }
  // The names of a roster row, and the key as its years.
  static DynamicPerson Make(std::uint32_t key) {
    const DynamicPerson& row = kDynamicRoster[key % kRosterSize];
    return DynamicPerson(row.GetLastName(), row.GetFirstName(), row.GetSalary(),
                         static_cast<std::int32_t>(key));
  }
  static std::uint64_t Key(const DynamicPerson& item) {
    return static_cast<std::uint64_t>(item.GetYears());
  }
};

// The item types every benchmark runs with, in report order.
using BenchItems = TypeList<int, DynamicPerson>;
