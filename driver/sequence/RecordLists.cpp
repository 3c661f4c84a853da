// SPDX-License-Identifier: BSL-1.0

// Tests that store records, and pointers to records, in cursor lists:
// appending, removing at the front, copying and assignment.

#include <iostream>
#include <memory>

#include "containers/CursorList.h"
#include "driver/DynamicPerson.h"
#include "driver/Foo.h"
#include "driver/Person.h"
#include "driver/Printers.h"
#include "driver/Rosters.h"
#include "driver/sequence/Bodies.h"

using Tallox::CursorList;

namespace {

// The rows of the rosters that these tests use.
constexpr int kRowsUsed = 5;

template <class Roster, class Record>
void AppendFirstRows(const Roster& roster, CursorList<Record>& list) {
  for (int row = 0; row < kRowsUsed; ++row) list.push_back(roster[row]);
}

}  // namespace

namespace Bodies {

void PushPop2() {
  CursorList<Person> list;
  AppendFirstRows(kPersonRoster, list);
  while (!list.empty()) {
    std::cout << "List with " << list.size() << std::endl;
    PrintItems(list);
    list.pop_front();
  }
}

void Copy() {
  CursorList<Person> list;
  AppendFirstRows(kPersonRoster, list);
  PrintItems(list);
  const CursorList<Person> copy(list);
  std::cout << "\nCopy using copy ctor:\n";
  std::cout << "----------------\n";
  PrintItems(copy);
}

// The heap lists are held by unique_ptr so that they are freed also when an
// exception leaves the body; on the normal path the body deletes them itself,
// in its own order.
void Assign1() {
  auto first = std::make_unique<CursorList<DynamicPerson>>();
  AppendFirstRows(kDynamicRoster, *first);
  PrintItems(*first);
  auto second = std::make_unique<CursorList<DynamicPerson>>();
  *second = *first;
  std::cout << "\nCopy via assignment:\n";
  std::cout << "----------------\n";
  PrintItems(*second);
  first.reset();
  second.reset();
}

void Assign2() {
  auto list = std::make_unique<CursorList<DynamicPerson>>();
  AppendFirstRows(kDynamicRoster, *list);
  PrintItems(*list);
  const CursorList<DynamicPerson>& same = *list;
  *list = same;
  std::cout << "\nCopy via assignment:\n";
  std::cout << "----------------\n";
  PrintItems(*list);
  list.reset();
}

void Foo2() {
  const Foo first(1, 2);
  const Foo second(3, 4);
  const Foo third(5, 6);
  CursorList<Foo> list;
  list.push_back(first);
  list.push_back(second);
  list.push_back(third);
  PrintItems(list);
}

void Person1() {
  CursorList<Person> list;
  AppendFirstRows(kPersonRoster, list);
  PrintItems(list);
}

// The list holds addresses of roster rows only; destroying it leaves the
// rows alone.
void Person2() {
  CursorList<const Person*> list;
  for (int row = 0; row < kRowsUsed; ++row) list.push_back(&kPersonRoster[row]);
  PrintPointees(list);
}

}  // namespace Bodies
