// SPDX-License-Identifier: BSL-1.0

#pragma once

// The three lists the benchmarks compare, each behind the same small
// interface, so that every benchmark does the same work on each of them.

#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <iterator>
#include <list>
#include <memory>
#include <type_traits>

#include "BenchItems.h"
#include "TypeList.h"
#include "containers/CursorList.h"
#include "containers/IndexedList.h"
#include "containers/List.h"
#include "containers/PoolAllocator.h"

// Every adapter appends with `AppendEach(list, n, get)`, which puts get(i)
// for i = 0 .. n-1 at the back as the container's push_back does (copied or
// moved as get returns a const or an rvalue reference), and `EmplaceEach`,
// the same through emplace; AppendCopies, below, appends n copies.
// The rest names the work of one benchmark operation (BenchOperations.h):
// `Assign` copies a list into another with the container's own assignment;
// `Drain` removes the items from the front; `Walk` reads every item in order
// and adds up their keys; `InsertAfterFirst` inserts n copies directly after
// the first item, the position not moving; `InsertAfter` inserts n copies
// after the first item, each after the one inserted before; `EraseEverySecond`
// erases the second item, the fourth, and so on; `SpliceAll` moves a whole
// list after the first item of another, `SpliceAllButFirst` all but the
// source's first item.

// A well-mixed hash of an address.
inline std::uint64_t AddressHash(const void* address) {
  std::uint64_t z = reinterpret_cast<std::uintptr_t>(address) * 0x9E3779B97F4A7C15ULL;
  return z ^ (z >> 29);
}

// What the adapters share: the work that all three containers spell alike.
template <class ContainerType>
struct CommonAdapter {
  using Container = ContainerType;
  using Item = typename Container::value_type;
  using Traits = ItemTraits<Item>;

  static void Assign(Container& target, const Container& source) { target = source; }
  static void Drain(Container& list) {
    while (!list.empty()) list.pop_front();
  }
  static std::uint64_t Walk(const Container& list) {
    std::uint64_t sum = 0;
    for (const Item& item : list) sum += Traits::Key(item);
    return sum;
  }
  static void PushFront(Container& list, const Item& item, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) list.push_front(item);
  }
  static void Merge(Container& target, Container& source) {
    target.merge(source, typename Traits::Less());
  }
  static void Sort(Container& list) { list.sort(typename Traits::Less()); }
  // Puts the nodes in an order unrelated to their addresses (sorted by a
  // hash of them), so that a walk in list order jumps about in memory.
  static void Scatter(Container& list) {
    list.sort([](const Item& a, const Item& b) { return AddressHash(&a) < AddressHash(&b); });
  }
  static void Reverse(Container& list) { list.reverse(); }
  static void Unique(Container& list) { list.unique(typename Traits::Equal()); }
  static void RemoveOdd(Container& list) {
    list.remove_if([](const Item& item) { return (Traits::Key(item) & 1) != 0; });
  }
};

// The singly linked lists, which insert, erase and splice after a position.
template <class ContainerType>
struct ForwardAdapter : CommonAdapter<ContainerType> {
  using Container = ContainerType;
  using Item = typename Container::value_type;

  static void InsertAfterFirst(Container& list, const Item& item, std::size_t n) {
    const auto first = list.begin();
    for (std::size_t i = 0; i < n; ++i) list.insert_after(first, item);
  }
  static void InsertAfter(Container& list, const Item& item, std::size_t n) {
    auto position = list.begin();
    for (std::size_t i = 0; i < n; ++i) position = list.insert_after(position, item);
  }
  static void EraseEverySecond(Container& list) {
    for (auto it = list.begin(); it != list.end() && std::next(it) != list.end();) {
      it = list.erase_after(it);
    }
  }
  static void SpliceAll(Container& target, Container& source) {
    target.splice_after(target.begin(), source);
  }
  static void SpliceAllButFirst(Container& target, Container& source) {
    target.splice_after(target.begin(), source, source.begin(), source.end());
  }
};

// The lists that append with push_back and emplace_back.
template <class List>
struct BackAppender {
  template <class Get>
  static void AppendEach(List& list, std::size_t n, Get&& get) {
    for (std::size_t i = 0; i < n; ++i) list.push_back(get(i));
  }
  template <class Get>
  static void EmplaceEach(List& list, std::size_t n, Get&& get) {
    for (std::size_t i = 0; i < n; ++i) list.emplace_back(get(i));
  }
};

// What the three lists of this library share.
template <class ContainerType>
struct TalloxAdapter : ForwardAdapter<ContainerType>, BackAppender<ContainerType> {
  using Container = ContainerType;
};

// The list under test. Its walk and its insertion at the cursor use the
// cursor.
template <class T, class A = std::allocator<T>>
struct TalloxCursorList : TalloxAdapter<Tallox::CursorList<T, A>> {
  using Container = Tallox::CursorList<T, A>;
  static constexpr const char* kName = "CursorList";

  static std::uint64_t Walk(const Container& list) {
    std::uint64_t sum = 0;
    list.Reset();
    while (list.Next()) sum += ItemTraits<T>::Key(list.Get());
    return sum;
  }
  static void InsertAfterFirst(Container& list, const T& item, std::size_t n) {
    list.Reset();
    list.Next();
    for (std::size_t i = 0; i < n; ++i) list.Insert(item);
  }
};

// The plain list, which has no copy assignment: assigned with assign().
template <class T, class A = std::allocator<T>>
struct TalloxList : TalloxAdapter<Tallox::List<T, A>> {
  using Container = Tallox::List<T, A>;
  static constexpr const char* kName = "List";

  static void Assign(Container& target, const Container& source) {
    target.assign(source.begin(), source.end());
  }
};

template <class T, class A = std::allocator<T>>
struct TalloxIndexedList : TalloxAdapter<Tallox::IndexedList<T, A>> {
  using Container = Tallox::IndexedList<T, A>;
  static constexpr const char* kName = "IndexedList";
};

// std::forward_list appends through an iterator to its last element, as a
// list with a tail pointer does.
template <class T, class A = std::allocator<T>>
struct StdForwardList : ForwardAdapter<std::forward_list<T, A>> {
  using Container = std::forward_list<T, A>;
  static constexpr const char* kName = "forward_list";

  template <class Get>
  static void AppendEach(Container& list, std::size_t n, Get&& get) {
    auto last = list.before_begin();  // the list is empty
    for (std::size_t i = 0; i < n; ++i) last = list.insert_after(last, get(i));
  }
  template <class Get>
  static void EmplaceEach(Container& list, std::size_t n, Get&& get) {
    auto last = list.before_begin();
    for (std::size_t i = 0; i < n; ++i) last = list.emplace_after(last, get(i));
  }
};

// std::list inserts, erases and splices before a position; each operation
// passes it the position after the one the singly linked lists are given.
template <class T, class A = std::allocator<T>>
struct StdList : CommonAdapter<std::list<T, A>>, BackAppender<std::list<T, A>> {
  using Container = std::list<T, A>;
  static constexpr const char* kName = "list";
  // std::list's operator= assigns over the target's elements, which a record
  // without assignment does not allow; it then gets the same clear and copy.
  static void Assign(Container& target, const Container& source) {
    if constexpr (std::is_copy_assignable_v<T>) {
      target = source;
    } else {
      target.clear();
      target.insert(target.end(), source.begin(), source.end());
    }
  }
  static void InsertAfterFirst(Container& list, const T& item, std::size_t n) {
    const auto first = list.begin();
    for (std::size_t i = 0; i < n; ++i) list.insert(std::next(first), item);
  }
  static void InsertAfter(Container& list, const T& item, std::size_t n) {
    auto position = list.begin();
    for (std::size_t i = 0; i < n; ++i) position = list.insert(std::next(position), item);
  }
  static void EraseEverySecond(Container& list) {
    for (auto it = list.begin(); it != list.end() && std::next(it) != list.end();) {
      it = list.erase(std::next(it));
    }
  }
  static void SpliceAll(Container& target, Container& source) {
    target.splice(std::next(target.begin()), source);
  }
  static void SpliceAllButFirst(Container& target, Container& source) {
    target.splice(std::next(target.begin()), source, std::next(source.begin()), source.end());
  }
};

// The list under test with its nodes from a pool of its own.
template <class T>
struct PooledCursorList : TalloxCursorList<T, Tallox::PoolAllocator<T>> {
  static constexpr const char* kName = "PoolCursorList";
};

// The containers every benchmark compares, in report order; the first is
// the one the ratios are about, the second the one they are taken against.
template <class T>
using BenchContainers =
    TypeList<TalloxCursorList<T>, StdForwardList<T>, StdList<T>, PooledCursorList<T>>;

// The containers ops_workload runs on: those, and the library's other lists.
template <class T>
using WorkloadContainers = TypeList<TalloxCursorList<T>, StdForwardList<T>, StdList<T>,
                                    PooledCursorList<T>, TalloxList<T>, TalloxIndexedList<T>>;

// Appends n copies of `item` to `list`, as the stress test fills its list.
template <class Impl>
void AppendCopies(typename Impl::Container& list, const typename Impl::Item& item, std::size_t n) {
  Impl::AppendEach(list, n, [&item](std::size_t) -> const typename Impl::Item& { return item; });
}
