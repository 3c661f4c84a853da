// SPDX-License-Identifier: BSL-1.0

// Tests of the cursor: walking and reading, writing through Get, walking
// two lists in step, and inserting and removing at the cursor.

#include <iostream>

#include "containers/CursorList.h"
#include "driver/Foo.h"
#include "driver/Printers.h"
#include "driver/sequence/Bodies.h"

using Tallox::CursorList;

namespace {

// Resets the cursor, then steps it forward `steps` times.
void Advance(CursorList<int>& list, unsigned steps) {
  // Reset leaves the cursor before the first item, so with steps = 0 there is no current item and
  // with steps = 3 the third is current.
  list.Reset();
  for (unsigned step = 0; step < steps; ++step) list.Next();
}

}  // namespace

namespace Bodies {

void Cursor1() {
  CursorList<int> list;
  for (int i = 1; i <= 5; ++i) list.push_back(i);
  PrintList(list);
  std::cout << std::endl;
  // PrintList left the cursor on the last item; without this Reset the loop would end at once.
  list.Reset();
  while (list.Next()) std::cout << list.Get() << std::endl;
  std::cout << std::endl;
}

void Cursor2() {
  const Foo first(1, 2);
  const Foo second(3, 4);
  const Foo third(5, 6);
  CursorList<Foo> list;

  // The list is captured by reference, so the second call sees the three records added after the
  // first.
  const auto write_count = [&list] {
    std::cout << (list.empty() ? "The list is empty. Count = " : "The list is NOT empty. Count = ")
              << list.size() << std::endl;
  };
  write_count();
  list.push_back(first);
  list.push_back(second);
  list.push_back(third);
  PrintItems(list);
  write_count();
  list.Reset();
  while (list.Next()) std::cout << list.Get();
  std::cout << std::endl;
}

void Cursor3() {
  CursorList<int> list;
  for (int i = 0; i < 5; ++i) list.push_back(i);
  PrintList(list);
  std::cout << kSeparator;
  // Get gives access to the stored item, so the loop turns 0 1 2 3 4 into 0 10 20 30 40 in place.
  list.Reset();
  while (list.Next()) list.Get() = list.Get() * 10;
  PrintList(list);
  std::cout << std::endl;
}

void Cursor4() {
  CursorList<int> p;
  for (int i = 0; i < 5; ++i) p.push_back(i);
  // q has its own items: p ends as 0 10 20 30 40 while q still holds 0 1 2 3 4.
  CursorList<int> q(p);
  p.Reset();
  q.Reset();
  // q steps only after p has stepped.
  while (p.Next() && q.Next()) p.Get() = q.Get() * 10;
  PrintList(p);
  std::cout << kSeparator;
  PrintList(q);
  std::cout << std::endl;
}

void Insert1() {
  CursorList<int> list;
  list.Reset();
  // The cursor stays on the front, so each goes before the others.
  for (int item : {99, 98, 97}) {
    std::cout << "Insert " << item << " in front:\n";
    list.Insert(item);
    // DisplayList walks a copy. PrintList would move this cursor to the last item, and the next
    // Insert would land there.
    DisplayList(list);
  }
  std::cout << "Insert 21 after front:\n";
  // The list is now 97 98 99. This steps onto 97, so 21 goes between 97 and 98.
  list.Next();
  list.Insert(21);
  DisplayList(list);
  std::cout << "Insert 22 at the end:\n";
  Advance(list, list.size());
  list.Insert(22);
  DisplayList(list);
  for (int item : {23, 24}) {
    std::cout << "Insert " << item << " at the end:\n";
    // Steps onto the item inserted last; otherwise 24 would go in before 23.
    list.Next();
    list.Insert(item);
    DisplayList(list);
  }
}

void Insert2() {
  CursorList<int> list;
  std::cout << "Insert 10 numbers:\n";
  for (int i = 1; i <= 10; ++i) {
    list.Insert(i);
    list.Next();
  }
  DisplayList(list);
  std::cout << "Interleave 10 numbers:\n";
  list.Reset();
  for (int i = 1; i <= 10; ++i) {
    list.Next();
    list.Insert(i * 10);
    // Steps over the number just inserted, so that the next round's first Next reaches the next
    // original one: 1 10 2 20 and so on.
    list.Next();
  }
  DisplayList(list);
}

void Remove1() {
  CursorList<int> list;
  for (int i = 1; i <= 10; ++i) list.push_back(i);
  std::cout << "Original list:\n";
  PrintList(list);

  std::cout << "Remove first item:\n";
  list.Reset();
  list.Remove();
  PrintList(list);

  std::cout << "Remove the fourth item:\n";
  // The cursor stops on the third item, and Remove takes the one after it: 5, from 2 3 4 5 and so
  // on.
  Advance(list, 3);
  list.Remove();
  PrintList(list);

  std::cout << "Remove the second and third items:\n";
  Advance(list, 1);
  list.Remove();
  list.Remove();
  PrintList(list);

  std::cout << "Remove the last item:\n";
  // Stops on the item before the last, since Remove takes the one that follows the cursor.
  Advance(list, list.size() - 1);
  list.Remove();
  PrintList(list);

  std::cout << "push_back 20:\n";
  list.push_back(20);
  DisplayList(list);

  std::cout << "Remove first item until empty:\n";
  // One Reset serves every round, because Remove leaves the cursor in front and DisplayList does
  // not touch it.
  list.Reset();
  while (!list.empty()) {
    list.Remove();
    DisplayList(list);
  }
}

void Remove2() {
  CursorList<int> list;
  for (int i = 1; i <= 5; ++i) list.push_back(i);
  std::cout << "Original list:\n";
  PrintList(list);
  std::cout << "Remove the last item until empty:\n";
  while (!list.empty()) {
    // With one item left this is zero steps, so the cursor stays before it. The loop's test keeps
    // size() - 1 from being taken on an empty list.
    Advance(list, list.size() - 1);
    list.Remove();
    DisplayList(list);
  }
}

}  // namespace Bodies
