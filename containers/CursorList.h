// SPDX-License-Identifier: BSL-1.0

#pragma once

// CursorList<T>: a List<T> with one built-in cursor.
//
// The cursor stands on a node, or on the head sentinel, the position before
// the first item. Next steps onto the following node and Get yields the item
// of the node the cursor stands on. Insert places a new node directly after
// the cursor's node and Remove removes the node directly after it; neither
// moves the cursor. So after Reset, Insert puts an item at the front and
// Remove takes the first item away; with the cursor on the last node, Insert
// appends.
//
// The cursor is state that changes even when items are only read: printing,
// indexing and being the source of an assignment all move it. Reset, Next
// and Get therefore work on a read-only list too.
//
// Threads: the cursor is part of the list object, and Reset, Next and Get
// write it although they are const. So does every member built on them:
// IndexedList's operator[] (both forms), and assigning from a CursorList,
// which resets the source's cursor. Each of these needs the list to
// itself, as a change would: no other thread may use the list at the same
// time, not even through a const member (validate() reads the cursor). The
// const members that leave the cursor alone may run at once, as on a List
// (see List.h): the iterators, size(), front(), back(), the comparisons,
// validate(), and copy construction, which leaves the source's cursor as
// it is. Threads that share a list walk it with iterators; a thread that
// wants a cursor of its own walks a copy.
//
// The operations of List<T> that change the chain reset the cursor, also
// when called through a List<T>&, but for these: push_back and emplace_back
// (and append_range, where the lists have it) leave it where it is, valid,
// and pop_front leaves it alone, so after pop_front call Reset before using
// the cursor again.

#include <initializer_list>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

#include "List.h"
#include "Preconditions.h"
#include "Version.h"

namespace Tallox {

template <class T, class Allocator = std::allocator<T>>
class CursorList : public List<T, Allocator> {
  using Base = List<T, Allocator>;
  using Base::current_;
  using Base::previous_;
  using typename Base::LinkPointer;

 public:
  // The constructors of List<T>; each leaves the cursor reset.
  using Base::Base;
  CursorList() = default;
  // Declared here, not only inherited, so that class template argument
  // deduction sees an initializer-list constructor.
  template <class A = Allocator, detail::IfDefaultConstructible<A> = 0>
  TALLOX_CONSTEXPR CursorList(std::initializer_list<T> items) : Base(items) {}
  TALLOX_CONSTEXPR CursorList(std::initializer_list<T> items, const Allocator& alloc)
      : Base(items, alloc) {}
  // List<T>'s assignment from an initializer list; it resets the cursor.
  using Base::operator=;

  // A deep copy of `other`, linear; the copy's cursor is reset and
  // `other`'s is not touched.
  TALLOX_CONSTEXPR CursorList(const CursorList& other) : Base(other) {}
  TALLOX_CONSTEXPR CursorList(const CursorList& other,
                              const detail::TypeIdentityT<Allocator>& alloc)
      : Base(other, alloc) {}

  // Takes over `other`'s nodes in constant time (with `alloc`: linear if it
  // differs from `other`'s). Both cursors are reset: `other` is left empty
  // and usable.
  TALLOX_CONSTEXPR CursorList(CursorList&& other) noexcept : Base(std::move(other)) {}
  TALLOX_CONSTEXPR
  CursorList(CursorList&& other, const detail::TypeIdentityT<Allocator>& alloc) noexcept(
      std::is_nothrow_constructible_v<Base, Base&&, const Allocator&>)
      : Base(std::move(other), alloc) {}

  ~CursorList() override = default;

  // Replaces the items by copies of `other`'s, in order; linear. Resets both
  // cursors. Assigning a list to itself changes nothing, not even the cursor.
  // Too many items for this list's allocator throw std::length_error before
  // anything changes. If a copy fails, the exception propagates, this list
  // holds the items copied so far, in order, and both cursors are reset.
  TALLOX_CONSTEXPR CursorList& operator=(const CursorList& other) {
    if (this == std::addressof(other)) return *this;
    this->AssignCopies(other);
    return *this;
  }

  // Takes over `other`'s nodes (see List::operator=); resets both cursors.
  TALLOX_CONSTEXPR CursorList& operator=(CursorList&& other) noexcept(
      noexcept(std::declval<Base&>() = std::declval<Base&&>())) {
    Base::operator=(std::move(other));
    return *this;
  }

  // Puts the cursor back on the head sentinel, with no previous node.
  // Constant time. (The operations that reset the cursor on their own leave
  // the previous node as it was: nothing reads it while the cursor stands
  // on the sentinel, and the Next that leaves it sets it.)
  TALLOX_CONSTEXPR void Reset() const noexcept {
    this->ResetCursor();
    previous_ = nullptr;
  }

  // Steps onto the next node and returns true; at the last node (or on an
  // empty list) returns false and changes nothing. Constant time.
  TALLOX_CONSTEXPR bool Next() const noexcept {
    LinkPointer following = current_->next;
    if (following == nullptr) return false;
    previous_ = current_;
    current_ = following;
    return true;
  }

  // The item of the node the cursor stands on. Valid only after a Next that
  // returned true since the last Reset (checked in hardened and debug
  // builds; unchecked, Get before that reads the head sentinel as if it
  // were a node). Constant time.
  TALLOX_CONSTEXPR T& Get() noexcept { return Current(); }
  TALLOX_CONSTEXPR const T& Get() const noexcept { return Current(); }

  // Inserts a copy of `item`, `item` itself moved, or an item made from
  // `args`, directly after the cursor's node; the cursor stays where it is.
  // Constant time. If the list is full (std::length_error), the node's
  // allocation or the item's constructor throws, the list and the cursor
  // are unchanged.
  TALLOX_CONSTEXPR void Insert(const T& item) { this->InsertAfter(current_, item); }
  TALLOX_CONSTEXPR void Insert(T&& item) { this->InsertAfter(current_, std::move(item)); }
  template <class... Args>
  TALLOX_CONSTEXPR T& Emplace(Args&&... args) {
    return Base::ItemAt(this->InsertAfter(current_, std::forward<Args>(args)...));
  }

  // Removes the node directly after the cursor's node, if there is one; the
  // cursor stays where it is. Constant time.
  TALLOX_CONSTEXPR void Remove() noexcept { this->EraseAfter(current_); }

  // The list's own checks, plus: when the cursor stands on a node, its
  // previous node leads to it. Linear; for tests.
  TALLOX_CONSTEXPR bool validate() const noexcept {
    return Base::validate() && (current_ == this->Sentinel() || previous_->next == current_);
  }

 private:
  // The cursor's own node: a node exactly when the cursor has stepped onto
  // one since the last Reset.
  TALLOX_CONSTEXPR T& Current() const noexcept {
    TALLOX_PRECONDITION(current_ != this->Sentinel(),
                        "Get() with no successful Next() since Reset()");
    return Base::ItemAt(current_);
  }
};

template <class InputIt, class Allocator = std::allocator<detail::IteratorValue<InputIt>>,
          detail::IfInputIterator<InputIt> = 0, detail::IfAllocator<Allocator> = 0>
CursorList(InputIt, InputIt, Allocator = Allocator())
    -> CursorList<detail::IteratorValue<InputIt>, Allocator>;
template <class T, class Allocator = std::allocator<T>, detail::IfAllocator<Allocator> = 0>
CursorList(typename CursorList<T, Allocator>::size_type, T, Allocator = Allocator())
    -> CursorList<T, Allocator>;
#if TALLOX_RANGE_MEMBERS
template <std::ranges::input_range R,
          class Allocator = std::allocator<std::ranges::range_value_t<R>>,
          detail::IfAllocator<Allocator> = 0>
CursorList(from_range_t, R&&, Allocator = Allocator())
    -> CursorList<std::ranges::range_value_t<R>, Allocator>;
#endif

template <class T, class Allocator>
TALLOX_CONSTEXPR void swap(CursorList<T, Allocator>& a, CursorList<T, Allocator>& b) noexcept {
  a.swap(b);
}

}  // namespace Tallox
