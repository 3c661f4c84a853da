// SPDX-License-Identifier: BSL-1.0

// Tests of access by position, and of the error a bad position raises.

#include <iostream>

#include "containers/IndexedList.h"
#include "driver/Person.h"
#include "driver/Printers.h"
#include "driver/Rosters.h"
#include "driver/sequence/Bodies.h"

using Tallox::IndexedList;

namespace {

constexpr int kSize = 10;
// The list 0, 1, ..., kSize - 1.
IndexedList<int> Numbers() {
  IndexedList<int> list;
  for (int i = 0; i < kSize; ++i) list.push_back(i);
  return list;
}

}  // namespace

namespace Bodies {

void Index1() {
  IndexedList<int> list = Numbers();
  for (int j = 0; j < kSize; ++j) std::cout << list[j] << "  ";
  std::cout << std::endl;
}

void Index2() {
  IndexedList<int> list = Numbers();
  PrintList(list);
  std::cout << kSeparator;
  for (int j = 0; j < kSize; ++j) list[j] = list[j] * 5;
  PrintList(list);
  std::cout << std::endl;
}

void Index3() {
  IndexedList<int> p = Numbers();
  const IndexedList<int> q(p);
  for (int j = 0; j < kSize; ++j) p[j] = q[j] * 5;
  PrintList(p);
  std::cout << kSeparator;
  PrintList(q);
  std::cout << std::endl;
}

void EH() {
  IndexedList<Person> list;
  for (int row = 0; row < 5; ++row) list.push_back(kPersonRoster[row]);
  // There is no position 10: this throws, and the frame reports it.
  static_cast<void>(list[10]);
}

}  // namespace Bodies
