// SPDX-License-Identifier: BSL-1.0

// Pooled lists made and dropped on several threads at once, and handed from
// thread to thread: a list built on one thread ends on another, so its
// pool's blocks go to that thread's cache. Each thread's cache is its own,
// and each pool is used by one thread at a time (the hand-over goes through
// a lock); ThreadSanitizer runs this test to see that nothing else is shared.
// And pools that end after their thread's cache has closed (thread_local
// lists made before the cache opened) give their blocks straight back.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <forward_list>
#include <memory>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "containers/PoolAllocator.h"

namespace {

using Pooled = Tallox::pool::CursorList<std::uint32_t>;

// Lists waiting for another thread, each with the number of its maker.
class Exchange {
 public:
  void Put(std::size_t maker, std::unique_ptr<Pooled> list) {
    const std::lock_guard<std::mutex> lock(mutex_);
    lists_.emplace_back(maker, std::move(list));
  }
  // A list another thread made, or null.
  std::unique_ptr<Pooled> TakeFromOther(std::size_t taker) {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = lists_.begin(); it != lists_.end(); ++it) {
      if (it->first != taker) {
        std::unique_ptr<Pooled> list = std::move(it->second);
        lists_.erase(it);
        return list;
      }
    }
    return nullptr;
  }
  std::size_t Left() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return lists_.size();
  }

 private:
  std::mutex mutex_;
  std::deque<std::pair<std::size_t, std::unique_ptr<Pooled>>> lists_;
};

// The sum a list of `n` items from `first` on must have.
std::uint64_t SumOf(std::uint32_t first, std::uint32_t n) {
  return static_cast<std::uint64_t>(n) * first + static_cast<std::uint64_t>(n) * (n - 1) / 2;
}

TEST(PoolThreadsTest, ListsMadeOnOneThreadEndOnAnother) {
  constexpr std::size_t kThreads = 4;
  constexpr std::uint32_t kRounds = 400;
  Exchange exchange;
  std::vector<std::size_t> bad(kThreads, 0);
  std::vector<std::size_t> taken(kThreads, 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (std::uint32_t round = 0; round < kRounds; ++round) {
        // A list of its own that lives and ends here, one that a
        // forward_list shares a pool with, and one for another thread.
        const std::uint32_t n = 1 + (round * 37 + static_cast<std::uint32_t>(t) * 11) % 300;
        Pooled mine;
        for (std::uint32_t i = 0; i < n; ++i) mine.push_back(round + i);
        std::forward_list<std::uint32_t, Tallox::PoolAllocator<std::uint32_t>> peer(
            mine.get_allocator());
        peer.assign(mine.begin(), mine.end());
        mine.remove_if([](std::uint32_t item) { return item % 2 == 0; });
        mine.insert_after(mine.cbefore_begin(), peer.begin(), peer.end());
        auto shared = std::make_unique<Pooled>(mine);
        if (std::accumulate(shared->begin(), shared->end(), std::uint64_t{0}) !=
            std::accumulate(mine.begin(), mine.end(), std::uint64_t{0})) {
          ++bad[t];
        }
        shared->assign(peer.begin(), peer.end());
        exchange.Put(t, std::move(shared));
        if (std::unique_ptr<Pooled> other = exchange.TakeFromOther(t)) {
          const std::uint32_t count = other->size();
          const std::uint32_t first = count == 0 ? 0 : other->front();
          if (std::accumulate(other->begin(), other->end(), std::uint64_t{0}) !=
              SumOf(first, count)) {
            ++bad[t];
          }
          other->push_front(1);
          other->erase_after(other->cbegin());
          ++taken[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t t = 0; t < kThreads; ++t) {
    EXPECT_EQ(bad[t], 0u) << "thread " << t;
  }
  EXPECT_GT(std::accumulate(taken.begin(), taken.end(), std::size_t{0}), 0u);
  // The lists left over end on this thread.
  while (exchange.TakeFromOther(kThreads)) {
  }
  EXPECT_EQ(exchange.Left(), 0u);
}

// An upstream allocator whose instances are all equal, so that the pools
// over it cache their blocks, and which counts the blocks it has out.
std::atomic<long> upstream_blocks{0};
template <class T>
struct CountingUpstream {
  using value_type = T;
  CountingUpstream() = default;
  template <class U>
  CountingUpstream(const CountingUpstream<U>& /*other*/) noexcept {}  // NOLINT: converts
  T* allocate(std::size_t n) {
    T* block = std::allocator<T>().allocate(n);
    ++upstream_blocks;
    return block;
  }
  void deallocate(T* block, std::size_t n) noexcept {
    --upstream_blocks;
    std::allocator<T>().deallocate(block, n);
  }
  friend bool operator==(const CountingUpstream&, const CountingUpstream&) noexcept { return true; }
  friend bool operator!=(const CountingUpstream&, const CountingUpstream&) noexcept {
    return false;
  }
};
template <class T>
using CountedList = Tallox::CursorList<T, Tallox::PoolAllocator<T, CountingUpstream<T>>>;

// Opens the calling thread's cache: a pool ends and leaves its blocks there.
void OpenTheCache() {
  { CountedList<int> early{1, 2, 3}; }
  EXPECT_GT(Tallox::pool::CachedBytes<CountingUpstream<void*>>(), 0u);
}

// A thread_local list made before its thread's cache opened ends after the
// cache has closed, when the thread ends: its pool must then give every
// block back upstream, whichever way the list hands its nodes back (all at
// once, its items destroyed first or not, or one by one to a shared pool).
TEST(PoolThreadsTest, PoolsEndingAfterTheirThreadsCacheGiveTheirBlocksBack) {
  struct Case {
    const char* name;
    void (*run)();
  };
  const Case cases[] = {
      {"alone on its pool",
       [] {
         thread_local CountedList<int> late;
         for (int i = 0; i < 5000; ++i) late.push_back(i);
         OpenTheCache();
       }},
      {"alone on its pool, items with a destructor",
       [] {
         thread_local CountedList<std::string> late;
         for (int i = 0; i < 5000; ++i) late.push_back(std::string(40, 'x'));
         OpenTheCache();
       }},
      {"sharing its pool",
       [] {
         thread_local CountedList<int> late;
         thread_local CountedList<int> partner(late.get_allocator());
         for (int i = 0; i < 5000; ++i) late.push_back(i);
         partner.push_back(1);
         OpenTheCache();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::thread(c.run).join();
    EXPECT_EQ(upstream_blocks.load(), 0);
  }
}

}  // namespace
