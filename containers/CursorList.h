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
// clear() resets the cursor, also when called through a List<T>&. pop_front
// does not: after it, and after a swap or a move through a List<T>&, call
// Reset before using the cursor.

#include <cassert>
#include <initializer_list>
#include <memory>
#include <utility>

#include "List.h"

namespace Tallox {

template <class T, class Allocator = std::allocator<T>>
class CursorList : public List<T, Allocator> {
  using Base = List<T, Allocator>;
  using typename Base::Node;

 public:
  // The constructors of List<T>; each leaves the cursor reset.
  using Base::Base;
  CursorList() = default;

  // A deep copy of `other`, linear; the copy's cursor is reset and
  // `other`'s is not touched.
  CursorList(const CursorList& other) : Base(other) {}
  CursorList(const CursorList& other, const Allocator& alloc) : Base(other, alloc) {}

  // Takes over `other`'s nodes in constant time. Both cursors are reset:
  // `other` is left empty and usable.
  CursorList(CursorList&& other) noexcept : Base(std::move(other)) {
    other.Reset();  // NOLINT(bugprone-use-after-move): the moved-from list stays usable
  }

  ~CursorList() override = default;

  // Replaces the items by copies of `other`'s, in order; linear. Resets both
  // cursors. Assigning a list to itself changes nothing, not even the cursor.
  // If a copy fails, the exception propagates and this list holds the items
  // copied so far, in order.
  CursorList& operator=(const CursorList& other) {
    if (this == &other) return *this;
    Reset();
    other.Reset();
    this->AssignCopies(other);
    return *this;
  }

  // Takes over `other`'s nodes (see List::operator=); resets both cursors.
  CursorList& operator=(CursorList&& other) noexcept(
      noexcept(std::declval<Base&>() = std::declval<Base&&>())) {
    if (this == &other) return *this;
    Reset();
    Base::operator=(std::move(other));
    other.Reset();  // NOLINT(bugprone-use-after-move): the moved-from list stays usable
    return *this;
  }

  // Exchanges the items of two lists in constant time; resets both cursors.
  void swap(CursorList& other) noexcept {
    Base::swap(other);
    Reset();
    other.Reset();
  }

  // Puts the cursor back on the head sentinel. Constant time.
  void Reset() const noexcept {
    current_ = this->sentinel();
    previous_ = nullptr;
  }

  // Steps onto the next node and returns true; at the last node (or on an
  // empty list) returns false and changes nothing. Constant time.
  bool Next() const noexcept {
    ListLink* following = current_->next;
    if (following == nullptr) return false;
    previous_ = current_;
    current_ = following;
    return true;
  }

  // The item of the node the cursor stands on. Valid only after a Next that
  // returned true since the last Reset. Constant time.
  T& Get() noexcept { return Current()->item; }
  const T& Get() const noexcept { return Current()->item; }

  // Inserts a copy of `item` directly after the cursor's node; the cursor
  // stays where it is. Constant time. If the list is full
  // (std::length_error), the node's allocation or the item's copy throws,
  // the list and the cursor are unchanged.
  void Insert(const T& item) { this->InsertAfter(current_, item); }

  // Removes the node directly after the cursor's node, if there is one; the
  // cursor stays where it is. Constant time.
  void Remove() noexcept { this->EraseAfter(current_); }

  // The list's own checks, plus: the cursor's previous node, when set, leads
  // to the cursor's node. Linear; for tests.
  bool validate() const noexcept {
    return Base::validate() && (previous_ == nullptr || previous_->next == current_);
  }

 protected:
  void ResetCursor() const noexcept override { Reset(); }

 private:
  Node* Current() const noexcept {
    assert(previous_ != nullptr && "Get needs a successful Next since the last Reset");
    return static_cast<Node*>(previous_->next);
  }

  mutable ListLink* current_ = this->sentinel();
  mutable ListLink* previous_ = nullptr;
};

template <class T, class Allocator>
void swap(CursorList<T, Allocator>& a, CursorList<T, Allocator>& b) noexcept {
  a.swap(b);
}

}  // namespace Tallox
