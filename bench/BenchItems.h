#pragma once

// The item types the benchmarks store: a name for the report, a sample value
// that every list of the benchmark is filled with, and a key that a walk over
// the list adds up so that reading the items cannot be optimised away.

#include <cstdint>

template <class T>
struct ItemTraits;

template <>
struct ItemTraits<int> {
  static constexpr const char* kName = "int";
  static int Sample() { return 42; }
  static std::uint64_t Key(int item) { return static_cast<std::uint64_t>(item); }
};
