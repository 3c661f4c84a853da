// SPDX-License-Identifier: BSL-1.0

#pragma once

// Shared checks for the list tests: read a list's items by following its
// chain of links (independently of iterators and cursors), and compare them
// with what is expected while checking the list's bookkeeping.

#include <gtest/gtest.h>

#include <vector>

#include "containers/List.h"

template <class T, class A>
std::vector<T> ChainOf(const Tallox::List<T, A>& list) {
  std::vector<T> items;
  for (auto link = list.head().next; link != nullptr; link = link->next) {
    items.push_back(Tallox::List<T, A>::ItemOf(*link));
  }
  return items;
}

// Expects `list` to hold exactly `expected`, with a count and tail that agree.
template <class List, class T = typename List::value_type>
::testing::AssertionResult Holds(const List& list, const std::vector<T>& expected) {
  if (!list.validate()) return ::testing::AssertionFailure() << "list bookkeeping is broken";
  if (list.size() != expected.size()) {
    return ::testing::AssertionFailure()
           << "size() is " << list.size() << ", expected " << expected.size();
  }
  const std::vector<T> items = ChainOf(list);
  if (items != expected) {
    return ::testing::AssertionFailure() << "holds " << ::testing::PrintToString(items)
                                         << ", expected " << ::testing::PrintToString(expected);
  }
  return ::testing::AssertionSuccess();
}
