// SPDX-License-Identifier: BSL-1.0

// The program the debugger tests stop in: lists of each kind, item type and
// allocator, cursors in each state, iterators in each state and chains that
// the program corrupts on purpose. It stops once, in Inspect(), with every
// value in view in main's frame, then repairs the chains and exits 0.
//
// Built with -g -O0 whatever the build type, so that every local is there to
// print.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <string>
#include <type_traits>

#include "FancyAllocator.h"
#include "containers/IndexedList.h"
#include "containers/PoolAllocator.h"

namespace {

struct Point {
  int x;
  int y;
};

struct Person {
  std::string name;
  int age;
};

// The two shapes of a node's item that the printers must both read: a plain
// member, and a member of an anonymous union (storage the list constructs
// into).
struct PlainItemNode : Tallox::ListLink {
  int item = 0;
};
struct UnionItemNode : Tallox::ListLink {
  UnionItemNode() : item(0) {}
  UnionItemNode(const UnionItemNode&) = delete;
  UnionItemNode& operator=(const UnionItemNode&) = delete;
  ~UnionItemNode() {}  // NOLINT(modernize-use-equals-default): a union member needs a body
  union {
    int item;
  };
};

// A pointer that keeps its address masked, as a hardened allocator might:
// its one member is an integer, so the printers cannot follow the links of
// a list through it and must say so. It offers what the lists use of a
// fancy pointer and no more.
template <class T>
class MaskedPointer {
 public:
  using element_type = T;
  using difference_type = std::ptrdiff_t;

  MaskedPointer() noexcept = default;
  MaskedPointer(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)
  template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
  MaskedPointer(const MaskedPointer<U>& other) noexcept  // NOLINT(google-explicit-constructor)
      : bits_(other.bits_) {}
  template <class U, std::enable_if_t<std::is_void_v<U> && !std::is_void_v<T>, int> = 0>
  explicit MaskedPointer(const MaskedPointer<U>& other) noexcept : bits_(other.bits_) {}

  explicit operator bool() const noexcept { return bits_ != 0; }

  template <class U = T, std::enable_if_t<!std::is_void_v<U>, int> = 0>
  static MaskedPointer pointer_to(U& object) noexcept {
    MaskedPointer pointer;
    pointer.bits_ = reinterpret_cast<std::uintptr_t>(std::addressof(object)) ^ kMask;
    return pointer;
  }
  template <class U = T, std::enable_if_t<!std::is_void_v<U>, int> = 0>
  U& operator*() const noexcept {
    return *get();
  }
  template <class U = T, std::enable_if_t<!std::is_void_v<U>, int> = 0>
  U* operator->() const noexcept {
    return get();
  }

  friend bool operator==(const MaskedPointer& a, const MaskedPointer& b) noexcept {
    return a.bits_ == b.bits_;
  }
  friend bool operator!=(const MaskedPointer& a, const MaskedPointer& b) noexcept {
    return a.bits_ != b.bits_;
  }

 private:
  template <class U>
  friend class MaskedPointer;

  static constexpr std::uintptr_t kMask = 0x5a5a5a5a;

  // The address comes back from the integer: the mask is the point.
  T* get() const noexcept {
    return reinterpret_cast<T*>(bits_ ^ kMask);  // NOLINT(performance-no-int-to-ptr)
  }

  std::uintptr_t bits_ = 0;
};

// Allocates through std::allocator and hands out MaskedPointers.
template <class T>
struct MaskedAllocator {
  using value_type = T;
  using pointer = MaskedPointer<T>;
  using const_pointer = MaskedPointer<const T>;
  using void_pointer = MaskedPointer<void>;
  using const_void_pointer = MaskedPointer<const void>;
  using is_always_equal = std::true_type;
  template <class U>
  struct rebind {
    using other = MaskedAllocator<U>;
  };

  MaskedAllocator() noexcept = default;
  template <class U>
  MaskedAllocator(const MaskedAllocator<U>& /*other*/) noexcept {
  }  // NOLINT(google-explicit-constructor)

  pointer allocate(std::size_t n) { return pointer::pointer_to(*std::allocator<T>().allocate(n)); }
  void deallocate(pointer block, std::size_t n) noexcept {
    std::allocator<T>().deallocate(std::addressof(*block), n);
  }

  friend bool operator==(const MaskedAllocator& /*a*/, const MaskedAllocator& /*b*/) noexcept {
    return true;
  }
  friend bool operator!=(const MaskedAllocator& /*a*/, const MaskedAllocator& /*b*/) noexcept {
    return false;
  }
};

// The link of the node an iterator refers to, for corrupting a chain. The
// iterator holds that link pointer and nothing else.
Tallox::ListLink* LinkOf(Tallox::List<int>::iterator it) {
  static_assert(sizeof it == sizeof(void*), "an iterator is one link pointer");
  Tallox::ListLink* link = nullptr;
  std::memcpy(static_cast<void*>(&link), &it, sizeof it);
  return link;
}

// The debugger's breakpoint: called once with everything in view.
[[gnu::noinline]] void Inspect() {
  asm volatile("");  // keeps the call where it is
}

}  // namespace

int main() {
  Tallox::List<int> empty;
  Tallox::List<int> one{7};
  Tallox::List<int> many{1, 2, 3, 4, 5};
  Tallox::List<std::string> words{"alpha", "beta"};
  Tallox::List<Point> points{{1, 2}, {3, 4}};
  Tallox::List<Person> people{{"Ann", 31}, {"Bo", 4}};
  Tallox::List<Tallox::List<int>> nested{{1, 2}, {}, {3}};
  int targets[2] = {10, 20};
  Tallox::List<int*> pointers{&targets[0], &targets[1]};

  // The cursor on the sentinel (new, and after Reset), on the first, a
  // middle and the last item, on an empty list, and on a node that
  // pop_front took out of the chain.
  Tallox::CursorList<int> cursor_new{10, 20, 30};
  Tallox::CursorList<int> cursor_first{10, 20, 30};
  cursor_first.Next();
  Tallox::CursorList<int> cursor_middle{10, 20, 30};
  cursor_middle.Next();
  cursor_middle.Next();
  Tallox::CursorList<int> cursor_last{10, 20, 30};
  while (cursor_last.Next()) {
  }
  Tallox::CursorList<int> cursor_empty;
  Tallox::CursorList<std::string> cursor_words{"alpha", "beta"};
  cursor_words.Next();
  Tallox::CursorList<int> cursor_stale{10, 20, 30};
  cursor_stale.Next();
  cursor_stale.pop_front();
  Tallox::IndexedList<int> indexed{5, 6, 7, 8};
  indexed.Next();
  indexed.Next();
  indexed.Next();
  Tallox::List<int>& base_ref = indexed;

  Tallox::List<int>::iterator at_begin = many.begin();
  Tallox::List<int>::iterator at_third = std::next(many.begin(), 2);
  Tallox::List<int>::const_iterator at_end = many.cend();
  Tallox::List<int>::iterator at_before_begin = many.before_begin();
  Tallox::List<std::string>::const_iterator at_word = words.cbegin();
  Tallox::List<Person>::iterator at_person = people.begin();

  std::pmr::monotonic_buffer_resource arena;
  Tallox::List<int, std::pmr::polymorphic_allocator<int>> pmr_list({11, 12, 13}, &arena);
  Tallox::CursorList<std::string, std::pmr::polymorphic_allocator<std::string>> pmr_cursor(
      {"x", "y"}, &arena);
  pmr_cursor.Next();
  pmr_cursor.Next();

  Tallox::List<int, TalloxTest::FancyAllocator<int>> fancy{21, 22, 23};
  Tallox::CursorList<int, TalloxTest::FancyAllocator<int>> fancy_cursor{21, 22};
  fancy_cursor.Next();
  auto fancy_at_begin = fancy.begin();
  auto fancy_at_end = fancy.end();
  Tallox::CursorList<int, MaskedAllocator<int>> masked{31, 32};
  masked.Next();
  auto masked_at_begin = masked.begin();

  // Lists whose nodes come from the node pool; the second shares the
  // first's pool.
  Tallox::pool::List<int> pool_list{41, 42, 43};
  Tallox::pool::CursorList<std::string> pool_cursor({"p", "q", "r"}, pool_list.get_allocator());
  pool_cursor.Next();
  pool_cursor.Next();
  Tallox::pool::IndexedList<int> pool_indexed{51, 52};
  (void)pool_indexed[1];
  auto pool_at_second = std::next(pool_list.begin());

  // Chains broken on purpose: a cycle, a cycle back to the sentinel, a
  // chain that ends before the size and one that goes on past it.
  Tallox::List<int> cycle{1, 2, 3, 4};
  Tallox::ListLink* cycle_last = LinkOf(std::next(cycle.begin(), 3));
  cycle_last->next = LinkOf(std::next(cycle.begin(), 1));
  Tallox::List<int> to_sentinel{1, 2};
  Tallox::ListLink* to_sentinel_last = LinkOf(std::next(to_sentinel.begin()));
  to_sentinel_last->next = LinkOf(to_sentinel.before_begin());
  Tallox::List<int> cut{1, 2, 3};
  Tallox::ListLink* cut_second = LinkOf(std::next(cut.begin()));
  Tallox::ListLink* cut_rest = cut_second->next;
  cut_second->next = nullptr;
  Tallox::List<int> overlong{1, 2};
  Tallox::List<int> tail_of_overlong{3, 4};
  Tallox::ListLink* overlong_last = LinkOf(std::next(overlong.begin()));
  overlong_last->next = LinkOf(tail_of_overlong.begin());

  PlainItemNode plain_node;
  plain_node.next = nullptr;
  plain_node.item = 41;
  UnionItemNode union_node;
  union_node.item = 42;

  Inspect();

  cycle_last->next = nullptr;
  to_sentinel_last->next = nullptr;
  cut_second->next = cut_rest;
  overlong_last->next = nullptr;
  const bool iterators_agree =
      *at_begin == 1 && *at_third == 3 && std::next(at_third, 3) == at_end &&
      std::next(at_before_begin) == at_begin && *at_word == "alpha" && at_person->age == 31 &&
      *fancy_at_begin == 21 && std::next(fancy_at_begin, 3) == fancy_at_end &&
      *masked_at_begin == 31 && *pool_at_second == 42 && pool_cursor.Get() == "q";
  return iterators_agree && base_ref.size() == 4 && plain_node.item + union_node.item == 83 ? 0 : 1;
}
