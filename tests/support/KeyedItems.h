// SPDX-License-Identifier: BSL-1.0

#pragma once

// Items for the tests of sort and merge: a key to order by and an id that
// tells items of equal keys apart, so that stability shows.
//
// - Keyed: small and trivially copyable, so the sort may work on copies of
//   the items.
// - Named: the same with a name beside them, which makes the item too big,
//   and not trivially copyable, for the sort to work on copies: it must
//   sort the nodes.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace TalloxTest {

struct Keyed {
  int key;
  int id;
  friend bool operator<(const Keyed& a, const Keyed& b) { return a.key < b.key; }
};

inline void PrintTo(const Keyed& item, std::ostream* out) { *out << item.key << '#' << item.id; }

struct Named {
  Named(int key_value, int id_value) : key(key_value), id(id_value) {}
  // NOLINTNEXTLINE(google-explicit-constructor): made from a Keyed wherever a test needs one
  Named(const Keyed& keyed) : Named(keyed.key, keyed.id) {}
  int key;
  int id;
  std::string name = std::string(40, 'n');
  friend bool operator<(const Named& a, const Named& b) { return a.key < b.key; }
};

// The keys and ids of a list's items, in order.
template <class L>
std::vector<Keyed> ItemsOf(const L& list) {
  std::vector<Keyed> items;
  items.reserve(list.size());
  for (const auto& item : list) items.push_back({item.key, item.id});
  return items;
}

// The same keys and ids in the same order.
inline ::testing::AssertionResult SameItems(const std::vector<Keyed>& got,
                                            const std::vector<Keyed>& expected) {
  const bool same =
      std::equal(got.begin(), got.end(), expected.begin(), expected.end(),
                 [](const Keyed& a, const Keyed& b) { return a.key == b.key && a.id == b.id; });
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "holds " << ::testing::PrintToString(got) << ", expected "
                                       << ::testing::PrintToString(expected);
}

}  // namespace TalloxTest
