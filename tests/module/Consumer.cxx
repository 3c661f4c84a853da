// SPDX-License-Identifier: BSL-1.0

// A program that takes the library through `import tallox;` alone, and uses
// every name the module exports: the lists and their links, the non-member
// functions (erase and erase_if unqualified, found by argument-dependent
// lookup; swap qualified, since std::swap would serve an unqualified call),
// deduction, the range members (every toolchain the test runs has them),
// SubscriptError, the pool and the precondition handler. It prints what it
// finds, for the test to compare.
//
// Its last act breaks a precondition, which the module checks only if it
// was compiled with the checks on (TALLOX_HARDENED=1, or no NDEBUG): the
// handler installed here then reports it and ends the program.

#include <cstdlib>
#include <iostream>
#include <string>
#include <type_traits>
#include <vector>

import tallox;

namespace {

template <class List>
void Print(const char* what, const List& list) {
  std::cout << what << ':';
  for (const auto& item : list) std::cout << ' ' << item;
  std::cout << '\n';
}

[[noreturn]] void ReportAndExit(const Tallox::PreconditionFailure& failure) {
  std::cout << "precondition: " << failure.message << '\n';
  std::exit(EXIT_SUCCESS);
}

}  // namespace

int main() {
  Tallox::CursorList<int> cursor{5, 1, 4};
  cursor.sort();
  Tallox::CursorList<int> more{6, 3, 2};
  more.sort();
  cursor.merge(more);  // 1 2 3 4 5 6
  cursor.Reset();
  cursor.Next();
  cursor.Next();
  cursor.Insert(20);  // after the 2, where the cursor stands
  cursor.Next();
  cursor.Remove();  // the 3, after the 20
  Print("cursor", cursor);
  std::cout << "cursor on " << cursor.Get() << '\n';

  Tallox::IndexedList<std::string> words{"alpha", "beta"};
  words[1] = "gamma";
  try {
    words[2] = "delta";
  } catch (const Tallox::SubscriptError& error) {
    std::cout << "subscript: " << error.what() << ' ' << error.index() << '\n';
  }
  Print("words", words);

  const std::vector<long> numbers{7, 8, 9};
  Tallox::IndexedList deduced(numbers.begin(), numbers.end());
  static_assert(std::is_same_v<decltype(deduced), Tallox::IndexedList<long>>);
  Tallox::List ranged(Tallox::from_range, numbers);
  static_assert(std::is_same_v<decltype(ranged), Tallox::List<long>>);
  ranged.append_range(deduced);
  ranged.prepend_range(std::vector<long>{6});
  Print("ranges", ranged);

  Tallox::List<int> a{1, 2, 3};
  Tallox::List<int> b{1, 2, 4};
  std::cout << "compare: " << (a == b) << (a != b) << (a < b) << ((a <=> b) > 0) << '\n';
  Tallox::swap(a, b);
  const auto odd = erase_if(a, [](int item) { return item % 2 != 0; });
  const auto twos = erase(b, 2);
  std::cout << "erased " << odd << " and " << twos << '\n';
  Print("a", a);

  // The chain behind head(): the sentinel link, then one node per item.
  static_assert(std::is_same_v<Tallox::ListLink, Tallox::BasicListLink<void*>>);
  static_assert(std::is_same_v<Tallox::ListNode<int>, Tallox::BasicListNode<int, void*>>);
  static_assert(std::is_base_of_v<Tallox::ListLink, Tallox::ListNode<int>>);
  const Tallox::ListLink& head = cursor.head();
  int sum = 0;
  for (const Tallox::ListLink* link = head.next; link != nullptr; link = link->next) {
    sum += Tallox::CursorList<int>::ItemOf(*link);
  }
  std::cout << "sum " << sum << '\n';

  static_assert(
      std::is_same_v<Tallox::pool::List<int>, Tallox::List<int, Tallox::PoolAllocator<int>>>);
  {
    Tallox::pool::IndexedList<int> pooled{3, 1, 2};
    Tallox::pool::CursorList<int> shared(pooled.get_allocator());
    shared.push_back(9);
    shared.splice_after(shared.cbefore_begin(), pooled);
    Print("pooled", shared);
    std::cout << "one pool " << (pooled.get_allocator() == shared.get_allocator()) << '\n';
  }
  std::cout << "cached " << (Tallox::pool::CachedBytes() > 0);
  Tallox::pool::ReleaseCachedBlocks();
  std::cout << ", released " << (Tallox::pool::CachedBytes() == 0) << '\n';

  static_assert(
      std::is_same_v<std::remove_cv_t<decltype(Tallox::from_range)>, Tallox::from_range_t>);
  const Tallox::PreconditionHandler previous = Tallox::SetPreconditionHandler(&ReportAndExit);
  std::cout << "handler " << (previous != nullptr) << std::endl;
  const Tallox::List<int> empty;
  const int unchecked = empty.front();  // ends in ReportAndExit
  std::cout << "unchecked front " << unchecked << '\n';
  return EXIT_FAILURE;
}
