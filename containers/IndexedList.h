#pragma once

// IndexedList<T>: a CursorList<T> with access by position. Including this
// header gives the whole list family and SubscriptError.

#include <initializer_list>
#include <memory>
#include <utility>

#include "CursorList.h"
#include "List.h"
#include "SubscriptError.h"

namespace Tallox {

template <class T, class Allocator = std::allocator<T>>
class IndexedList : public CursorList<T, Allocator> {
  using Base = CursorList<T, Allocator>;

 public:
  IndexedList() noexcept(noexcept(Allocator())) : IndexedList(Allocator()) {}
  explicit IndexedList(const Allocator& alloc) noexcept : Base(alloc) {}
  IndexedList(const IndexedList& other) : Base(other) {}
  IndexedList(const IndexedList& other, const Allocator& alloc) : Base(other, alloc) {}
  IndexedList(std::initializer_list<T> items, const Allocator& alloc = Allocator())
      : Base(items, alloc) {}
  IndexedList(IndexedList&& other) noexcept : Base(std::move(other)) {}

  ~IndexedList() override = default;

  IndexedList& operator=(const IndexedList& other) = default;
  IndexedList& operator=(IndexedList&& other) noexcept(
      noexcept(std::declval<Base&>() = std::declval<Base&&>())) = default;

  // The item at position `i`, 0 being the first. Walks from the front, so it
  // costs time linear in `i`, and leaves the cursor on the item returned.
  // Throws SubscriptError carrying `i` when `i` is negative or not less than
  // size(); the list and its cursor are then untouched.
  T& operator[](int i) {
    Seek(i);
    return this->Get();
  }
  const T& operator[](int i) const {
    Seek(i);
    return this->Get();
  }

 private:
  void Seek(int i) const {
    if (i < 0 || static_cast<unsigned>(i) >= this->size()) {
      throw SubscriptError(i, "Invalid Index");
    }
    this->Reset();
    for (int step = 0; step <= i; ++step) this->Next();
  }
};

template <class T, class Allocator>
void swap(IndexedList<T, Allocator>& a, IndexedList<T, Allocator>& b) noexcept {
  a.swap(b);
}

}  // namespace Tallox
