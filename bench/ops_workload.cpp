// One list operation on one container, with the instructions it executes
// counted under callgrind:
//
//   ops_workload OPERATION ITEM CONTAINER [COUNT]
//
//   OPERATION  push_back | copy | assign | destroy | pop_front | walk | insert
//   ITEM       int | DynamicPerson
//   CONTAINER  CursorList | forward_list | list
//   COUNT      items in the list (default 100000)
//
// The operation is the work that list_bench times, set up the same way; only
// the operation itself runs inside MeasuredRegion, so
//   valgrind --tool=callgrind --toggle-collect='MeasuredRegion*' ops_workload ...
// counts its instructions and nothing of the setup. callgrind_ops.sh runs
// every combination and prints the instructions per item side by side.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchItems.h"
#include "BenchLists.h"

// Runs `work(context)`. Kept out of line so that callgrind can collect
// inside it alone.
[[gnu::noinline]] void MeasuredRegion(void (*work)(void*), void* context) { work(context); }

namespace {

template <class Work>
void Measure(Work work) {
  MeasuredRegion([](void* context) { (*static_cast<Work*>(context))(); }, &work);
}

template <class Impl, class T>
bool Run(const std::string& operation, std::size_t n) {
  using Container = typename Impl::Container;
  const T item = ItemTraits<T>::Sample();
  std::uint64_t sum = 0;
  if (operation == "push_back") {
    auto list = std::make_unique<Container>();
    Measure([&] { Impl::Append(*list, item, n); });
  } else if (operation == "copy") {
    Container source;
    Impl::Append(source, item, n);
    std::unique_ptr<Container> copy;
    Measure([&] { copy = std::make_unique<Container>(source); });
  } else if (operation == "assign") {
    Container source;
    Impl::Append(source, item, n);
    auto target = std::make_unique<Container>();
    Measure([&] { Impl::Assign(*target, source); });
  } else if (operation == "destroy") {
    auto* list = new Container();
    Impl::Append(*list, item, n);
    Measure([&] { delete list; });
  } else if (operation == "pop_front") {
    auto list = std::make_unique<Container>();
    Impl::Append(*list, item, n);
    Measure([&] { Impl::Drain(*list); });
  } else if (operation == "walk") {
    Container list;
    Impl::Append(list, item, n);
    Measure([&] { sum = Impl::Walk(list); });
  } else if (operation == "insert") {
    auto list = std::make_unique<Container>();
    Impl::Append(*list, item, 1);
    Measure([&] { Impl::InsertAfterFirst(*list, item, n); });
  } else {
    return false;
  }
  std::printf("%s %s %s count=%zu key_sum=%llu\n", operation.c_str(), ItemTraits<T>::kName,
              Impl::kName, n, static_cast<unsigned long long>(sum));
  return true;
}

template <class T>
bool RunOn(const std::string& container, const std::string& operation, std::size_t n) {
  if (container == TalloxCursorList<T>::kName) return Run<TalloxCursorList<T>, T>(operation, n);
  if (container == StdForwardList<T>::kName) return Run<StdForwardList<T>, T>(operation, n);
  if (container == StdList<T>::kName) return Run<StdList<T>, T>(operation, n);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: ops_workload OPERATION ITEM CONTAINER [COUNT]\n");
    return 2;
  }
  const std::string operation = argv[1];
  const std::string item = argv[2];
  const std::string container = argv[3];
  std::size_t n = 100000;
  if (argc > 4) {
    char* end = nullptr;
    const long long parsed = std::strtoll(argv[4], &end, 10);
    if (*end != '\0' || parsed < 0) {
      std::fprintf(stderr, "ops_workload: COUNT must be a number of items\n");
      return 2;
    }
    n = static_cast<std::size_t>(parsed);
  }
  bool known = false;
  if (item == "int") {
    known = RunOn<int>(container, operation, n);
  } else if (item == "DynamicPerson") {
    known = RunOn<DynamicPerson>(container, operation, n);
  }
  if (!known) {
    std::fprintf(stderr, "ops_workload: unknown operation, item or container\n");
    return 2;
  }
  return 0;
}
