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

// `Append` fills an empty list; `Assign` copies a list into another with
// the container's own assignment; `Drain` removes the items from the front;
// `Walk` reads every item in order and adds up their keys; `InsertAfterFirst`
// inserts `n` copies directly after the first item of a one-item list, the
// position not moving.

// What the adapters share: the work that all three containers spell alike.
template <class ContainerType>
struct CommonAdapter {
  using Container = ContainerType;
  using Item = typename Container::value_type;

  static void Assign(Container& target, const Container& source) { target = source; }
  static void Drain(Container& list) {
    while (!list.empty()) list.pop_front();
  }
  static std::uint64_t Walk(const Container& list) {
    std::uint64_t sum = 0;
    for (const Item& item : list) sum += ItemTraits<Item>::Key(item);
    return sum;
  }
};

// The list under test. Its walk and its insertion use the cursor.
template <class T, class A = std::allocator<T>>
struct TalloxCursorList : CommonAdapter<Tallox::CursorList<T, A>> {
  using Container = Tallox::CursorList<T, A>;
  static constexpr const char* kName = "CursorList";

  static void Append(Container& list, const T& item, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) list.push_back(item);
  }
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

template <class T, class A = std::allocator<T>>
struct StdForwardList : CommonAdapter<std::forward_list<T, A>> {
  using Container = std::forward_list<T, A>;
  static constexpr const char* kName = "forward_list";

  // Appends through an iterator to the last element, as a list with a tail
  // pointer does.
  static void Append(Container& list, const T& item, std::size_t n) {
    auto last = list.before_begin();
    for (std::size_t i = 0; i < n; ++i) last = list.insert_after(last, item);
  }
  static void InsertAfterFirst(Container& list, const T& item, std::size_t n) {
    const auto first = list.begin();
    for (std::size_t i = 0; i < n; ++i) list.insert_after(first, item);
  }
};

template <class T, class A = std::allocator<T>>
struct StdList : CommonAdapter<std::list<T, A>> {
  using Container = std::list<T, A>;
  static constexpr const char* kName = "list";

  static void Append(Container& list, const T& item, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) list.push_back(item);
  }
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
};

// The containers every benchmark compares, in report order; the first is
// the one the ratios are about, the second the one they are taken against.
template <class T>
using BenchContainers = TypeList<TalloxCursorList<T>, StdForwardList<T>, StdList<T>>;
