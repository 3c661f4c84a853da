// SPDX-License-Identifier: BSL-1.0

// Uses the installed headers the way a user's program would: every kind of
// list, strings, sorting, merging, the cursor, indexing, the pool, pmr and
// the range members where the standard library has them, and a class that
// holds a list of itself. Built under a user's strict warnings. Returns
// nonzero when any result is wrong; names the standard library it was built
// with.

#include <containers/IndexedList.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "containers/CursorList.h"
#include "containers/PoolAllocator.h"

#if __has_include(<memory_resource>)
#include <memory_resource>
#endif
#if defined(__cpp_lib_memory_resource) && __cpp_lib_memory_resource >= 201603L
// The header can exist in a language mode where the library offers nothing from it, so the
// feature-test macro decides. The header defines that macro, so it has to be included before this
// test.
#define CONSUMER_PMR 1
#else
#define CONSUMER_PMR 0
#endif

namespace {

// Expect adds to this count and lets main run on, so one run reports each wrong result it reaches;
// main turns the count into the exit status.
int failures = 0;

void Expect(bool ok, const char* what) {
  if (!ok) {
    std::printf("wrong result: %s\n", what);
    ++failures;
  }
}

// A class that holds a list of its own type, and iterators into it, while it
// is still incomplete.
struct Folder {
  std::string name;
  Tallox::CursorList<Folder> subfolders;
  Tallox::CursorList<Folder>::iterator newest;
  Tallox::CursorList<Folder>::const_iterator oldest;
};

struct PooledFolder {
  Tallox::pool::List<PooledFolder> subfolders;
  Tallox::pool::List<PooledFolder>::const_iterator first;
};

// No separator goes between items, so an expected string is the items run together in list order.
template <class L>
std::string Joined(const L& list) {
  std::string out;
  for (const auto& item : list) out += item;
  return out;
}

}  // namespace

int main() {
  Tallox::IndexedList<int> numbers{10, 20, 30};
  numbers[1] = 25;
  Expect(numbers[0] == 10 && numbers[1] == 25 && numbers[2] == 30, "operator[] reads and writes");
  Expect(numbers.size() == 3 && numbers.validate(), "size and bookkeeping");

  // Index 3 is one past the last of three items. If the access returns, Expect(false) records the
  // failure; an exception of another type would leave main uncaught.
  try {
    (void)numbers[3];
    Expect(false, "operator[] past the end throws");
  } catch (const Tallox::SubscriptError& error) {
    Expect(error.index() == 3, "SubscriptError carries the index");
    Expect(std::strcmp(error.what(), "Invalid Index") == 0, "SubscriptError message");
  }

  Tallox::CursorList<int> cursor{1, 3};
  // Reset puts the cursor before the first item, so it takes one Next to stand on the 1. Insert
  // then places the 2 between 1 and 3.
  cursor.Reset();
  cursor.Next();
  cursor.Insert(2);
  int sum = 0;
  int count = 0;
  // Each item becomes a decimal digit, 1, 12, 123, so one number checks both values and order.
  for (cursor.Reset(); cursor.Next(); ++count) sum = sum * 10 + cursor.Get();
  Expect(count == 3 && sum == 123, "CursorList inserts after the cursor");

  Tallox::CursorList<std::string> words{"pear", "fig", "apple"};
  words.sort();
  Tallox::CursorList<std::string> more{"banana", "grape"};
  // Merging needs both lists sorted: words was sorted above and more is written in order. The
  // nodes move over, which leaves more empty.
  words.merge(more);
  Expect(Joined(words) == "applebananafiggrapepear" && more.empty(), "sort and merge strings");
  // Removes apple, banana and grape; fig and pear stay, in that order, for the reversal below.
  Expect(Tallox::erase_if(words, [](const std::string& w) { return w.size() > 4; }) == 3,
         "erase_if counts what it removes");
  words.reverse();
  Expect(Joined(words) == "pearfig" && words == Tallox::CursorList<std::string>{"pear", "fig"},
         "reverse and compare");
  Expect(Tallox::CursorList<std::string>{"a"} < Tallox::CursorList<std::string>{"b"},
         "lists order by their items");

  Tallox::pool::CursorList<long> pooled{5, 1, 4};
  // Built from pooled's allocator because splicing hands nodes from one list to the other, and the
  // receiving list must be able to free them.
  Tallox::pool::CursorList<long> sharing(pooled.get_allocator());
  sharing.push_back(3);
  // Sorting comes before the splice: 1 4 5, then the 3 goes in front, which reads as 3145. Sorting
  // afterwards would give 1345.
  pooled.sort();
  pooled.splice_after(pooled.cbefore_begin(), sharing);
  long total = 0;
  for (long item : pooled) total = total * 10 + item;
  Expect(total == 3145 && pooled.size() == 4 && sharing.empty(), "pooled lists share a pool");

  Folder root{"root", {}, {}, {}};
  root.newest =
      root.subfolders.insert_after(root.subfolders.before_begin(), Folder{"a", {}, {}, {}});
  root.newest->subfolders.push_back(Folder{"b", {}, {}, {}});
  root.oldest = root.subfolders.cbegin();
  // The copy gets its own subfolders, but its newest and oldest still point into root's list, so
  // the check reads oldest through root.
  Folder copy = root;
  Expect(copy.subfolders.front().subfolders.front().name == "b" && root.oldest->name == "a",
         "a class holds a list of itself");
  PooledFolder pooled_root;
  // emplace_front returns a reference to the new item, so the second call adds a folder inside the
  // first.
  pooled_root.subfolders.emplace_front().subfolders.emplace_front();
  pooled_root.first = pooled_root.subfolders.cbegin();
  Expect(pooled_root.first->subfolders.size() == 1, "a class holds a pooled list of itself");

#if CONSUMER_PMR
  std::pmr::monotonic_buffer_resource arena;
  Tallox::CursorList<std::pmr::string, std::pmr::polymorphic_allocator<std::pmr::string>> names(
      &arena);
  // The arena is declared before the list and so outlives it. The allocator hands its resource to
  // the string it constructs, though the call passes only text.
  names.emplace_back("a name long enough to leave the small-string buffer");
  Expect(names.front().get_allocator().resource() == &arena, "pmr items use the list's resource");
#endif

#if TALLOX_RANGE_MEMBERS
  const std::vector<int> source{7, 8, 9};
  Tallox::IndexedList<int> ranged(Tallox::from_range, source);
  ranged.append_range(source);
  ranged.prepend_range(std::vector<int>{6});
  // 7 8 9, then the same three appended, then 6 in front: 6 7 8 9 7 8 9, so index 6 holds the last
  // 9.
  Expect(ranged.size() == 7 && ranged[0] == 6 && ranged[6] == 9, "range members");
#endif

#if defined(_LIBCPP_VERSION)
  const char* library = "libc++";
#elif defined(__GLIBCXX__)
  const char* library = "libstdc++";
#else
  const char* library = "another standard library";
#endif
  if (failures == 0) std::printf("consumer: all good, with %s\n", library);
  // The count itself is not returned, since an exit status may keep only its low eight bits and
  // 256 failures would look like success.
  return failures == 0 ? 0 : 1;
}
