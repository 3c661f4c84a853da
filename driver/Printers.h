// SPDX-License-Identifier: BSL-1.0

#pragma once

// The printers that show lists on standard output. Each one that takes a
// CursorList walks it with the list's own cursor: Reset, then Next until it
// returns false, writing Get() on every step. So PrintList, PrintItems and
// PrintPointees leave the caller's cursor on the last item (or on the front
// of an empty list), while DisplayList walks a copy and leaves the caller's
// list untouched. An end of line is std::endl: a newline and a flush.
//
// Writing the cursor is writing the list: PrintList, PrintItems and
// PrintPointees need the list to themselves, while DumpList and DisplayList
// only read it, as its const members that leave the cursor alone do.

#include <iostream>
#include <ostream>

#include "containers/CursorList.h"
#include "containers/List.h"
#include "driver/Person.h"

// The line that tests write between two listings of a list: a newline, 33
// hyphens, a newline.
inline constexpr const char* kSeparator = "\n---------------------------------\n";

// Writes the items of a plain list, each followed by two blanks, then an end
// of line, by following the chain of nodes from the head sentinel. Writes
// nothing at all for an empty list.
inline void DumpList(const Tallox::List<int>& list) {
  const Tallox::ListLink* link = list.head().next;
  if (link == nullptr) return;
  for (; link != nullptr; link = link->next) std::cout << Tallox::List<int>::ItemOf(*link) << "  ";
  std::cout << std::endl;
}

// Writes each item followed by two blanks, then an end of line. Moves the
// list's cursor, even though the list is read-only.
inline void PrintList(const Tallox::CursorList<int>& list) {
  list.Reset();
  while (list.Next()) std::cout << list.Get() << "  ";
  std::cout << std::endl;
}

// Writes the same line as PrintList, from a copy of the caller's list, whose
// items and cursor therefore stay as they are. The copy is the point.
inline void DisplayList(
    Tallox::CursorList<int> list) {  // NOLINT(performance-unnecessary-value-param)
  PrintList(list);
}

// Writes each record by its text form, which ends its own line, then one
// more end of line. Moves the list's cursor.
template <class T>
void PrintItems(const Tallox::CursorList<T>& list) {
  list.Reset();
  while (list.Next()) std::cout << list.Get();
  std::cout << std::endl;
}

// Writes each record the list points to by its text form, then one more end
// of line. Moves the list's cursor; the records are only read.
inline void PrintPointees(const Tallox::CursorList<const Person*>& list) {
  list.Reset();
  while (list.Next()) std::cout << *list.Get();
  std::cout << std::endl;
}
