#pragma once

// Tallox lists: singly linked lists that own copies of their items.
//
// Every list keeps a head sentinel, a link with no item, embedded in the list
// object. It stands before the first item, so inserting or removing after a
// link never needs a special case for the front, and the tail pointer always
// has a link to designate: the last node, or the sentinel when the list is
// empty. The tail pointer makes appending constant-time; a cached count makes
// size() constant-time.
//
// List<T> is the base of the family. CursorList<T> adds one built-in cursor
// and assignment; IndexedList<T> adds access by position.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Tallox {

// The link part of a node. The head sentinel of a list is a bare link.
struct ListLink {
  ListLink* next = nullptr;
};

// One node of a list: the link, then the list's own copy of the item, and
// nothing else.
template <class T>
struct ListNode : ListLink {
  explicit ListNode(const T& value) : item(value) {}
  ~ListNode() = default;

  ListNode(const ListNode&) = delete;
  ListNode& operator=(const ListNode&) = delete;

  T item;
};

template <class T, class Allocator = std::allocator<T>>
class List {
 public:
  using value_type = T;
  using allocator_type = Allocator;
  // The count is 32 bits wide; max_size() says how many items fit.
  using size_type = std::uint32_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;

 protected:
  using Node = ListNode<T>;
  using NodeAllocator = typename std::allocator_traits<Allocator>::template rebind_alloc<Node>;
  using NodeTraits = std::allocator_traits<NodeAllocator>;

  static_assert(std::is_same_v<typename NodeTraits::pointer, Node*>,
                "the lists link nodes through plain pointers");

 private:
  template <bool IsConst>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<IsConst, const T*, T*>;
    using reference = std::conditional_t<IsConst, const T&, T&>;

    Iterator() noexcept = default;
    // A mutable iterator converts to a const one, not the other way round.
    template <bool WasConst, class = std::enable_if_t<IsConst && !WasConst>>
    Iterator(const Iterator<WasConst>& other) noexcept : link_(other.link_) {}

    reference operator*() const noexcept { return static_cast<Node*>(link_)->item; }
    pointer operator->() const noexcept { return std::addressof(**this); }

    Iterator& operator++() noexcept {
      link_ = link_->next;
      return *this;
    }
    Iterator operator++(int) noexcept {
      Iterator before = *this;
      ++*this;
      return before;
    }

    friend bool operator==(Iterator a, Iterator b) noexcept { return a.link_ == b.link_; }
    friend bool operator!=(Iterator a, Iterator b) noexcept { return a.link_ != b.link_; }

   private:
    friend class List;
    friend class Iterator<!IsConst>;
    explicit Iterator(ListLink* link) noexcept : link_(link) {}

    ListLink* link_ = nullptr;
  };

 public:
  // Forward iterators over the items. They are independent of any cursor:
  // iterating never moves it. end() is the link after the last node.
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  // An empty list. Constant time; allocates nothing. Without an allocator
  // argument the allocator must be default-constructible; otherwise this
  // constructor does not exist, so the type traits can ask about it.
  template <class A = Allocator, class = std::enable_if_t<std::is_default_constructible_v<A>>>
  List() noexcept(std::is_nothrow_default_constructible_v<A>) : List(A()) {}
  explicit List(const Allocator& alloc) noexcept : alloc_(alloc) {}

  // A deep copy of `other`, items in the same order; linear. Each of these
  // constructors first delegates to List(alloc), which makes the list a
  // complete object: if a copy then throws, the destructor releases the
  // nodes made so far.
  List(const List& other) : List(NodeTraits::select_on_container_copy_construction(other.alloc_)) {
    AppendCopies(other);
  }
  List(const List& other, const Allocator& alloc) : List(alloc) { AppendCopies(other); }

  // A list of copies of `items`, in order; linear. Throws std::length_error
  // when there are more than max_size() of them.
  template <class A = Allocator, class = std::enable_if_t<std::is_default_constructible_v<A>>>
  List(std::initializer_list<T> items) : List(items, A()) {}
  List(std::initializer_list<T> items, const Allocator& alloc) : List(alloc) {
    CheckRoomFor(items.size());
    for (const T& item : items) push_back(item);
  }

  // Takes over the nodes of `other` in constant time; `other` is left empty.
  List(List&& other) noexcept : alloc_(std::move(other.alloc_)) { StealNodes(other); }

  // Destroys the items front to back; linear.
  virtual ~List() { DestroyAll(); }

  // A plain list has no copy assignment of its own: CursorList<T> provides
  // the list assignment.
  List& operator=(const List&) = delete;

  // Replaces this list's items by `other`'s nodes and leaves `other` empty.
  // Constant time unless the allocators differ and do not propagate; then
  // the items are copied one by one.
  List& operator=(List&& other) noexcept(
      NodeTraits::propagate_on_container_move_assignment::value ||
      NodeTraits::is_always_equal::value) {
    if (this == &other) return *this;
    DestroyAll();
    if constexpr (NodeTraits::propagate_on_container_move_assignment::value) {
      alloc_ = std::move(other.alloc_);
    } else if (!NodeTraits::is_always_equal::value && alloc_ != other.alloc_) {
      AppendCopies(other);
      other.clear();
      return *this;
    }
    StealNodes(other);
    return *this;
  }

  // Appends a copy of `item`. Constant time. If the list is full
  // (std::length_error), the node's allocation or the item's copy throws,
  // the list is unchanged.
  void push_back(const T& item) {
    CheckRoomFor(1);
    Node* node = CreateNode(item);
    tail_->next = node;
    tail_ = node;
    ++count_;
  }

  // Removes and destroys the first item; does nothing on an empty list.
  // Constant time. It does not tell a list's cursor: a cursor standing on
  // the first or the second node (whose item Get reaches through the first)
  // is left dangling, so call Reset after pop_front before using the cursor.
  void pop_front() noexcept { EraseAfter(&head_); }

  // Removes every item, front to back; linear time, constant stack depth.
  // A list's cursor is reset.
  void clear() noexcept {
    DestroyAll();
    ResetCursor();
  }

  // Exchanges the items of two lists in constant time. The allocators must
  // compare equal unless they propagate on swap.
  void swap(List& other) noexcept {
    using std::swap;
    if constexpr (NodeTraits::propagate_on_container_swap::value) {
      swap(alloc_, other.alloc_);
    } else {
      assert(NodeTraits::is_always_equal::value || alloc_ == other.alloc_);
    }
    swap(head_.next, other.head_.next);
    swap(tail_, other.tail_);
    swap(count_, other.count_);
    // An empty list's tail is its own sentinel, never the other list's.
    if (empty()) tail_ = &head_;
    if (other.empty()) other.tail_ = &other.head_;
  }

  // The number of items, and whether there are none. Constant time.
  size_type size() const noexcept { return count_; }
  bool empty() const noexcept { return head_.next == nullptr; }

  // The most items a list can hold: the count's limit, or less if the node
  // allocator says so. Adding an item to a full list throws
  // std::length_error before anything is allocated.
  size_type max_size() const noexcept {
    constexpr auto kCountLimit = std::numeric_limits<size_type>::max();
    const auto nodes = NodeTraits::max_size(alloc_);
    return nodes < kCountLimit ? static_cast<size_type>(nodes) : kCountLimit;
  }

  // The first item. The list must not be empty.
  T& front() noexcept {
    assert(!empty());
    return static_cast<Node*>(head_.next)->item;
  }
  const T& front() const noexcept {
    assert(!empty());
    return static_cast<Node*>(head_.next)->item;
  }

  // The head sentinel. Its `next` is the first node; each node's `next` the
  // one after it, null after the last. Every link but the sentinel is a
  // ListNode<T>.
  const ListLink& head() const noexcept { return head_; }

  // The item of a node reached from head(): `link` must be a node's link,
  // not the sentinel.
  static const T& ItemOf(const ListLink& link) noexcept { return static_cast<const Node&>(link).item; }

  iterator begin() noexcept { return iterator(head_.next); }
  iterator end() noexcept { return iterator(nullptr); }
  const_iterator begin() const noexcept { return const_iterator(head_.next); }
  const_iterator end() const noexcept { return const_iterator(nullptr); }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }

  allocator_type get_allocator() const noexcept { return allocator_type(alloc_); }

  // Walks the whole chain and tells whether the list's bookkeeping holds:
  // the count equals the number of nodes, the tail is the last link, and the
  // list is empty exactly when the tail is the head sentinel. Linear; meant
  // for tests, never called by the list itself.
  bool validate() const noexcept {
    size_type nodes = 0;
    const ListLink* last = &head_;
    for (const ListLink* link = head_.next; link != nullptr; link = link->next) {
      last = link;
      ++nodes;
    }
    return nodes == count_ && last == tail_ && tail_->next == nullptr &&
           (count_ == 0) == (tail_ == &head_);
  }

 protected:
  // The sentinel as a mutable link, for cursors that stand on it even in a
  // read-only list. Only non-const operations ever write through it.
  ListLink* sentinel() const noexcept { return const_cast<ListLink*>(&head_); }

  // Puts a list's cursor back on the sentinel; a plain list has none. Every
  // operation that removes nodes other than pop_front calls it.
  virtual void ResetCursor() const noexcept {}

  // Links a copy of `item` directly after `pos`, a link of this list.
  // Constant time; the list is unchanged if it is full or the copy throws.
  void InsertAfter(ListLink* pos, const T& item) {
    CheckRoomFor(1);
    Node* node = CreateNode(item);
    node->next = pos->next;
    if (node->next == nullptr) tail_ = node;
    pos->next = node;
    ++count_;
  }

  // Unlinks and destroys the node after `pos`, if there is one.
  void EraseAfter(ListLink* pos) noexcept {
    ListLink* victim = pos->next;
    if (victim == nullptr) return;
    pos->next = victim->next;
    if (pos->next == nullptr) tail_ = pos;
    DestroyNode(static_cast<Node*>(victim));
    --count_;
  }

  // Copy assignment for the derived lists: replaces the items by copies of
  // `other`'s, taking its allocator first where the allocator propagates.
  // If a copy fails, the list keeps the items copied so far, in order.
  void AssignCopies(const List& other) {
    DestroyAll();
    if constexpr (NodeTraits::propagate_on_container_copy_assignment::value) {
      alloc_ = other.alloc_;
    }
    AppendCopies(other);
  }

 private:
  // Throws std::length_error unless `n` more items fit.
  void CheckRoomFor(std::size_t n) const {
    if (n > max_size() - count_) throw std::length_error("Tallox list: too many items");
  }

  void DestroyAll() noexcept {
    ListLink* link = head_.next;
    while (link != nullptr) {
      Node* node = static_cast<Node*>(link);
      link = link->next;
      DestroyNode(node);
    }
    head_.next = nullptr;
    tail_ = &head_;
    count_ = 0;
  }

  Node* CreateNode(const T& item) {
    Node* node = NodeTraits::allocate(alloc_, 1);
    try {
      NodeTraits::construct(alloc_, node, item);
    } catch (...) {
      NodeTraits::deallocate(alloc_, node, 1);
      throw;
    }
    return node;
  }

  void DestroyNode(Node* node) noexcept {
    NodeTraits::destroy(alloc_, node);
    NodeTraits::deallocate(alloc_, node, 1);
  }

  // Appends copies of `other`'s items. The new nodes are linked through a
  // local tail, and the list's tail and count are brought up to date once:
  // at the end, or when a copy throws, by counting the nodes linked so far.
  // Every node is born with a null `next`, so the chain stays terminated.
  void AppendCopies(const List& other) {
    CheckRoomFor(other.count_);
    ListLink* const before = tail_;
    ListLink* last = before;
    try {
      for (const T& item : other) {
        Node* node = CreateNode(item);
        last->next = node;
        last = node;
      }
    } catch (...) {
      for (const ListLink* link = before->next; link != nullptr; link = link->next) ++count_;
      tail_ = last;
      throw;
    }
    tail_ = last;
    count_ += other.count_;
  }

  // Takes `other`'s chain; this list must be empty. An empty `other` keeps
  // this list's tail on its own sentinel.
  void StealNodes(List& other) noexcept {
    if (other.empty()) return;
    head_.next = std::exchange(other.head_.next, nullptr);
    tail_ = std::exchange(other.tail_, &other.head_);
    count_ = std::exchange(other.count_, 0);
  }

  ListLink head_;
  ListLink* tail_ = &head_;
  size_type count_ = 0;
  NodeAllocator alloc_;
};

template <class T, class Allocator>
void swap(List<T, Allocator>& a, List<T, Allocator>& b) noexcept {
  a.swap(b);
}

}  // namespace Tallox
