// SPDX-License-Identifier: BSL-1.0

// One misuse of std::forward_list, named by the argument, for
// forward_list_checks.sh: which of them the checking modes of libstdc++ and
// of libc++ catch. Not a test of the lists; not built by the project. A
// misuse that is not caught may crash, or go on and print "survived".

#include <cstdio>
#include <forward_list>
#include <iterator>
#include <memory_resource>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: forward_list_misuse MISUSE\n");
    return 2;
  }
  const std::string misuse = argv[1];
  std::forward_list<int> list{1, 2};
  std::forward_list<int> empty;
  std::forward_list<int> other{3};
  volatile int sink = 0;
  if (misuse == "front") sink = empty.front();
  if (misuse == "deref_end") sink = *list.end();
  if (misuse == "inc_end") {
    auto it = list.end();
    ++it;
    sink = static_cast<int>(it == list.end());
  }
  if (misuse == "insert_after_end") list.insert_after(list.end(), 3);
  if (misuse == "emplace_after_end") list.emplace_after(list.end(), 3);
  if (misuse == "erase_after_end") list.erase_after(list.end());
  if (misuse == "erase_after_last") list.erase_after(std::next(list.begin()));
  if (misuse == "splice_after_end") list.splice_after(list.end(), other);
  if (misuse == "splice_it_last") list.splice_after(list.before_begin(), other, other.begin());
  if (misuse == "merge_unequal" || misuse == "splice_unequal" || misuse == "swap_unequal") {
    std::pmr::monotonic_buffer_resource resource_a;
    std::pmr::monotonic_buffer_resource resource_b;
    std::pmr::forward_list<int> a({1}, &resource_a);
    std::pmr::forward_list<int> b({2}, &resource_b);
    if (misuse == "merge_unequal") a.merge(b);
    if (misuse == "splice_unequal") a.splice_after(a.before_begin(), b);
    if (misuse == "swap_unequal") a.swap(b);
  }
  std::printf("survived %d\n", static_cast<int>(sink));
}
