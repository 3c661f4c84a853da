// SPDX-License-Identifier: BSL-1.0

#pragma once

// IndexedList<T>: a CursorList<T> with access by position. Including this
// header gives the whole list family and SubscriptError.
//
// Threads: operator[] walks with the list's one cursor and leaves it on the
// item, so both forms write the list, the const one too. Indexing needs the
// list to itself; threads that share a list read by position with
// std::next(begin(), i), which leaves the cursor alone. The rest of the
// contract is CursorList's (see CursorList.h).

#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>

#include "CursorList.h"
#include "List.h"
#include "SubscriptError.h"
#include "Version.h"

namespace Tallox {

template <class T, class Allocator = std::allocator<T>>
class IndexedList : public CursorList<T, Allocator> {
  using Base = CursorList<T, Allocator>;

 public:
  // The constructors of CursorList<T>.
  using Base::Base;
  IndexedList() = default;
  // Declared here, not only inherited, so that class template argument
  // deduction sees an initializer-list constructor.
  template <class A = Allocator, detail::IfDefaultConstructible<A> = 0>
  TALLOX_CONSTEXPR IndexedList(std::initializer_list<T> items) : Base(items) {}
  TALLOX_CONSTEXPR IndexedList(std::initializer_list<T> items, const Allocator& alloc)
      : Base(items, alloc) {}
  // Declared here too, so that deduction from a copy or a move with an
  // allocator gives an IndexedList.
  TALLOX_CONSTEXPR IndexedList(const IndexedList& other,
                               const detail::TypeIdentityT<Allocator>& alloc)
      : Base(other, alloc) {}
  TALLOX_CONSTEXPR
  IndexedList(IndexedList&& other, const detail::TypeIdentityT<Allocator>& alloc) noexcept(
      std::is_nothrow_constructible_v<Base, Base&&, const Allocator&>)
      : Base(std::move(other), alloc) {}
  // Copying, moving and assigning are CursorList's. The destructor is
  // declared so that constant evaluation sees it defined with the class.
  IndexedList(const IndexedList&) = default;
  IndexedList(IndexedList&&) noexcept = default;
  IndexedList& operator=(const IndexedList&) = default;
  IndexedList& operator=(IndexedList&&) = default;
  TALLOX_CONSTEXPR ~IndexedList() override = default;
  using Base::operator=;

  // The item at position `i`, 0 being the first. Walks from the front, so it
  // costs time linear in `i`, and leaves the cursor on the item returned.
  // Throws SubscriptError carrying `i` when `i` is negative or not less than
  // size(); the list and its cursor are then untouched.
  TALLOX_CONSTEXPR T& operator[](int i) {
    Seek(i);
    return this->Get();
  }
  TALLOX_CONSTEXPR const T& operator[](int i) const {
    Seek(i);
    return this->Get();
  }

 private:
  TALLOX_CONSTEXPR void Seek(int i) const {
    if (i < 0 || static_cast<typename Base::size_type>(i) >= this->size()) {
      throw SubscriptError(i, "Invalid Index");
    }
    this->Reset();
    // i + 1 steps, counted down so that no counter can overflow.
    for (auto steps = static_cast<typename Base::size_type>(i) + 1; steps != 0; --steps)
      this->Next();
  }
};

template <class InputIt, class Allocator = std::allocator<detail::IteratorValue<InputIt>>,
          detail::IfInputIterator<InputIt> = 0, detail::IfAllocator<Allocator> = 0>
IndexedList(InputIt, InputIt, Allocator = Allocator())
    -> IndexedList<detail::IteratorValue<InputIt>, Allocator>;
template <class T, class Allocator = std::allocator<T>, detail::IfAllocator<Allocator> = 0>
IndexedList(typename IndexedList<T, Allocator>::size_type, T, Allocator = Allocator())
    -> IndexedList<T, Allocator>;
#if TALLOX_RANGE_MEMBERS
template <std::ranges::input_range R,
          class Allocator = std::allocator<std::ranges::range_value_t<R>>,
          detail::IfAllocator<Allocator> = 0>
IndexedList(from_range_t, R&&, Allocator = Allocator())
    -> IndexedList<std::ranges::range_value_t<R>, Allocator>;
#endif

template <class T, class Allocator>
TALLOX_CONSTEXPR void swap(IndexedList<T, Allocator>& a, IndexedList<T, Allocator>& b) noexcept {
  a.swap(b);
}

}  // namespace Tallox
