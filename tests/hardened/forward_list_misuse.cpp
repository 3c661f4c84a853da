// One misuse of std::forward_list, named by the argument, for
// forward_list_checks.sh: which of them libstdc++'s checking modes catch.
// Not a test of the lists; not built by the project.

#include <cstdio>
#include <forward_list>
#include <iterator>
#include <memory_resource>
#include <string>
int main(int argc, char** argv) {
  std::string c = argv[1];
  std::forward_list<int> l{1, 2};
  std::forward_list<int> e;
  std::forward_list<int> o{3};
  volatile int sink = 0;
  if (c == "front") sink = e.front();
  if (c == "deref_end") sink = *l.end();
  if (c == "inc_end") {
    auto it = l.end();
    ++it;
    sink = it == l.end();
  }
  if (c == "insert_after_end") l.insert_after(l.end(), 3);
  if (c == "emplace_after_end") l.emplace_after(l.end(), 3);
  if (c == "erase_after_end") l.erase_after(l.end());
  if (c == "erase_after_last") l.erase_after(std::next(l.begin()));
  if (c == "splice_after_end") l.splice_after(l.end(), o);
  if (c == "splice_it_last") l.splice_after(l.before_begin(), o, o.begin());
  if (c == "merge_unequal" || c == "splice_unequal" || c == "swap_unequal") {
    std::pmr::monotonic_buffer_resource r1, r2;
    std::pmr::forward_list<int> a({1}, &r1), b({2}, &r2);
    if (c == "merge_unequal") a.merge(b);
    if (c == "splice_unequal") a.splice_after(a.before_begin(), b);
    if (c == "swap_unequal") a.swap(b);
  }
  std::printf("survived %d\n", (int)sink);
}
