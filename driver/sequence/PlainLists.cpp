// SPDX-License-Identifier: BSL-1.0

// Tests of the plain list: appending at the back, removing at the front,
// counting.

#include <iostream>

#include "containers/List.h"
#include "driver/Foo.h"
#include "driver/Printers.h"
#include "driver/sequence/Bodies.h"

using Tallox::List;

namespace Bodies {

void PushPop1() {
  List<int> list;
  for (int i = 1; i <= 5; ++i) list.push_back(i);
  std::cout << "Original list:\n";
  DumpList(list);
  std::cout << "pop_front() until empty:\n";
  while (!list.empty()) {
    list.pop_front();
    // DumpList writes nothing for an empty list, so the five removals give four lines: 2 3 4 5
    // down to 5 alone.
    DumpList(list);
  }
}

void Foo1() {
  const Foo first(1, 2);
  const Foo second(3, 4);
  const Foo third(5, 6);
  List<Foo> list;
  list.push_back(first);
  list.push_back(second);
  list.push_back(third);

  // Captures the list by reference, so each call reports its state at that moment: 3 and NOT EMPTY
  // first, then 0 and EMPTY after the three removals.
  const auto write_count = [&list] {
    std::cout << "Count is: " << list.size() << std::endl;
    std::cout << "List is " << (list.empty() ? "EMPTY" : "NOT EMPTY") << std::endl;
  };
  write_count();
  list.pop_front();
  list.pop_front();
  list.pop_front();
  write_count();
}

}  // namespace Bodies
