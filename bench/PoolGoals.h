// SPDX-License-Identifier: BSL-1.0

#pragma once

// The workloads of the node pool's goals, and the containers they compare:
// list_bench --pool_goals runs each workload on each of its containers in a
// process of its own, cold (the first round, every page new) and steady
// (the later rounds of that process, which keeps making and dropping lists).
//
// A cell is one workload on one container with one item type. Its rounds
// run in a child process (`pool_goal_cells NAME`, which prints
// each round's nanoseconds per item), so that the first round meets a fresh
// heap; the mimalloc peer's child runs with the library preloaded.
//
// The containers: the pooled CursorList; CursorList and std::forward_list
// with std::allocator; std::forward_list over a per-list
// std::pmr::unsynchronized_pool_resource and over a per-list
// std::pmr::monotonic_buffer_resource (each made and dropped with its list,
// as a pool is); std::forward_list under preloaded mimalloc; Boost.Container's
// slist with adaptive_pool and with node_allocator, where Boost is found; and,
// for the comparison of the lists' own costs, std::forward_list over a pool.
//
// The floor of the cold figures: first_touch writes, in a fresh mapping, as
// many bytes as the blocks of a pooled list of a million ints take, so the
// cold rounds can be set against what the page faults alone cost.

#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <forward_list>
#include <iterator>
#include <memory>
#include <memory_resource>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(TALLOX_BENCH_BOOST)
#include <boost/container/adaptive_pool.hpp>
#include <boost/container/node_allocator.hpp>
#include <boost/container/slist.hpp>
#endif

#include "BenchItems.h"
#include "BenchLists.h"
#include "TypeList.h"
#include "containers/PoolAllocator.h"

namespace pool_goals {

using Clock = std::chrono::steady_clock;

template <class Work>
double NanosecondsOf(Work&& work) {
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// ----- Containers -----
//
// A container of the goals: its adapter's operations (BenchLists.h), and a
// Holder, which owns one list and whatever memory resource it draws on; the
// holder is made and dropped with its list.

template <class Adapter>
struct Plain : Adapter {
  struct Holder {
    typename Adapter::Container list;
  };
};

// A std::forward_list over a memory resource of its own.
template <class T, class Resource>
struct OverResource : StdForwardList<T, std::pmr::polymorphic_allocator<T>> {
  struct Holder {
    Resource resource;
    std::forward_list<T, std::pmr::polymorphic_allocator<T>> list{&resource};
  };
};

template <class T>
struct PoolCursor : Plain<PooledCursorList<T>> {
  static constexpr const char* kName = "PoolCursorList";
};
template <class T>
struct Cursor : Plain<TalloxCursorList<T>> {
  static constexpr const char* kName = "CursorList";
};
template <class T>
struct Forward : Plain<StdForwardList<T>> {
  static constexpr const char* kName = "forward_list";
};
// Run in a process that preloads mimalloc.
template <class T>
struct ForwardMimalloc : Plain<StdForwardList<T>> {
  static constexpr const char* kName = "forward_list+mimalloc";
  static constexpr bool kPreloadsMimalloc = true;
};
template <class T>
struct ForwardUnsyncPool : OverResource<T, std::pmr::unsynchronized_pool_resource> {
  static constexpr const char* kName = "forward_list+unsync_pool";
};
template <class T>
struct ForwardMonotonic : OverResource<T, std::pmr::monotonic_buffer_resource> {
  static constexpr const char* kName = "forward_list+monotonic";
};
template <class T>
struct ForwardOverPool : Plain<StdForwardList<T, Tallox::PoolAllocator<T>>> {
  static constexpr const char* kName = "forward_list+pool";
};

#if defined(TALLOX_BENCH_BOOST)
template <class T, class A>
struct BoostSlist : ForwardAdapter<boost::container::slist<T, A>> {
  using Container = boost::container::slist<T, A>;
  template <class Get>
  static void AppendEach(Container& list, std::size_t n, Get&& get) {
    auto last = list.before_begin();
    for (std::size_t i = 0; i < n; ++i) last = list.insert_after(last, get(i));
  }
  struct Holder {
    Container list;
  };
};
template <class T>
struct SlistAdaptivePool : BoostSlist<T, boost::container::adaptive_pool<T>> {
  static constexpr const char* kName = "slist+adaptive_pool";
};
template <class T>
struct SlistNodeAllocator : BoostSlist<T, boost::container::node_allocator<T>> {
  static constexpr const char* kName = "slist+node_allocator";
};
template <class T>
using BuildPeers =
    TypeList<PoolCursor<T>, Cursor<T>, Forward<T>, ForwardUnsyncPool<T>, ForwardMonotonic<T>,
             ForwardMimalloc<T>, SlistAdaptivePool<T>, SlistNodeAllocator<T>>;
#else
template <class T>
using BuildPeers = TypeList<PoolCursor<T>, Cursor<T>, Forward<T>, ForwardUnsyncPool<T>,
                            ForwardMonotonic<T>, ForwardMimalloc<T>>;
#endif

template <class T>
using PlainPeers = TypeList<PoolCursor<T>, Cursor<T>, Forward<T>>;
// The same pool under both: the lists' own costs side by side.
template <class T>
using SamePool = TypeList<PoolCursor<T>, ForwardOverPool<T>>;

// Not a container: fresh memory, for the floor of the cold figures.
template <class T>
struct FreshMemory {
  static constexpr const char* kName = "fresh_memory";
};

template <class Impl, class = void>
struct PreloadsMimalloc : std::false_type {};
template <class Impl>
struct PreloadsMimalloc<Impl, std::void_t<decltype(Impl::kPreloadsMimalloc)>> : std::true_type {};

// ----- Workloads -----
//
// A workload has a name, the containers it compares (`Peers<T>`), the item
// types it runs with, its item count, and `Round<Impl, T>(n)`, which does
// one round and returns the nanoseconds of its timed part.

constexpr std::size_t kMillion = 1000000;
// The rounds of a cell: the first cold, the others steady.
constexpr int kRounds = 7;

template <class Impl>
using HolderOf = typename Impl::Holder;

// A holder whose list has n copies of the sample item, built untimed.
template <class Impl, class T>
std::unique_ptr<HolderOf<Impl>> Filled(std::size_t n) {
  auto holder = std::make_unique<HolderOf<Impl>>();
  AppendCopies<Impl>(holder->list, ItemTraits<T>::Sample(), n);
  return holder;
}

// Builds a list with push_back (forward_list: insert_after its last), then
// destroys it.
struct BuildBack {
  static constexpr const char* kName = "build_back+destroy";
  template <class T>
  using Peers = BuildPeers<T>;
  template <class Impl, class T>
  static double Round(std::size_t n) {
    const T item = ItemTraits<T>::Sample();
    return NanosecondsOf([&] {
      auto holder = std::make_unique<HolderOf<Impl>>();
      Impl::AppendEach(holder->list, n, [&item](std::size_t) -> const T& { return item; });
      holder.reset();
    });
  }
};

// Builds a list with push_front, then destroys it.
struct BuildFront {
  static constexpr const char* kName = "build_front+destroy";
  template <class T>
  using Peers = BuildPeers<T>;
  template <class Impl, class T>
  static double Round(std::size_t n) {
    const T item = ItemTraits<T>::Sample();
    return NanosecondsOf([&] {
      auto holder = std::make_unique<HolderOf<Impl>>();
      Impl::PushFront(holder->list, item, n);
      holder.reset();
    });
  }
};

// Builds a list, erases every second item, destroys it.
struct EraseHalf {
  static constexpr const char* kName = "build+erase_half+destroy";
  template <class T>
  using Peers = PlainPeers<T>;
  template <class Impl, class T>
  static double Round(std::size_t n) {
    const T item = ItemTraits<T>::Sample();
    return NanosecondsOf([&] {
      auto holder = std::make_unique<HolderOf<Impl>>();
      AppendCopies<Impl>(holder->list, item, n);
      Impl::EraseEverySecond(holder->list);
      holder.reset();
    });
  }
};

// Builds a list (not timed), then destroys it.
struct Destroy {
  static constexpr const char* kName = "destroy";
  template <class T>
  using Peers = PlainPeers<T>;
  template <class Impl, class T>
  static double Round(std::size_t n) {
    auto holder = Filled<Impl, T>(n);
    return NanosecondsOf([&] { holder.reset(); });
  }
};

// Empties a list with pop_front, then destroys the empty list.
struct PopFront {
  static constexpr const char* kName = "pop_front+destroy";
  template <class T>
  using Peers = PlainPeers<T>;
  template <class Impl, class T>
  static double Round(std::size_t n) {
    auto holder = Filled<Impl, T>(n);
    return NanosecondsOf([&] {
      Impl::Drain(holder->list);
      holder.reset();
    });
  }
};

// Copy-constructs a list (the copy's destruction is not timed).
struct Copy {
  static constexpr const char* kName = "copy";
  template <class T>
  using Peers = PlainPeers<T>;
  template <class Impl, class T>
  static double Round(std::size_t n) {
    auto source = Filled<Impl, T>(n);
    std::unique_ptr<typename Impl::Container> copy;
    return NanosecondsOf([&] { copy = std::make_unique<typename Impl::Container>(source->list); });
  }
};

template <class T>
std::vector<T> KeyedItems(std::size_t n) {
  std::vector<T> items;
  items.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    items.push_back(ItemTraits<T>::Make(static_cast<std::uint32_t>(i)));
  return items;
}

// Walks a freshly built list (CursorList with its cursor).
struct WalkFresh {
  static constexpr const char* kName = "walk";
  template <class T>
  using Peers = PlainPeers<T>;
  template <class Impl, class T>
  static double Round(std::size_t n) {
    auto holder = std::make_unique<HolderOf<Impl>>();
    const std::vector<T> items = KeyedItems<T>(n);
    Impl::AppendEach(holder->list, n, [&items](std::size_t i) -> const T& { return items[i]; });
    std::uint64_t sum = 0;
    const double ns = NanosecondsOf([&] { sum = Impl::Walk(holder->list); });
    Sink(sum);
    return ns;
  }
  static void Sink(std::uint64_t sum) { benchmark::DoNotOptimize(sum); }
};

// Walks a list of which a random half was erased and refilled, as after a
// while of churn: the refilled items take the erased nodes' memory, in the
// order the allocator gives it back.
struct WalkChurned {
  static constexpr const char* kName = "walk_churned";
  template <class T>
  using Peers = PlainPeers<T>;
  template <class Impl, class T>
  static double Round(std::size_t n) {
    auto holder = std::make_unique<HolderOf<Impl>>();
    auto& list = holder->list;
    const std::vector<T> items = KeyedItems<T>(n);
    Impl::AppendEach(list, n, [&items](std::size_t i) -> const T& { return items[i]; });
    std::mt19937 random(12345);
    std::size_t erased = 0;
    for (auto it = list.before_begin(); std::next(it) != list.end();) {
      if ((random() & 1) != 0) {
        list.erase_after(it);
        ++erased;
      } else {
        ++it;
      }
    }
    for (std::size_t refilled = 0; refilled < erased;) {
      for (auto it = list.before_begin(); it != list.end() && refilled < erased; ++it) {
        if ((random() & 1) != 0) {
          it = list.insert_after(it, items[refilled]);
          ++refilled;
        }
      }
    }
    std::uint64_t sum = 0;
    const double ns = NanosecondsOf([&] { sum = Impl::Walk(list); });
    WalkFresh::Sink(sum);
    return ns;
  }
};

// The lists' own costs, the same pool under both.
struct SamePushFront {
  static constexpr const char* kName = "push_front@one_pool";
  template <class T>
  using Peers = SamePool<T>;
  template <class Impl, class T>
  static double Round(std::size_t n) {
    auto holder = std::make_unique<HolderOf<Impl>>();
    const T item = ItemTraits<T>::Sample();
    return NanosecondsOf([&] { Impl::PushFront(holder->list, item, n); });
  }
};
struct SameInsertAfter {
  static constexpr const char* kName = "insert_after@one_pool";
  template <class T>
  using Peers = SamePool<T>;
  template <class Impl, class T>
  static double Round(std::size_t n) {
    auto holder = std::make_unique<HolderOf<Impl>>();
    const T item = ItemTraits<T>::Sample();
    AppendCopies<Impl>(holder->list, item, 2);
    return NanosecondsOf([&] { Impl::InsertAfter(holder->list, item, n); });
  }
};
struct SameEraseAfter {
  static constexpr const char* kName = "erase_after@one_pool";
  template <class T>
  using Peers = SamePool<T>;
  template <class Impl, class T>
  static double Round(std::size_t n) {
    auto holder = Filled<Impl, T>(n);
    return NanosecondsOf([&] { Impl::EraseEverySecond(holder->list); });
  }
};
struct SamePopFront {
  static constexpr const char* kName = "pop_front@one_pool";
  template <class T>
  using Peers = SamePool<T>;
  template <class Impl, class T>
  static double Round(std::size_t n) {
    auto holder = Filled<Impl, T>(n);
    return NanosecondsOf([&] { Impl::Drain(holder->list); });
  }
};

// The bytes of the blocks of a pooled list of n items: what its pool left
// in the thread's cache when it ended.
template <class T>
std::size_t PooledBytes(std::size_t n) {
  Tallox::pool::ReleaseCachedBlocks();
  {
    Tallox::pool::CursorList<T> list;
    for (std::size_t i = 0; i < n; ++i) list.push_back(ItemTraits<T>::Sample());
  }
  const std::size_t bytes = Tallox::pool::CachedBytes();
  Tallox::pool::ReleaseCachedBlocks();
  return bytes;
}

// Writes as many bytes as a pooled list of n items takes, in memory freshly
// mapped (never used by the process before, whatever the heap holds), so
// that every page is touched for the first time: the floor of a cold build.
// The mapping is made and dropped outside the timed part.
struct FirstTouch {
  static constexpr const char* kName = "first_touch";
  static constexpr bool kIntOnly = true;
  template <class T>
  using Peers = TypeList<FreshMemory<T>>;
  template <class Impl, class T>
  static double Round(std::size_t n) {
    static const std::size_t bytes = PooledBytes<T>(n);
    void* const memory =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return 0;
    const double ns = NanosecondsOf([&] { std::memset(memory, 1, bytes); });
    benchmark::DoNotOptimize(memory);
    munmap(memory, bytes);
    return ns;
  }
};

// 100,000 lists of 10 ints, each built and destroyed before the next.
struct SmallLists {
  static constexpr const char* kName = "100000_lists_of_10";
  static constexpr bool kIntOnly = true;
  template <class T>
  using Peers = PlainPeers<T>;
  template <class Impl, class T>
  static double Round(std::size_t n) {
    const T item = ItemTraits<T>::Sample();
    return NanosecondsOf([&] {
      for (std::size_t made = 0; made < n; made += 10) {
        HolderOf<Impl> holder;
        AppendCopies<Impl>(holder.list, item, 10);
      }
    });
  }
};

template <class Workload, class = void>
struct IntOnly : std::false_type {};
template <class Workload>
struct IntOnly<Workload, std::void_t<decltype(Workload::kIntOnly)>> : std::true_type {};

using Workloads =
    TypeList<BuildBack, BuildFront, Destroy, EraseHalf, PopFront, Copy, WalkFresh, WalkChurned,
             SamePushFront, SameInsertAfter, SameEraseAfter, SamePopFront, SmallLists, FirstTouch>;

// A goal: the subject's time divided by the reference's is at most
// `at_most` (below it, for `strictly`), cold, steady, or both, with every
// item type the workload runs with or with `item` alone. The reference is
// a container of the same workload, or of `reference_workload` where that
// is set (the floor).
struct Goal {
  const char* workload;
  const char* subject;
  const char* reference;
  double at_most;
  bool strictly;
  bool cold;
  bool steady;
  const char* item = nullptr;
  const char* reference_workload = nullptr;
};

// The goals, for each item type the workload runs with.
inline std::vector<Goal> Goals() {
  std::vector<Goal> goals;
  const char* const kInt = ItemTraits<int>::kName;
  for (const char* build : {BuildBack::kName, BuildFront::kName}) {
    goals.push_back({build, "PoolCursorList", "forward_list", 0.25, false, false, true, kInt});
    goals.push_back(
        {build, "PoolCursorList", "forward_list+mimalloc", 0.60, false, false, true, kInt});
    for (const char* peer : {"forward_list+unsync_pool", "forward_list+monotonic",
                             "slist+adaptive_pool", "slist+node_allocator"}) {
      goals.push_back({build, "PoolCursorList", peer, 1.0, true, false, true});
    }
    goals.push_back({build, "PoolCursorList", FreshMemory<int>::kName, 1.3, false, true, false,
                     kInt, FirstTouch::kName});
  }
  goals.push_back(
      {Destroy::kName, "PoolCursorList", "forward_list", 0.05, false, false, true, kInt});
  for (const char* work : {EraseHalf::kName, PopFront::kName, Copy::kName}) {
    goals.push_back({work, "PoolCursorList", "forward_list", 0.40, false, true, true});
  }
  for (const char* walk : {WalkFresh::kName, WalkChurned::kName}) {
    goals.push_back({walk, "PoolCursorList", "forward_list", 1.0, false, true, true});
  }
  for (const char* own :
       {SamePushFront::kName, SameInsertAfter::kName, SameEraseAfter::kName, SamePopFront::kName}) {
    goals.push_back({own, "PoolCursorList", "forward_list+pool", 1.25, false, true, true});
  }
  goals.push_back({SmallLists::kName, "PoolCursorList", "forward_list", 0.60, false, true, true});
  return goals;
}

// One cell: a workload on a container with an item type.
struct Cell {
  std::string workload;
  std::string item;
  std::string container;
  bool preload_mimalloc = false;
  double (*round)(std::size_t n) = nullptr;

  std::string Name() const { return workload + "/" + item + "/" + container; }
};

// Every cell, in report order.
inline std::vector<Cell> Cells() {
  std::vector<Cell> cells;
  ForEachType(Workloads{}, [&](auto workload_tag) {
    using Workload = typename decltype(workload_tag)::type;
    ForEachType(BenchItems{}, [&](auto item_tag) {
      using T = typename decltype(item_tag)::type;
      if (IntOnly<Workload>::value && !std::is_same_v<T, int>) return;
      ForEachType(typename Workload::template Peers<T>{}, [&](auto impl_tag) {
        using Impl = typename decltype(impl_tag)::type;
        cells.push_back(Cell{Workload::kName, ItemTraits<T>::kName, Impl::kName,
                             PreloadsMimalloc<Impl>::value, &Workload::template Round<Impl, T>});
      });
    });
  });
  return cells;
}

}  // namespace pool_goals
