#pragma once

// The item types the benchmarks store: a name for the report, a sample value
// that every list of the benchmark is filled with, and a key that a walk over
// the list adds up so that reading the items cannot be optimised away.

#include <cstdint>

#include "TypeList.h"
#include "driver/DynamicPerson.h"
#include "driver/Rosters.h"

template <class T>
struct ItemTraits;

template <>
struct ItemTraits<int> {
  static constexpr const char* kName = "int";
  static int Sample() { return 42; }
  static std::uint64_t Key(int item) { return static_cast<std::uint64_t>(item); }
};

// The stress test's record: two small names in heap arrays it owns, so that
// every copy allocates twice and every destruction frees twice.
template <>
struct ItemTraits<DynamicPerson> {
  static constexpr const char* kName = "DynamicPerson";
  static DynamicPerson Sample() { return kDynamicRoster[0]; }
  static std::uint64_t Key(const DynamicPerson& item) {
    return static_cast<std::uint64_t>(item.GetYears());
  }
};

// The item types every benchmark runs with, in report order.
using BenchItems = TypeList<int, DynamicPerson>;
