// SPDX-License-Identifier: BSL-1.0

// The stress test's workload on one list implementation, for side-by-side
// measurement (instruction counts under callgrind, wall time, peak memory):
//
//   stress_workload CONTAINER [ALLOCATOR [COUNT]]
//
//   CONTAINER  CursorList | forward_list
//   ALLOCATOR  default | monotonic | pool | nodepool   (default: default)
//   COUNT      number of records appended   (default: 1000000)
//
// The work is the driver's own (driver/sequence/StressWork.h), the same for
// both containers: COUNT copies of row 0 of the dynamic roster (a node and
// two name arrays per record) appended to a heap list, a second heap list
// assigned the first, the first deleted, then the second. Both append as
// list_bench's push_back does (BenchLists.h) and are assigned with their own
// operator=.
//
// "monotonic" and "pool" give both lists a std::pmr::polymorphic_allocator
// over a std::pmr::monotonic_buffer_resource or an
// unsynchronized_pool_resource; only the nodes come from it, the names are
// still allocated by the record itself. The resource is created and released
// inside the measured region. "nodepool" gives each list a
// Tallox::PoolAllocator, a pool of its own (the copy-assigned list keeps its
// own), which ends with the list.
//
// Prints one line: the milliseconds of each step and of the whole workload.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>

#include "BenchLists.h"
#include "containers/PoolAllocator.h"
#include "driver/DynamicPerson.h"
#include "driver/Rosters.h"
#include "driver/sequence/StressWork.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Steps {
  double append = 0;
  double assign = 0;
  double delete_source = 0;
  double delete_copy = 0;
  double release = 0;
  double total = 0;
};

// Runs the driver's stress work (StressWork.h) on the lists of adapter
// `Impl` (BenchLists.h), each built by `make_list`, timing each step.
template <class Impl, class MakeList>
void Run(long count, MakeList make_list, Steps& steps) {
  using ListType = typename Impl::Container;
  StressWork([&make_list] { return std::unique_ptr<ListType>(make_list()); },
             [count](ListType& list) {
               AppendCopies<Impl>(list, kDynamicRoster[0], static_cast<std::size_t>(count));
             },
             [](StressStep /*step*/) {},
             [&steps](StressStep step, auto work) {
               const Clock::time_point from = Clock::now();
               work();
               const double taken = Milliseconds(from, Clock::now());
               switch (step) {
                 case StressStep::kAppend:
                   steps.append = taken;
                   break;
                 case StressStep::kAssign:
                   steps.assign = taken;
                   break;
                 case StressStep::kDeleteSource:
                   steps.delete_source = taken;
                   break;
                 case StressStep::kDeleteCopy:
                   steps.delete_copy = taken;
                   break;
               }
             });
}

// Runs the workload with the named allocator: "default", or "monotonic" or
// "pool" for a std::pmr resource.
template <template <class, class> class Adapter>
void RunOn(const std::string& allocator, long count, Steps& steps) {
  using Record = DynamicPerson;
  const Clock::time_point start = Clock::now();
  if (allocator == "default") {
    using Impl = Adapter<Record, std::allocator<Record>>;
    using ListType = typename Impl::Container;
    Run<Impl>(
        count, [] { return new ListType(); }, steps);
  } else if (allocator == "nodepool") {
    using Impl = Adapter<Record, Tallox::PoolAllocator<Record>>;
    using ListType = typename Impl::Container;
    Run<Impl>(
        count, [] { return new ListType(); }, steps);
  } else {
    using Alloc = std::pmr::polymorphic_allocator<Record>;
    using Impl = Adapter<Record, Alloc>;
    using ListType = typename Impl::Container;
    std::optional<std::pmr::monotonic_buffer_resource> monotonic;
    std::optional<std::pmr::unsynchronized_pool_resource> pool;
    std::pmr::memory_resource* resource = nullptr;
    if (allocator == "monotonic") {
      resource = &monotonic.emplace();
    } else {
      resource = &pool.emplace();
    }
    Run<Impl>(
        count, [resource] { return new ListType(Alloc(resource)); }, steps);
    const Clock::time_point released_from = Clock::now();
    monotonic.reset();
    pool.reset();
    steps.release = Milliseconds(released_from, Clock::now());
  }
  steps.total = Milliseconds(start, Clock::now());
}

int Usage() {
  std::fprintf(stderr,
               "usage: stress_workload CursorList|forward_list [default|monotonic|pool|nodepool "
               "[COUNT]]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) return Usage();
  const std::string container = argv[1];
  const std::string allocator = argc > 2 ? argv[2] : "default";
  long count = 1000000;
  if (argc > 3) {
    char* end = nullptr;
    count = std::strtol(argv[3], &end, 10);
    if (*end != '\0' || count < 0) return Usage();
  }

  const bool known_container = container == "CursorList" || container == "forward_list";
  const bool known_allocator = allocator == "default" || allocator == "monotonic" ||
                               allocator == "pool" || allocator == "nodepool";
  if (!known_container || !known_allocator) return Usage();

  // The first output allocates the stream's buffer. Done before the work, it
  // comes before the frees of the lists, as in list_driver; after them,
  // that one allocation would have the allocator merge the six million
  // freed blocks, half a billion instructions that list_driver never runs.
  std::printf("%s %s count=%ld ", container.c_str(), allocator.c_str(), count);
  std::fflush(stdout);

  Steps steps;
  if (container == "CursorList") {
    RunOn<TalloxCursorList>(allocator, count, steps);
  } else {
    RunOn<StdForwardList>(allocator, count, steps);
  }
  std::printf(
      "append_ms=%.3f assign_ms=%.3f delete_source_ms=%.3f delete_copy_ms=%.3f release_ms=%.3f "
      "total_ms=%.3f\n",
      steps.append, steps.assign, steps.delete_source, steps.delete_copy, steps.release,
      steps.total);
  return 0;
}
