// SPDX-License-Identifier: BSL-1.0

// One operation of list_bench on one container, with the instructions it
// executes counted under callgrind:
//
//   ops_workload OPERATION ITEM CONTAINER [COUNT]
//   ops_workload --list      (prints the operations' names, one a line)
//
//   OPERATION  a name from the table of operations (BenchOperations.h)
//   ITEM       int | DynamicPerson
//   CONTAINER  CursorList | forward_list | list | List | IndexedList
//   COUNT      items in the list (default 100000)
//
// The operation is the work that list_bench times, set up the same way, for
// one round; only its measured work runs inside MeasuredRegion, so
//   valgrind --tool=callgrind --toggle-collect='MeasuredRegion*' ops_workload ...
// counts its instructions and nothing of the setup. callgrind_ops.sh runs
// every combination and prints the instructions per item side by side.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "BenchItems.h"
#include "BenchLists.h"
#include "BenchOperations.h"
#include "TypeList.h"

// Runs `work(context)`. Kept out of line so that callgrind can collect
// inside it alone.
[[gnu::noinline]] void MeasuredRegion(void (*work)(void*), void* context) { work(context); }

namespace {

// Runs one round of `Operation` on `Impl` with n items, its measured work
// inside MeasuredRegion; returns the round's checksum.
template <class Operation, class Impl>
std::uint64_t RunRound(std::size_t n) {
  Fixture<Operation, Impl> fixture(n);
  return fixture.Round([](auto&& work) {
    using Work = std::remove_reference_t<decltype(work)>;
    MeasuredRegion([](void* context) { (*static_cast<Work*>(context))(); }, &work);
  });
}

// Finds the named operation, item type and container in the tables and runs
// it; false if any name is unknown.
bool Run(const std::string& operation, const std::string& item, const std::string& container,
         std::size_t n) {
  bool found = false;
  ForEachType(BenchOperations{}, [&](auto operation_tag) {
    using Operation = typename decltype(operation_tag)::type;
    if (operation != Operation::kName) return;
    ForEachType(BenchItems{}, [&](auto item_tag) {
      using T = typename decltype(item_tag)::type;
      if (item != ItemTraits<T>::kName) return;
      ForEachType(WorkloadContainers<T>{}, [&](auto impl_tag) {
        using Impl = typename decltype(impl_tag)::type;
        if (container != Impl::kName) return;
        const std::uint64_t check = RunRound<Operation, Impl>(n);
        std::printf("%s %s %s count=%zu check=%llu\n", Operation::kName, ItemTraits<T>::kName,
                    Impl::kName, n, static_cast<unsigned long long>(check));
        found = true;
      });
    });
  });
  return found;
}

int Usage() {
  std::fprintf(stderr, "usage: ops_workload OPERATION ITEM CONTAINER [COUNT]\n  OPERATION:");
  ForEachType(BenchOperations{}, [](auto operation_tag) {
    std::fprintf(stderr, " %s", decltype(operation_tag)::type::kName);
  });
  std::fprintf(stderr, "\n  ITEM:");
  ForEachType(BenchItems{}, [](auto item_tag) {
    std::fprintf(stderr, " %s", ItemTraits<typename decltype(item_tag)::type>::kName);
  });
  std::fprintf(stderr, "\n  CONTAINER:");
  ForEachType(WorkloadContainers<int>{},
              [](auto impl_tag) { std::fprintf(stderr, " %s", decltype(impl_tag)::type::kName); });
  std::fprintf(stderr, "\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--list") {
    ForEachType(BenchOperations{},
                [](auto operation_tag) { std::puts(decltype(operation_tag)::type::kName); });
    return 0;
  }
  if (argc < 4 || argc > 5) return Usage();
  std::size_t n = 100000;
  if (argc > 4) {
    char* end = nullptr;
    const long long parsed = std::strtoll(argv[4], &end, 10);
    if (*end != '\0' || parsed < 0) return Usage();
    n = static_cast<std::size_t>(parsed);
  }
  return Run(argv[1], argv[2], argv[3], n) ? 0 : Usage();
}
