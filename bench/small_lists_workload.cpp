// SPDX-License-Identifier: BSL-1.0

// Many small lists held at once, for bench/memory.sh to measure what a small
// list takes in all:
//
//   small_lists_workload CONTAINER LISTS ITEMS
//
//   CONTAINER  CursorList | PoolCursorList | forward_list
//
// Makes LISTS lists of ITEMS ints each, side by side in one array, all alive
// together at the end, and exits. The peak resident memory of the process,
// less that of a run with no lists, divided by LISTS, is the bytes one list
// takes: its object and everything it allocates.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchLists.h"

namespace {

template <class Impl>
void Fill(std::size_t lists, std::size_t items) {
  std::vector<typename Impl::Container> held;
  held.reserve(lists);
  for (std::size_t i = 0; i < lists; ++i) {
    held.emplace_back();
    AppendCopies<Impl>(held.back(), static_cast<int>(i), items);
  }
  std::printf("%zu lists of %zu, objects of %zu bytes\n", held.size(), items,
              sizeof(typename Impl::Container));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: small_lists_workload CursorList|PoolCursorList|forward_list "
                 "LISTS ITEMS\n");
    return 2;
  }
  const std::string container = argv[1];
  const auto lists = static_cast<std::size_t>(std::strtoull(argv[2], nullptr, 10));
  const auto items = static_cast<std::size_t>(std::strtoull(argv[3], nullptr, 10));
  if (container == "CursorList") {
    Fill<TalloxCursorList<int>>(lists, items);
  } else if (container == "PoolCursorList") {
    Fill<PooledCursorList<int>>(lists, items);
  } else if (container == "forward_list") {
    Fill<StdForwardList<int>>(lists, items);
  } else {
    std::fprintf(stderr, "small_lists_workload: unknown container %s\n", container.c_str());
    return 2;
  }
  return 0;
}
