// SPDX-License-Identifier: BSL-1.0

// Several threads read one shared, read-only list at the same time, through
// every member that leaves the cursor alone, for each list of the family.
// Each reader checks all it reads, and reads its own positions (reader r
// the items at r, r + kReaders, ...), so a reader that saw another's item
// would fail. Under ThreadSanitizer (the tsan preset) any write that one of
// these members made to the shared list would be reported as a race; in the
// other builds the readers' own checks run.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "containers/IndexedList.h"

namespace {

constexpr int kItems = 300;
constexpr int kReaders = 4;
constexpr int kRounds = 20;

// The item at position i: distinct, so any item read in the wrong place shows.
int ItemAt(int i) { return 1000 + 3 * i; }

template <class L>
L MakeShared() {
  std::vector<int> items(kItems);
  for (int i = 0; i < kItems; ++i) items[static_cast<std::size_t>(i)] = ItemAt(i);
  return L(items.begin(), items.end());
}

// What one reader found wrong, if anything.
class Findings {
 public:
  void Expect(bool good, const std::string& what) {
    if (!good && first_.empty()) first_ = what;
  }
  const std::string& First() const { return first_; }

 private:
  std::string first_;
};

// Holds every reader until all have started, so that their reads overlap.
class StartingLine {
 public:
  void ArriveAndWait() {
    waiting_.fetch_add(1);
    while (waiting_.load() < kReaders) std::this_thread::yield();
  }

 private:
  std::atomic<int> waiting_{0};
};

template <class L>
void CheckCopy(const L& copy, int reader, Findings& findings) {
  findings.Expect(copy.validate() && copy.size() == static_cast<std::size_t>(kItems),
                  "a copy is not whole");
  if constexpr (std::is_base_of_v<Tallox::CursorList<int>, L>) {
    // A copy of its own gives a reader a cursor of its own.
    copy.Reset();
    for (int i = 0; i <= reader; ++i) copy.Next();
    findings.Expect(copy.Get() == ItemAt(reader), "the copy's cursor is not on its item");
  }
  if constexpr (std::is_base_of_v<Tallox::IndexedList<int>, L>) {
    findings.Expect(copy[kItems - 1 - reader] == ItemAt(kItems - 1 - reader),
                    "the copy's operator[] gave another item");
  }
}

// One reader's rounds over the shared list, by every member that may run
// beside the other readers.
template <class L>
std::string Read(const L& shared, const L& same, int reader, StartingLine& start) {
  Findings findings;
  start.ArriveAndWait();
  for (int round = 0; round < kRounds; ++round) {
    findings.Expect(shared.size() == static_cast<std::size_t>(kItems), "size() is wrong");
    findings.Expect(!shared.empty() && shared.max_size() >= shared.size(),
                    "empty() or max_size() is wrong");
    findings.Expect(shared.get_allocator() == std::allocator<int>(), "get_allocator() is wrong");
    findings.Expect(shared.front() == ItemAt(0) && shared.back() == ItemAt(kItems - 1),
                    "front() or back() is wrong");
    findings.Expect(std::next(shared.before_begin()) == shared.begin() &&
                        shared.cbegin() == shared.begin() && shared.cend() == shared.end(),
                    "the iterators disagree");

    // This reader's own positions, each reached from the front.
    for (int i = reader; i < kItems; i += kReaders) {
      findings.Expect(*std::next(shared.begin(), i) == ItemAt(i),
                      "position " + std::to_string(i) + " holds another item");
    }

    // Every item, by the iterators and by the chain of links.
    int i = 0;
    for (auto it = shared.cbegin(); it != shared.cend(); ++it, ++i) {
      findings.Expect(*it == ItemAt(i), "the iterators read another item");
    }
    findings.Expect(i == kItems, "the iterators read too few or too many items");
    i = 0;
    for (auto link = shared.head().next; link != nullptr; link = link->next, ++i) {
      findings.Expect(L::ItemOf(*link) == ItemAt(i), "the chain holds another item");
    }
    findings.Expect(std::accumulate(shared.begin(), shared.end(), 0) ==
                        kItems * ItemAt(0) + 3 * kItems * (kItems - 1) / 2,
                    "the sum of the items is wrong");

    findings.Expect(shared.validate(), "validate() is false");
    findings.Expect(shared == same && !(shared != same) && !(shared < same) && shared <= same &&
                        shared >= same && !(shared > same),
                    "the comparisons are wrong");

    // Copying the shared list is one of the reads under test.
    const L copy(shared);  // NOLINT(performance-unnecessary-copy-initialization)
    findings.Expect(copy == shared, "a copy differs");
    CheckCopy(copy, reader, findings);
    const L copy_with_allocator(shared, shared.get_allocator());
    findings.Expect(copy_with_allocator == shared, "a copy with an allocator differs");
  }
  return findings.First();
}

template <class L>
class ConcurrentReadersTest : public ::testing::Test {};

using Lists =
    ::testing::Types<Tallox::List<int>, Tallox::CursorList<int>, Tallox::IndexedList<int>>;
struct ListNames {
  template <class L>
  static std::string GetName(int) {
    if (std::is_base_of_v<Tallox::IndexedList<int>, L>) return "IndexedList";
    if (std::is_base_of_v<Tallox::CursorList<int>, L>) return "CursorList";
    return "List";
  }
};
TYPED_TEST_SUITE(ConcurrentReadersTest, Lists, ListNames);

TYPED_TEST(ConcurrentReadersTest, ReadersOfOneListSeeOnlyTheirOwnItems) {
  using L = TypeParam;
  const L shared = MakeShared<L>();
  const L same = MakeShared<L>();
  if constexpr (std::is_base_of_v<Tallox::CursorList<int>, L>) {
    // The cursor on the second item: no reader may move it.
    shared.Reset();
    shared.Next();
    shared.Next();
  }

  StartingLine start;
  std::vector<std::string> findings(kReaders);
  std::vector<std::thread> readers;
  readers.reserve(kReaders);
  for (int r = 0; r < kReaders; ++r) {
    readers.emplace_back(
        [&, r] { findings[static_cast<std::size_t>(r)] = Read(shared, same, r, start); });
  }
  for (std::thread& reader : readers) reader.join();

  for (int r = 0; r < kReaders; ++r) {
    EXPECT_EQ(findings[static_cast<std::size_t>(r)], "") << "reader " << r;
  }
  EXPECT_TRUE(shared.validate());
  if constexpr (std::is_base_of_v<Tallox::CursorList<int>, L>) {
    EXPECT_EQ(shared.Get(), ItemAt(1)) << "a reader moved the shared list's cursor";
  }
}

}  // namespace
