// SPDX-License-Identifier: BSL-1.0

#pragma once

// Tallox lists: singly linked lists that own their items.
//
// Every list keeps a head sentinel, a link with no item, embedded in the list
// object. It stands before the first item, so inserting or removing after a
// link never needs a special case for the front, and the tail pointer always
// has a link to designate: the last node, or the sentinel when the list is
// empty. The tail pointer makes back() and appending constant-time, and lets
// a whole list be spliced in constant time; a cached count makes size()
// constant-time.
//
// List<T> is the base of the family. CursorList<T> adds one built-in cursor
// and assignment; IndexedList<T> adds access by position.
//
// The interface is that of a standard singly linked list (insert_after,
// erase_after, splice_after, merge, sort, ...), plus back(), push_back() and
// size(). Iterators and references stay valid until their own node is
// erased; no operation but the erasing ones invalidates any. Where a list
// stores pointers, erasing an item erases the pointer only: the pointed-to
// object is not touched in any way.
//
// Nodes are linked through the allocator's own pointer type, so allocators
// whose pointer is a class type work too; with std::allocator the links are
// plain pointers.
//
// Threads: a list does no locking of its own. Any number of threads may call
// the const members of one List at the same time, as long as none changes
// it: size(), empty(), max_size(), get_allocator(), front(), back(), the
// iterators, head() and ItemOf(), validate(), the comparisons, and copy
// construction from it. None of these writes anything. Every other call
// needs the list to itself. Reading the items at once is safe when the
// item type's const members are. Copies made at once allocate through the
// allocators they get from this one's select_on_container_copy_construction,
// which must then be safe to use from several threads, as std::allocator
// is. Different lists share nothing but what their allocators share. A
// CursorList's cursor is written even by const members: see CursorList.h.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "Config.h"
#include "GdbAutoLoad.h"
#include "ListAlgorithms.h"
#include "Preconditions.h"
#include "Version.h"

#if TALLOX_THREE_WAY_COMPARISON
#include <compare>
#include <concepts>
#endif

#include "FromRange.h"
#if TALLOX_RANGE_MEMBERS
#include <ranges>
#endif

namespace Tallox {

// The link part of a node, for links through `VoidPointer` rebound to the
// link. The head sentinel of a list is a bare link.
template <class VoidPointer>
struct BasicListLink {
  using LinkPointer = typename std::pointer_traits<VoidPointer>::template rebind<BasicListLink>;
  LinkPointer next = nullptr;
};

// One node of a list: the link, then the list's own item, and nothing else.
// The item is storage that the list constructs into and destroys through its
// allocator, as the standard containers do, so the node itself neither makes
// nor destroys it: an allocator sees the item's own type, and gives an
// allocator-aware item its resource.
template <class T, class VoidPointer>
struct BasicListNode : BasicListLink<VoidPointer> {
  // Neither makes nor destroys the item.
  // NOLINTNEXTLINE(modernize-use-equals-default): the union's item stays unmade
  TALLOX_CONSTEXPR BasicListNode() noexcept {}
  // NOLINTNEXTLINE(modernize-use-equals-default): the item is not destroyed here
  TALLOX_CONSTEXPR ~BasicListNode() {}

  BasicListNode(const BasicListNode&) = delete;
  BasicListNode& operator=(const BasicListNode&) = delete;

  union {
    T item;
  };
};

// The link and the node of lists with plain pointers, as with std::allocator.
using ListLink = BasicListLink<void*>;
template <class T>
using ListNode = BasicListNode<T, void*>;

namespace detail {

template <class Iterator, class = void>
struct IsInputIterator : std::false_type {};
template <class Iterator>
struct IsInputIterator<Iterator,
                       std::void_t<typename std::iterator_traits<Iterator>::iterator_category>>
    : std::is_convertible<typename std::iterator_traits<Iterator>::iterator_category,
                          std::input_iterator_tag> {};

template <class Iterator>
using IfInputIterator = std::enable_if_t<IsInputIterator<Iterator>::value, int>;
template <class Allocator>
using IfDefaultConstructible = std::enable_if_t<std::is_default_constructible_v<Allocator>, int>;

template <class Iterator>
using IteratorValue = typename std::iterator_traits<Iterator>::value_type;

// Begins the life of a `T`, made with no arguments, at `p`: std::construct_at
// where constant evaluation needs it.
template <class T>
TALLOX_CONSTEXPR T* ConstructAt(T* p) noexcept(std::is_nothrow_default_constructible_v<T>) {
#if TALLOX_CONSTANT_EVALUATION
  return std::construct_at(p);
#else
  return ::new (static_cast<void*>(p)) T;
#endif
}

// `T` in a context that takes no part in deduction, as std::type_identity_t.
template <class T>
struct TypeIdentity {
  using type = T;
};
template <class T>
using TypeIdentityT = typename TypeIdentity<T>::type;

// Whether `last - first` is the length of [first, last), in constant time:
// for a pair of random-access iterators, and for a sized sentinel.
template <class Iterator, class Sentinel, class = void>
struct IsRandomAccessPair : std::false_type {};
template <class Iterator>
struct IsRandomAccessPair<Iterator, Iterator,
                          std::void_t<typename std::iterator_traits<Iterator>::iterator_category>>
    : std::is_base_of<std::random_access_iterator_tag,
                      typename std::iterator_traits<Iterator>::iterator_category> {};
template <class Iterator, class Sentinel>
inline constexpr bool kKnowsDistance =
#if TALLOX_RANGE_MEMBERS
    std::sized_sentinel_for<Sentinel, Iterator> ||
#endif
    IsRandomAccessPair<Iterator, Sentinel>::value;

#if TALLOX_RANGE_MEMBERS
// What the range members take: an input range whose items convert to T.
template <class Range, class T>
concept CompatibleRange = std::ranges::input_range<Range> &&
    std::convertible_to<std::ranges::range_reference_t<Range>, T>;
#endif

// What the deduction guides take for an allocator.
template <class Allocator, class = void>
struct IsAllocator : std::false_type {};
template <class Allocator>
struct IsAllocator<Allocator,
                   std::void_t<typename Allocator::value_type,
                               decltype(std::declval<Allocator&>().allocate(std::size_t{}))>>
    : std::true_type {};
template <class Allocator>
using IfAllocator = std::enable_if_t<IsAllocator<Allocator>::value, int>;

// Whether a node allocator can take back every node of a list at once, as
// PoolAllocator can when its pool serves the list alone: LendsOnly(n) says
// whether it may, TakeBackAll() does it.
template <class Allocator, class = void>
struct TakesBackAtOnce : std::false_type {};
template <class Allocator>
struct TakesBackAtOnce<
    Allocator, std::void_t<decltype(std::declval<const Allocator&>().LendsOnly(std::size_t{})),
                           decltype(std::declval<Allocator&>().TakeBackAll())>> : std::true_type {};

}  // namespace detail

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
  using pointer = typename std::allocator_traits<Allocator>::pointer;
  using const_pointer = typename std::allocator_traits<Allocator>::const_pointer;

  // The link type of this list's chain: ListLink for plain pointers.
  using Link = BasicListLink<typename std::allocator_traits<Allocator>::void_pointer>;

 protected:
  using LinkPointer = typename Link::LinkPointer;
  using Node = BasicListNode<T, typename std::allocator_traits<Allocator>::void_pointer>;
  using NodeAllocator = typename std::allocator_traits<Allocator>::template rebind_alloc<Node>;
  using NodeTraits = std::allocator_traits<NodeAllocator>;
  using NodePointer = typename NodeTraits::pointer;
  using Algorithms = ListAlgorithms<Link>;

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
    TALLOX_CONSTEXPR Iterator(const Iterator<WasConst>& other) noexcept : link_(other.link_) {}

    TALLOX_CONSTEXPR reference operator*() const noexcept {
      TALLOX_PRECONDITION(link_ != nullptr, "dereferencing end()");
      return ItemAt(link_);
    }
    TALLOX_CONSTEXPR pointer operator->() const noexcept { return std::addressof(**this); }

    TALLOX_CONSTEXPR Iterator& operator++() noexcept {
      TALLOX_PRECONDITION(link_ != nullptr, "incrementing end()");
      link_ = link_->next;
      return *this;
    }
    TALLOX_CONSTEXPR Iterator operator++(int) noexcept {
      Iterator before = *this;
      ++*this;
      return before;
    }

    TALLOX_CONSTEXPR friend bool operator==(const Iterator& a, const Iterator& b) noexcept {
      return a.link_ == b.link_;
    }
    TALLOX_CONSTEXPR friend bool operator!=(const Iterator& a, const Iterator& b) noexcept {
      return a.link_ != b.link_;
    }

   private:
    friend class List;
    friend class Iterator<!IsConst>;
    TALLOX_CONSTEXPR explicit Iterator(LinkPointer link) noexcept : link_(link) {}

    LinkPointer link_ = nullptr;
  };

 public:
  // Forward iterators over the items. They are independent of any cursor:
  // iterating never moves it. end() is the link after the last node;
  // before_begin() is the sentinel.
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  // ----- Construction -----
  //
  // Constructors that take no allocator exist only where the allocator can
  // be default-constructed, so the type traits can ask about them. Each
  // constructor that makes items first delegates to List(alloc), which makes
  // the list a complete object: if making an item then throws, the
  // destructor destroys the ones made so far and nothing leaks. More items
  // than max_size() throw std::length_error.

  // An empty list. Constant time; allocates nothing.
  template <class A = Allocator, detail::IfDefaultConstructible<A> = 0>
  TALLOX_CONSTEXPR List() noexcept(std::is_nothrow_default_constructible_v<A>) : List(A()) {}
  TALLOX_CONSTEXPR explicit List(const Allocator& alloc) noexcept : alloc_(alloc) {}

  // `n` value-initialized items, or `n` copies of `value`. Linear.
  template <class A = Allocator, detail::IfDefaultConstructible<A> = 0>
  TALLOX_CONSTEXPR explicit List(size_type n) : List(n, A()) {}
  TALLOX_CONSTEXPR List(size_type n, const Allocator& alloc) : List(alloc) { AppendFilled(n); }
  template <class A = Allocator, detail::IfDefaultConstructible<A> = 0>
  TALLOX_CONSTEXPR List(size_type n, const T& value) : List(n, value, A()) {}
  TALLOX_CONSTEXPR List(size_type n, const T& value, const Allocator& alloc) : List(alloc) {
    AppendFilled(n, value);
  }

  // Copies of the items of [first, last), in order. Linear.
  template <class InputIt, detail::IfInputIterator<InputIt> = 0, class A = Allocator,
            detail::IfDefaultConstructible<A> = 0>
  TALLOX_CONSTEXPR List(InputIt first, InputIt last) : List(first, last, A()) {}
  template <class InputIt, detail::IfInputIterator<InputIt> = 0>
  TALLOX_CONSTEXPR List(InputIt first, InputIt last, const Allocator& alloc) : List(alloc) {
    AppendItems(first, last);
  }

  // Copies of `items`, in order. Linear.
  template <class A = Allocator, detail::IfDefaultConstructible<A> = 0>
  TALLOX_CONSTEXPR List(std::initializer_list<T> items) : List(items, A()) {}
  TALLOX_CONSTEXPR List(std::initializer_list<T> items, const Allocator& alloc) : List(alloc) {
    AppendItems(items.begin(), items.end());
  }

  // A deep copy of `other`, items in the same order; linear. `other` is not
  // changed, its cursor included.
  TALLOX_CONSTEXPR List(const List& other)
      : List(NodeTraits::select_on_container_copy_construction(other.alloc_)) {
    AppendCopies(other);
  }
  // The allocator takes no part in deduction: `List copy(other, resource)`
  // is a list of other's type.
  TALLOX_CONSTEXPR List(const List& other, const detail::TypeIdentityT<Allocator>& alloc)
      : List(alloc) {
    AppendCopies(other);
  }

  // Takes over the nodes of `other` in constant time; `other` is left empty.
  TALLOX_CONSTEXPR List(List&& other) noexcept : alloc_(std::move(other.alloc_)) {
    StealNodes(other);
  }
  // The same with `alloc`; if it differs from `other`'s, the items are moved
  // one by one (linear) and `other` is emptied. Does not throw when the
  // allocators always compare equal.
  TALLOX_CONSTEXPR List(List&& other, const detail::TypeIdentityT<Allocator>& alloc) noexcept(
      NodeTraits::is_always_equal::value)
      : List(alloc) {
    if (NodeTraits::is_always_equal::value || alloc_ == other.alloc_) {
      StealNodes(other);
    } else {
      AppendEach(std::make_move_iterator(other.begin()), std::make_move_iterator(other.end()),
                 other.count_);
      other.clear();
    }
  }

  // Destroys the items front to back; linear.
  //
  // Under C++20 the destructor is a constexpr virtual function, and a
  // compiler may define those as soon as it instantiates the class (Clang
  // does), together with every constexpr function they call. A list of a
  // type that is still incomplete, as a member of that type, would then need
  // the node, and so the item, complete too early. So the destructor names
  // no function that needs the item: at run time it calls one that is not
  // constexpr, which is instantiated only where the program uses it, and in
  // constant evaluation it destroys the chain through destroy_chain_, which
  // the constructors set.
  TALLOX_CONSTEXPR virtual ~List() {
#if TALLOX_CONSTANT_EVALUATION
    if (std::is_constant_evaluated()) {
      destroy_chain_(*this);
      return;
    }
#endif
    DestroyAtRunTime();
  }

  // ----- Assignment -----

  // A plain list has no copy assignment of its own: CursorList<T> provides
  // the list assignment.
  List& operator=(const List&) = delete;

  // Replaces this list's items by `other`'s nodes and leaves `other` empty.
  // Constant time unless the allocators differ and do not propagate; then
  // the items are moved one by one. Resets both cursors.
  TALLOX_CONSTEXPR List& operator=(List&& other) noexcept(
      NodeTraits::propagate_on_container_move_assignment::value ||
      NodeTraits::is_always_equal::value) {
    if (this == std::addressof(other)) return *this;
    const bool moves_items = !NodeTraits::propagate_on_container_move_assignment::value &&
                             !NodeTraits::is_always_equal::value && alloc_ != other.alloc_;
    // Too many items for this list's allocator: refused, nothing changed.
    if (moves_items) CheckRoomFor(other.count_, 0);
    DestroyAll();
    ResetCursors(other);
    if constexpr (NodeTraits::propagate_on_container_move_assignment::value) {
      alloc_ = std::move(other.alloc_);
    } else if (moves_items) {
      // If a move throws, this list keeps the items moved so far.
      AppendEach(std::make_move_iterator(other.begin()), std::make_move_iterator(other.end()),
                 other.count_);
      other.DestroyAll();
      return *this;
    }
    StealNodes(other);
    return *this;
  }

  // Replace the items by `n` copies of `value`, by copies of [first, last)
  // (which may lie in this list) or by copies of `items`. Linear. The new
  // items are made first: if that throws, the list is unchanged. Resets the
  // cursor; invalidates every iterator.
  TALLOX_CONSTEXPR void assign(size_type n, const T& value) {
    Chain chain(*this);
    FillN(chain, n, 0, value);
    Replace(chain);
  }
  template <class InputIt, detail::IfInputIterator<InputIt> = 0>
  TALLOX_CONSTEXPR void assign(InputIt first, InputIt last) {
    Chain chain(*this);
    Fill(chain, first, last, 0);
    Replace(chain);
  }
  TALLOX_CONSTEXPR void assign(std::initializer_list<T> items) {
    assign(items.begin(), items.end());
  }
  TALLOX_CONSTEXPR List& operator=(std::initializer_list<T> items) {
    assign(items.begin(), items.end());
    return *this;
  }

  TALLOX_CONSTEXPR allocator_type get_allocator() const noexcept { return allocator_type(alloc_); }

  // ----- Access -----

  // The first and the last item. Constant time. The list must not be empty
  // (checked in hardened and debug builds; unchecked, front() of an empty
  // list dereferences a null pointer and back() reads the sentinel as if it
  // were a node).
  TALLOX_CONSTEXPR T& front() noexcept {
    TALLOX_PRECONDITION(!empty(), "front() of an empty list");
    return ItemAt(head_.next);
  }
  TALLOX_CONSTEXPR const T& front() const noexcept {
    TALLOX_PRECONDITION(!empty(), "front() of an empty list");
    return ItemAt(head_.next);
  }
  TALLOX_CONSTEXPR T& back() noexcept {
    TALLOX_PRECONDITION(!empty(), "back() of an empty list");
    return ItemAt(tail_);
  }
  TALLOX_CONSTEXPR const T& back() const noexcept {
    TALLOX_PRECONDITION(!empty(), "back() of an empty list");
    return ItemAt(tail_);
  }

  TALLOX_CONSTEXPR iterator before_begin() noexcept { return iterator(Sentinel()); }
  TALLOX_CONSTEXPR const_iterator before_begin() const noexcept {
    return const_iterator(Sentinel());
  }
  TALLOX_CONSTEXPR const_iterator cbefore_begin() const noexcept { return before_begin(); }
  TALLOX_CONSTEXPR iterator begin() noexcept { return iterator(head_.next); }
  TALLOX_CONSTEXPR iterator end() noexcept { return iterator(nullptr); }
  TALLOX_CONSTEXPR const_iterator begin() const noexcept { return const_iterator(head_.next); }
  TALLOX_CONSTEXPR const_iterator end() const noexcept { return const_iterator(nullptr); }
  TALLOX_CONSTEXPR const_iterator cbegin() const noexcept { return begin(); }
  TALLOX_CONSTEXPR const_iterator cend() const noexcept { return end(); }

  // The head sentinel. Its `next` is the first node; each node's `next` the
  // one after it, null after the last. Every link but the sentinel is a
  // node, whose item ItemOf gives.
  TALLOX_CONSTEXPR const Link& head() const noexcept { return head_; }
  TALLOX_CONSTEXPR static const T& ItemOf(const Link& link) noexcept {
    return static_cast<const Node&>(link).item;
  }

  // ----- Capacity -----

  // The number of items, and whether there are none. Constant time.
  TALLOX_CONSTEXPR size_type size() const noexcept { return count_; }
  TALLOX_CONSTEXPR bool empty() const noexcept { return head_.next == nullptr; }

  // The most items a list can hold: the count's limit, or less if the node
  // allocator says so. Adding an item to a full list throws
  // std::length_error before anything is allocated.
  TALLOX_CONSTEXPR size_type max_size() const noexcept {
    constexpr auto kCountLimit = std::numeric_limits<size_type>::max();
    const auto nodes = NodeTraits::max_size(alloc_);
    return nodes < kCountLimit ? static_cast<size_type>(nodes) : kCountLimit;
  }

  // ----- Adding items -----
  //
  // A single item is made before anything is linked, so if the list is full
  // (std::length_error), the allocation or the item's constructor throws,
  // the list is unchanged. Several items are made as a detached chain that
  // is linked only when complete: the same guarantee. Adding invalidates no
  // iterator.

  // Append at the back. Constant time. A cursor stays where it is.
  TALLOX_CONSTEXPR void push_back(const T& item) { emplace_back(item); }
  TALLOX_CONSTEXPR void push_back(T&& item) { emplace_back(std::move(item)); }
  template <class... Args>
  TALLOX_CONSTEXPR T& emplace_back(Args&&... args) {
    CheckRoomFor(1);
    LinkPointer node = CreateNode(std::forward<Args>(args)...);
    tail_->next = node;
    tail_ = node;
    ++count_;
    return ItemAt(node);
  }

  // Insert at the front. Constant time. Resets the cursor.
  TALLOX_CONSTEXPR void push_front(const T& item) { emplace_front(item); }
  TALLOX_CONSTEXPR void push_front(T&& item) { emplace_front(std::move(item)); }
  template <class... Args>
  TALLOX_CONSTEXPR T& emplace_front(Args&&... args) {
    // One test for the two rare cases, a full list (whose count wraps) and
    // an empty one (whose tail becomes the new node), which InsertAfter
    // handles; the new count, taken before the node is made, stays in a
    // register across the allocation.
    const auto grown = static_cast<size_type>(count_ + 1U);
    if (grown <= 1U || grown > max_size()) {
      return ItemAt(InsertAfter(Sentinel(), std::forward<Args>(args)...));
    }
    LinkPointer node = CreateNode(std::forward<Args>(args)...);
    node->next = head_.next;
    head_.next = node;
    count_ = grown;
    ResetCursor();
    return ItemAt(node);
  }

  // Insert after `pos`, which may be before_begin() but not end(), and
  // return an iterator to the last item inserted (`pos` when none is).
  // Constant time for one item, linear in the items inserted otherwise.
  // Resets the cursor.
  template <class... Args>
  TALLOX_CONSTEXPR iterator emplace_after(const_iterator pos, Args&&... args) {
    TALLOX_PRECONDITION(pos.link_ != nullptr, "end() as the position of emplace_after");
    LinkPointer node = InsertAfter(pos.link_, std::forward<Args>(args)...);
    ResetCursor();
    return iterator(node);
  }
  TALLOX_CONSTEXPR iterator insert_after(const_iterator pos, const T& item) {
    return emplace_after(pos, item);
  }
  TALLOX_CONSTEXPR iterator insert_after(const_iterator pos, T&& item) {
    return emplace_after(pos, std::move(item));
  }
  TALLOX_CONSTEXPR iterator insert_after(const_iterator pos, size_type n, const T& value) {
    TALLOX_PRECONDITION(pos.link_ != nullptr, "end() as the position of insert_after");
    Chain chain(*this);
    FillN(chain, n, count_, value);
    ResetCursor();
    return LinkChainAfter(pos.link_, chain);
  }
  template <class InputIt, detail::IfInputIterator<InputIt> = 0>
  TALLOX_CONSTEXPR iterator insert_after(const_iterator pos, InputIt first, InputIt last) {
    TALLOX_PRECONDITION(pos.link_ != nullptr, "end() as the position of insert_after");
    Chain chain(*this);
    Fill(chain, first, last, count_);
    ResetCursor();
    return LinkChainAfter(pos.link_, chain);
  }
  TALLOX_CONSTEXPR iterator insert_after(const_iterator pos, std::initializer_list<T> items) {
    return insert_after(pos, items.begin(), items.end());
  }

#if TALLOX_RANGE_MEMBERS
  // ----- Ranges -----
  //
  // The range forms of the constructor from [first, last), of assign and of
  // insert_after, with their guarantees and their cursor rule, and
  // append_range. Each takes any input range whose items convert to T: a
  // sentinel of another type, a single-pass range with move-only iterators,
  // and a range of rvalues, whose items are moved, included. Each calls
  // ranges::begin and ranges::end once and makes every item in its node
  // directly from *it, with no temporary. A range that is sized is measured
  // (ranges::size, or end - begin) and refused with std::length_error
  // before anything is made if it is too long; any other range is never
  // measured and is refused when the item after the limit comes.

  // The items of `rg`, in order. Linear. If making an item throws, the ones
  // made so far are destroyed and nothing leaks.
  template <detail::CompatibleRange<T> R, class A = Allocator,
            detail::IfDefaultConstructible<A> = 0>
  TALLOX_CONSTEXPR List(from_range_t tag, R&& rg) : List(tag, std::forward<R>(rg), A()) {}
  template <detail::CompatibleRange<T> R>
  TALLOX_CONSTEXPR List(from_range_t /*tag*/, R&& rg, const Allocator& alloc) : List(alloc) {
    AppendRange(rg);
  }

  // Replaces the items by those of `rg`, which may be a view of this list.
  // Linear. The new items are made first: if that throws, the list is
  // unchanged. Resets the cursor; invalidates every iterator.
  template <detail::CompatibleRange<T> R>
  TALLOX_CONSTEXPR void assign_range(R&& rg) {
    Chain chain(*this);
    FillRange(chain, rg, 0);
    Replace(chain);
  }

  // Inserts the items of `rg` after `pos`, which may be before_begin() but
  // not end(), and returns an iterator to the last item inserted (`pos`
  // when `rg` is empty); prepend_range inserts them at the front. Linear in
  // the items inserted. Strong: the items are made as a detached chain,
  // linked when complete. Resets the cursor.
  template <detail::CompatibleRange<T> R>
  TALLOX_CONSTEXPR iterator insert_range_after(const_iterator pos, R&& rg) {
    TALLOX_PRECONDITION(pos.link_ != nullptr, "end() as the position of insert_range_after");
    Chain chain(*this);
    FillRange(chain, rg, count_);
    ResetCursor();
    return LinkChainAfter(pos.link_, chain);
  }
  template <detail::CompatibleRange<T> R>
  TALLOX_CONSTEXPR void prepend_range(R&& rg) {
    insert_range_after(cbefore_begin(), std::forward<R>(rg));
  }

  // Appends the items of `rg` at the back. Linear in the items appended,
  // constant time for each: the chain is linked at the tail. Strong, as
  // insert_range_after. A cursor stays where it is, as with push_back.
  template <detail::CompatibleRange<T> R>
  TALLOX_CONSTEXPR void append_range(R&& rg) {
    Chain chain(*this);
    FillRange(chain, rg, count_);
    LinkChainAfter(tail_, chain);
  }
#endif

  // ----- Removing items -----
  //
  // Removing invalidates only the iterators and references to the removed
  // items, and does not throw.

  // Removes and destroys the first item; does nothing on an empty list.
  // Constant time. It does not tell a list's cursor: a cursor standing on
  // the first node, or whose previous node that is (the cursor on the
  // second), is left dangling, so call Reset after pop_front before using
  // the cursor.
  TALLOX_CONSTEXPR void pop_front() noexcept { EraseAfter(Sentinel()); }

  // Remove the item after `pos`, which must have one, or the items in
  // (first, last); return an iterator to the item after those removed.
  // Constant time for one, linear in the items removed otherwise. Resets
  // the cursor.
  TALLOX_CONSTEXPR iterator erase_after(const_iterator pos) noexcept {
    TALLOX_PRECONDITION(pos.link_ != nullptr, "end() as the position of erase_after");
    TALLOX_PRECONDITION(pos.link_->next != nullptr, "erase_after(pos) with nothing after pos");
    EraseAfter(pos.link_);
    ResetCursor();
    return iterator(pos.link_->next);
  }
  TALLOX_CONSTEXPR iterator erase_after(const_iterator first, const_iterator last) noexcept {
    TALLOX_PRECONDITION(first.link_ != nullptr, "end() as the position of erase_after");
    LinkPointer before = first.link_;
    while (before->next != last.link_) EraseAfter(before);
    ResetCursor();
    return iterator(last.link_);
  }

  // Removes every item, front to back; linear time, constant stack depth.
  // Resets the cursor.
  TALLOX_CONSTEXPR void clear() noexcept {
    DestroyAll();
    ResetCursor();
  }

  // Keep the first `n` items, or append value-initialized items or copies
  // of `value` until there are `n`. Linear. Growing has the guarantee of
  // the multi-item inserts. Resets the cursor.
  TALLOX_CONSTEXPR void resize(size_type n) { Resize(n); }
  TALLOX_CONSTEXPR void resize(size_type n, const T& value) { Resize(n, value); }

  // Exchanges the items of two lists in constant time. The allocators must
  // compare equal unless they propagate on swap: in every build, lists
  // whose allocators do not reach the precondition handler (swap cannot
  // throw). Iterators stay valid and refer to the other list; both cursors
  // are reset.
  TALLOX_CONSTEXPR void swap(List& other) noexcept {
    using std::swap;
    if constexpr (NodeTraits::propagate_on_container_swap::value) {
      swap(alloc_, other.alloc_);
    } else {
      TALLOX_REQUIRE(SharesAllocatorWith(other), "swap of lists with unequal allocators");
    }
    swap(head_.next, other.head_.next);
    swap(tail_, other.tail_);
    swap(count_, other.count_);
    // An empty list's tail is its own sentinel, never the other list's.
    if (empty()) tail_ = Sentinel();
    if (other.empty()) other.tail_ = other.Sentinel();
    ResetCursors(other);
  }

  // ----- List operations -----
  //
  // These relink nodes and never copy, move, allocate or free an item (but
  // for remove, remove_if and unique, which destroy the items they remove).
  // Iterators and references to moved items stay valid, and refer into the
  // list that holds them now. Each resets the cursors of the lists it
  // changes. Nodes move between two lists only if their allocators compare
  // equal: otherwise std::invalid_argument is thrown, in every build, before
  // anything changes. Moving items from another list into one that would
  // then hold more than max_size() throws std::length_error and changes
  // nothing. `pos` may be before_begin() but not end().

  // Moves every item of `other` after `pos`. Constant time. Splicing a list
  // into itself does nothing.
  TALLOX_CONSTEXPR void splice_after(const_iterator pos, List& other) {
    TALLOX_PRECONDITION(pos.link_ != nullptr, "end() as the position of splice_after");
    if (this == std::addressof(other)) return;
    CheckSameAllocator(other);
    if (other.empty()) return;
    CheckRoomFor(other.count_);
    ResetCursors(other);
    Transfer(pos.link_, other, other.Sentinel(), other.tail_, other.count_);
  }
  TALLOX_CONSTEXPR void splice_after(const_iterator pos, List&& other) { splice_after(pos, other); }

  // Moves the item after `it`, which is in `other` (perhaps this list) and
  // must have one, to after `pos`. Constant time; nothing happens when
  // `pos` is `it` or the item after it.
  TALLOX_CONSTEXPR void splice_after(const_iterator pos, List& other, const_iterator it) {
    TALLOX_PRECONDITION(pos.link_ != nullptr, "end() as the position of splice_after");
    TALLOX_PRECONDITION(it.link_ != nullptr && it.link_->next != nullptr,
                        "splice_after(pos, other, it) with nothing after it");
    if (this != std::addressof(other)) CheckSameAllocator(other);
    LinkPointer moved = it.link_->next;
    if (pos.link_ == it.link_ || pos.link_ == moved) return;
    if (this != std::addressof(other)) CheckRoomFor(1);
    ResetCursors(other);
    Transfer(pos.link_, other, it.link_, moved, 1);
  }
  TALLOX_CONSTEXPR void splice_after(const_iterator pos, List&& other, const_iterator it) {
    splice_after(pos, other, it);
  }

  // Moves the items in (first, last) of `other` after `pos`, which must not
  // lie among them. Linear in the items moved, which are counted.
  TALLOX_CONSTEXPR void splice_after(const_iterator pos, List& other, const_iterator first,
                                     const_iterator last) {
    TALLOX_PRECONDITION(pos.link_ != nullptr, "end() as the position of splice_after");
    TALLOX_PRECONDITION(first.link_ != nullptr, "end() as the first of a range to splice_after");
    if (this != std::addressof(other)) CheckSameAllocator(other);
    if (first.link_->next == last.link_) return;
    LinkPointer final = first.link_->next;
    size_type n = 1;
    for (; final->next != last.link_; final = final->next) ++n;
    if (this != std::addressof(other)) CheckRoomFor(n);
    ResetCursors(other);
    Transfer(pos.link_, other, first.link_, final, n);
  }
  TALLOX_CONSTEXPR void splice_after(const_iterator pos, List&& other, const_iterator first,
                                     const_iterator last) {
    splice_after(pos, other, first, last);
  }

  // Merges the items of `other` into this list; both must be sorted by
  // `comp` (operator< for the first form). Stable: of equivalent items,
  // this list's come first. Linear. Merging a list with itself does
  // nothing. If `comp` throws, both lists stay valid and every item is in
  // one of them.
  TALLOX_CONSTEXPR void merge(List& other) { merge(other, std::less<>()); }
  TALLOX_CONSTEXPR void merge(List&& other) { merge(other, std::less<>()); }
  template <class Compare>
  TALLOX_CONSTEXPR void merge(List&& other, Compare comp) {
    merge(other, std::move(comp));
  }
  template <class Compare>
  TALLOX_CONSTEXPR void merge(List& other, Compare comp) {
    if (this == std::addressof(other)) return;
    CheckSameAllocator(other);
    if (other.empty()) return;
    CheckRoomFor(other.count_);
    ResetCursors(other);
    LinkPointer pos = Sentinel();
    while (!other.empty()) {
      LinkPointer next = pos->next;
      if (next == nullptr) {
        Transfer(pos, other, other.Sentinel(), other.tail_, other.count_);
        return;
      }
      // Move the whole run of `other`'s items that go before `next` at once.
      if (comp(ItemAt(other.head_.next), ItemAt(next))) {
        LinkPointer run_last = other.head_.next;
        size_type n = 1;
        for (; run_last->next != nullptr && comp(ItemAt(run_last->next), ItemAt(next)); ++n) {
          run_last = run_last->next;
        }
        Transfer(pos, other, other.Sentinel(), run_last, n);
      }
      pos = next;
    }
  }

  // Sorts the items by `comp` (operator< for the first form). Stable,
  // O(n log n) comparisons. It sorts an array of node pointers when one can
  // be allocated, which touches each node far less often than merging the
  // chain, and otherwise merges the chain in place: it never fails for lack
  // of memory. For small trivially copyable items the array holds copies of
  // the items too, and `comp` compares those copies. If `comp` throws, the
  // list is valid and holds every item.
  TALLOX_CONSTEXPR void sort() { sort(std::less<>()); }
  template <class Compare>
  TALLOX_CONSTEXPR void sort(Compare comp) {
    if (count_ < 2) return;
    ResetCursor();
    auto item_of = [](const Link* link) -> const T& {
      return static_cast<const Node*>(link)->item;
    };
    if (!detail::IsConstantEvaluated()) {
      if (LinkPointer last = Algorithms::SortThroughBuffer(Sentinel(), count_, item_of, comp)) {
        tail_ = last;
        return;
      }
    }
    Algorithms::SortInPlace(Sentinel(), count_, item_of, comp, tail_);
  }

  // Reverses the order of the items. Linear.
  TALLOX_CONSTEXPR void reverse() noexcept {
    if (count_ < 2) return;
    ResetCursor();
    tail_ = Algorithms::Reverse(Sentinel());
  }

  // Remove the items equal to `value`, or for which `pred` is true, and
  // return how many were removed. Linear. `value` may be an item of this
  // list: the removed items are destroyed only at the end. If `pred`
  // throws, the items removed so far stay removed.
  TALLOX_CONSTEXPR size_type remove(const T& value) {
    return remove_if([&value](const T& item) -> bool { return item == value; });
  }
  template <class Predicate>
  TALLOX_CONSTEXPR size_type remove_if(Predicate pred) {
    ResetCursor();
    Graveyard removed(*this);
    for (LinkPointer pos = Sentinel(); pos->next != nullptr;) {
      if (pred(ItemAt(pos->next))) {
        removed.Take(pos);
      } else {
        pos = pos->next;
      }
    }
    return removed.count();
  }

  // Of each run of consecutive equal items (or for which `pred(first,
  // next)` is true, `first` being the run's first item), keep the first.
  // Return how many were removed. Linear.
  TALLOX_CONSTEXPR size_type unique() { return unique(std::equal_to<>()); }
  template <class BinaryPredicate>
  TALLOX_CONSTEXPR size_type unique(BinaryPredicate pred) {
    ResetCursor();
    Graveyard removed(*this);
    if (empty()) return 0;
    for (LinkPointer kept = head_.next; kept->next != nullptr;) {
      if (pred(ItemAt(kept), ItemAt(kept->next))) {
        removed.Take(kept);
      } else {
        kept = kept->next;
      }
    }
    return removed.count();
  }

  // Walks the whole chain and tells whether the list's bookkeeping holds:
  // the count equals the number of nodes, the tail is the last link, and the
  // list is empty exactly when the tail is the head sentinel. Linear; meant
  // for tests, never called by the list itself.
  TALLOX_CONSTEXPR bool validate() const noexcept {
    size_type nodes = 0;
    LinkPointer last = Sentinel();
    for (LinkPointer link = head_.next; link != nullptr; link = link->next) {
      last = link;
      ++nodes;
    }
    return nodes == count_ && last == tail_ && tail_->next == nullptr &&
           (count_ == 0) == (tail_ == Sentinel());
  }

 protected:
  TALLOX_CONSTEXPR static T& ItemAt(LinkPointer link) noexcept {
    return static_cast<Node&>(*link).item;
  }

  // The sentinel as a mutable link, for cursors that stand on it even in a
  // read-only list. Only non-const operations ever write through it.
  TALLOX_CONSTEXPR LinkPointer Sentinel() const noexcept {
    return std::pointer_traits<LinkPointer>::pointer_to(const_cast<Link&>(head_));
  }

  // Puts the cursor back on the sentinel. Every operation that changes the
  // chain, but for push_back, emplace_back, append_range and pop_front,
  // calls it, so that a CursorList's cursor never stands on freed or moved
  // state, also when the operation is called through a List&. One store:
  // the cursor's previous node means something only while the cursor
  // stands on a node, and the Next that puts it there sets it.
  TALLOX_CONSTEXPR void ResetCursor() const noexcept { current_ = Sentinel(); }

  // Links a new item made from `args` directly after `pos`, a link of this
  // list, and returns its node. Constant time; the list is unchanged if it
  // is full or making the item throws.
  template <class... Args>
  TALLOX_CONSTEXPR LinkPointer InsertAfter(LinkPointer pos, Args&&... args) {
    CheckRoomFor(1);
    LinkPointer node = CreateNode(std::forward<Args>(args)...);
    LinkPointer after = pos->next;
    node->next = after;
    pos->next = node;
    if (after == nullptr) tail_ = node;
    ++count_;
    return node;
  }

  // Unlinks and destroys the node after `pos`, if there is one.
  TALLOX_CONSTEXPR void EraseAfter(LinkPointer pos) noexcept {
    LinkPointer victim = pos->next;
    if (victim == nullptr) return;
    pos->next = victim->next;
    if (pos->next == nullptr) tail_ = pos;
    DestroyNode(victim);
    --count_;
  }

  // Copy assignment for the derived lists: replaces the items by copies of
  // `other`'s, taking its allocator first where the allocator propagates,
  // and resets the cursor. If a copy fails, the list keeps the items copied
  // so far, in order.
  TALLOX_CONSTEXPR void AssignCopies(const List& other) {
    // Too many items for the allocator that will hold them: refused before
    // anything changes, the cursors included. Past this point both cursors
    // are reset, even if a copy fails.
    if constexpr (!NodeTraits::propagate_on_container_copy_assignment::value) {
      CheckRoomFor(other.count_, 0);
    }
    ResetCursors(other);
    DestroyAll();
    if constexpr (NodeTraits::propagate_on_container_copy_assignment::value) {
      alloc_ = other.alloc_;
    }
    AppendCopies(other);
  }

  // Appends `n` items made from [first, last) one by one: if making one
  // throws, the list keeps those made before it, in order. The new nodes
  // are linked through a local tail, and the list's tail and count are
  // brought up to date once: at the end, or when making an item throws, by
  // counting the nodes linked so far. Every node is born with a null `next`.
  template <class InputIt, class Sentinel>
  TALLOX_CONSTEXPR void AppendEach(InputIt first, Sentinel last, const size_type& n) {
    CheckRoomFor(n);
    const LinkPointer before = tail_;
    LinkPointer end = before;
    try {
      while (first != last) {
        LinkPointer node = CreateNode(*first);
        end->next = node;
        end = node;
        ++first;
      }
    } catch (...) {
      for (LinkPointer link = before->next; link != nullptr; link = link->next) ++count_;
      tail_ = end;
      throw;
    }
    tail_ = end;
    count_ += n;
  }

 private:
  TALLOX_CONSTEXPR void AppendCopies(const List& other) {
    static_assert(std::is_copy_constructible_v<T>,
                  "copying a list copies its items, and this item type cannot be copied");
    AppendEach(other.begin(), other.end(), other.count_);
  }

  // Appends copies of [first, last) one by one, keeping those made if one
  // throws; `last` may be a sentinel of another type. Where the range's
  // length is known up front, a range too long is refused before anything
  // is made.
  template <class InputIt, class Sentinel>
  TALLOX_CONSTEXPR void AppendItems(InputIt first, Sentinel last) {
    if constexpr (detail::kKnowsDistance<InputIt, Sentinel>) {
      const auto n = last - first;
      CheckRoomFor(static_cast<std::size_t>(n));
      AppendEach(std::move(first), last, static_cast<size_type>(n));
    } else {
      for (; first != last; ++first) emplace_back(*first);
    }
  }

#if TALLOX_RANGE_MEMBERS
  // AppendItems for a range: a sized range whose length its iterators do
  // not tell gives it through ranges::size, before ranges::begin is called.
  template <class Range>
  TALLOX_CONSTEXPR void AppendRange(Range& rg) {
    if constexpr (std::ranges::sized_range<Range> &&
                  !detail::kKnowsDistance<std::ranges::iterator_t<Range>,
                                          std::ranges::sentinel_t<Range>>) {
      const auto n = static_cast<std::size_t>(std::ranges::size(rg));
      CheckRoomFor(n);
      AppendEach(std::ranges::begin(rg), std::ranges::end(rg), static_cast<size_type>(n));
    } else {
      AppendItems(std::ranges::begin(rg), std::ranges::end(rg));
    }
  }
#endif

  // New nodes not yet linked into the list, chained behind a sentinel of
  // their own. Destroys them unless LinkChainAfter takes them.
  class Chain {
   public:
    TALLOX_CONSTEXPR explicit Chain(List& list) noexcept
        : list_(list), last_(std::pointer_traits<LinkPointer>::pointer_to(head_)) {}
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;
    TALLOX_CONSTEXPR ~Chain() {
      for (LinkPointer link = head_.next; link != nullptr;) {
        LinkPointer next = link->next;
        list_.DestroyNode(link);
        link = next;
      }
    }

    TALLOX_CONSTEXPR void Append(LinkPointer node) noexcept {
      last_->next = node;
      last_ = node;
    }

   private:
    friend class List;
    List& list_;
    Link head_;
    LinkPointer last_;
    size_type count_ = 0;
  };

  // Nodes removed by remove_if and unique wait here, and are destroyed when
  // the operation ends, even by an exception.
  class Graveyard {
   public:
    TALLOX_CONSTEXPR explicit Graveyard(List& list) noexcept : list_(list) {}
    Graveyard(const Graveyard&) = delete;
    Graveyard& operator=(const Graveyard&) = delete;
    TALLOX_CONSTEXPR ~Graveyard() {
      while (graves_ != nullptr) {
        LinkPointer next = graves_->next;
        list_.DestroyNode(graves_);
        graves_ = next;
      }
    }

    // Unlinks the node after `pos` from the list and keeps it.
    TALLOX_CONSTEXPR void Take(LinkPointer pos) noexcept {
      LinkPointer victim = pos->next;
      pos->next = victim->next;
      if (pos->next == nullptr) list_.tail_ = pos;
      --list_.count_;
      victim->next = graves_;
      graves_ = victim;
      ++count_;
    }
    TALLOX_CONSTEXPR size_type count() const noexcept { return count_; }

   private:
    List& list_;
    LinkPointer graves_ = nullptr;
    size_type count_ = 0;
  };

  // Whether this list's nodes may go to `other` and back: what the standard
  // asks of splicing, allocators that compare equal. Always, without a
  // comparison, for allocators that are always equal.
  TALLOX_CONSTEXPR bool SharesAllocatorWith(const List& other) const noexcept {
    if constexpr (std::allocator_traits<Allocator>::is_always_equal::value) {
      return true;
    } else {
      return get_allocator() == other.get_allocator();
    }
  }
  // Throws std::invalid_argument unless the nodes of `other` may come here.
  TALLOX_CONSTEXPR void CheckSameAllocator(const List& other) const {
    if (!SharesAllocatorWith(other)) {
      throw std::invalid_argument("Tallox list: nodes cannot move between unequal allocators");
    }
  }

  // Throws std::length_error unless `n` more items fit beside `held`.
  TALLOX_CONSTEXPR void CheckRoomFor(std::size_t n, size_type held) const {
    if (n > max_size() - held) throw std::length_error("Tallox list: too many items");
  }
  TALLOX_CONSTEXPR void CheckRoomFor(std::size_t n) const { CheckRoomFor(n, count_); }

  // Fills `chain` with copies of [first, last), for a list that holds
  // `held` items; `last` may be a sentinel of another type.
  template <class InputIt, class Sentinel>
  TALLOX_CONSTEXPR void Fill(Chain& chain, InputIt first, Sentinel last, size_type held) {
    const size_type room = max_size() - held;
    if constexpr (detail::kKnowsDistance<InputIt, Sentinel>) {
      CheckRoomFor(static_cast<std::size_t>(last - first), held);
    }
    size_type left = room;
    for (; first != last; ++first) {
      if (left == 0) throw std::length_error("Tallox list: too many items");
      chain.Append(CreateNode(*first));
      --left;
    }
    chain.count_ = room - left;
  }

#if TALLOX_RANGE_MEMBERS
  // Fill for a range, whose length ranges::size gives before ranges::begin
  // is called where its iterators do not tell it.
  template <class Range>
  TALLOX_CONSTEXPR void FillRange(Chain& chain, Range& rg, size_type held) {
    if constexpr (std::ranges::sized_range<Range> &&
                  !detail::kKnowsDistance<std::ranges::iterator_t<Range>,
                                          std::ranges::sentinel_t<Range>>) {
      CheckRoomFor(static_cast<std::size_t>(std::ranges::size(rg)), held);
    }
    Fill(chain, std::ranges::begin(rg), std::ranges::end(rg), held);
  }
#endif

  // Fills `chain` with `n` items made from `args` (none: value-initialized).
  template <class... Args>
  TALLOX_CONSTEXPR void FillN(Chain& chain, size_type n, size_type held, const Args&... args) {
    CheckRoomFor(n, held);
    for (size_type i = 0; i != n; ++i) chain.Append(CreateNode(args...));
    chain.count_ = n;
  }

  // Links a complete chain after `pos` and returns its last node (`pos`
  // for an empty chain).
  TALLOX_CONSTEXPR iterator LinkChainAfter(LinkPointer pos, Chain& chain) noexcept {
    LinkPointer first = std::exchange(chain.head_.next, nullptr);
    if (first == nullptr) return iterator(pos);
    LinkPointer last = chain.last_;
    last->next = pos->next;
    if (last->next == nullptr) tail_ = last;
    pos->next = first;
    count_ += chain.count_;
    return iterator(last);
  }

  // Replaces every item by the chain's.
  TALLOX_CONSTEXPR void Replace(Chain& chain) noexcept {
    DestroyAll();
    LinkChainAfter(Sentinel(), chain);
    ResetCursor();
  }

  template <class... Args>
  TALLOX_CONSTEXPR void AppendFilled(size_type n, const Args&... args) {
    Chain chain(*this);
    FillN(chain, n, count_, args...);
    LinkChainAfter(tail_, chain);
  }

  template <class... Args>
  TALLOX_CONSTEXPR void Resize(size_type n, const Args&... args) {
    if (n <= count_) {
      LinkPointer last = Sentinel();
      for (size_type i = 0; i != n; ++i) last = last->next;
      while (last->next != nullptr) EraseAfter(last);
    } else {
      AppendFilled(n - count_, args...);
    }
    ResetCursor();
  }

  TALLOX_CONSTEXPR void ResetCursors(const List& other) const noexcept {
    ResetCursor();
    if (this != std::addressof(other)) other.ResetCursor();
  }

  // Moves the nodes after `before_first` up to `last` (both links of
  // `from`, which may be this list), `n` of them, to after `pos`. The
  // callers reset the cursors.
  TALLOX_CONSTEXPR void Transfer(LinkPointer pos, List& from, LinkPointer before_first,
                                 LinkPointer last, size_type n) noexcept {
    LinkPointer first = before_first->next;
    before_first->next = last->next;
    if (before_first->next == nullptr) from.tail_ = before_first;
    from.count_ -= n;
    last->next = pos->next;
    if (last->next == nullptr) tail_ = last;
    pos->next = first;
    count_ += n;
  }

  // Allocates a node, sets up its link and has the allocator make its item
  // from `args`. If that throws, the node is freed again.
  template <class... Args>
  TALLOX_CONSTEXPR LinkPointer CreateNode(Args&&... args) {
    NodePointer node = NodeTraits::allocate(alloc_, 1);
    Node* raw = detail::ConstructAt(detail::ToAddress(node));
    try {
      NodeTraits::construct(alloc_, std::addressof(raw->item), std::forward<Args>(args)...);
    } catch (...) {
      raw->~Node();
      NodeTraits::deallocate(alloc_, node, 1);
      throw;
    }
    return LinkOf(node);
  }

  // Conversions between a node's pointer and its link's. Plain pointers
  // convert directly, which lets the compiler see that nothing changes;
  // other pointer types go through pointer_to.
  TALLOX_CONSTEXPR static LinkPointer LinkOf(NodePointer node) noexcept {
    if constexpr (std::is_pointer_v<NodePointer>) {
      return node;
    } else {
      return std::pointer_traits<LinkPointer>::pointer_to(static_cast<Link&>(*node));
    }
  }
  TALLOX_CONSTEXPR static NodePointer NodeOf(LinkPointer link) noexcept {
    if constexpr (std::is_pointer_v<NodePointer>) {
      return static_cast<NodePointer>(link);
    } else {
      return std::pointer_traits<NodePointer>::pointer_to(static_cast<Node&>(*link));
    }
  }

  // Where the allocator takes every node back at once (a pool that has lent
  // nothing but this list's nodes), destroys the items, if they have
  // anything to destroy, and has it do so, then returns true; the chain is
  // left to be forgotten. Otherwise does nothing and returns false.
  TALLOX_CONSTEXPR bool TakeBackAtOnce() noexcept {
    if constexpr (detail::TakesBackAtOnce<NodeAllocator>::value) {
      if (alloc_.LendsOnly(count_)) {
        if constexpr (!std::is_trivially_destructible_v<T>) {
          // The next node is read before the item goes, as in the walk
          // below, so that the two overlap.
          for (LinkPointer link = head_.next; link != nullptr;) {
            LinkPointer next = link->next;
            NodeTraits::destroy(alloc_, std::addressof(ItemAt(link)));
            link = next;
          }
        }
        alloc_.TakeBackAll();
        return true;
      }
    }
    return false;
  }

  // Has the allocator destroy the node's item, then frees the node.
  TALLOX_CONSTEXPR void DestroyNode(LinkPointer link) noexcept {
    NodePointer node = NodeOf(link);
    Node* raw = detail::ToAddress(node);
    NodeTraits::destroy(alloc_, std::addressof(raw->item));
    raw->~Node();
    NodeTraits::deallocate(alloc_, node, 1);
  }

  TALLOX_CONSTEXPR void DestroyAll() noexcept {
    if (!TakeBackAtOnce()) {
      LinkPointer link = head_.next;
      while (link != nullptr) {
        LinkPointer next = link->next;
        DestroyNode(link);
        link = next;
      }
    }
    head_.next = nullptr;
    tail_ = Sentinel();
    count_ = 0;
  }

  // The chain's destruction, for the destructor: DestroyAll, out of the
  // destructor's sight. See ~List.
  void DestroyAtRunTime() noexcept { DestroyAll(); }
  TALLOX_CONSTEXPR static void DestroyChainOf(List& list) noexcept { list.DestroyAll(); }

  // Takes `other`'s chain; this list must be empty. An empty `other` keeps
  // this list's tail on its own sentinel. `other`'s cursor is reset: its
  // nodes are this list's now.
  TALLOX_CONSTEXPR void StealNodes(List& other) noexcept {
    other.ResetCursor();
    if (other.empty()) return;
    head_.next = std::exchange(other.head_.next, nullptr);
    tail_ = std::exchange(other.tail_, other.Sentinel());
    count_ = std::exchange(other.count_, 0);
  }

  Link head_;
  LinkPointer tail_ = Sentinel();
  size_type count_ = 0;
  NodeAllocator alloc_;
  // DestroyChainOf, which the destructor calls in constant evaluation. Set
  // by every constructor, in every language version, so that the list's
  // layout is the same in C++17 and C++20 code of one program.
  void (*destroy_chain_)(List&) noexcept = &DestroyChainOf;

 protected:
  // The cursor of a CursorList: the link it stands on (the sentinel before
  // the first item), and, while that is a node, the link before it (set by
  // the Next that stepped onto the node; stale on the sentinel, where
  // nothing reads it). It lives here, where a plain List leaves it on
  // the sentinel and never reads it, so that the operations above reset it
  // with one store instead of a virtual call. The cursor moves on a
  // read-only list too, hence mutable.
  mutable LinkPointer current_ = Sentinel();
  mutable LinkPointer previous_ = nullptr;
};

// Deduction from an iterator range, as for the standard sequences.
template <class InputIt, class Allocator = std::allocator<detail::IteratorValue<InputIt>>,
          detail::IfInputIterator<InputIt> = 0, detail::IfAllocator<Allocator> = 0>
List(InputIt, InputIt, Allocator = Allocator()) -> List<detail::IteratorValue<InputIt>, Allocator>;

#if TALLOX_RANGE_MEMBERS
// Deduction from a range, as for the standard sequences' range constructors.
template <std::ranges::input_range R,
          class Allocator = std::allocator<std::ranges::range_value_t<R>>,
          detail::IfAllocator<Allocator> = 0>
List(from_range_t, R&&, Allocator = Allocator()) -> List<std::ranges::range_value_t<R>, Allocator>;
#endif

template <class T, class Allocator>
TALLOX_CONSTEXPR void swap(List<T, Allocator>& a, List<T, Allocator>& b) noexcept {
  a.swap(b);
}

// Lists compare item by item, in order; a list that is a prefix of another
// is the lesser.
#if TALLOX_THREE_WAY_COMPARISON
namespace detail {
// What items need for lists of them to compare equal: an == that gives
// something that converts to bool.
template <class T>
concept EqualityComparableItem = requires(const T& a, const T& b) {
  { a == b } -> std::convertible_to<bool>;
};
// What items need for a list to be ordered: `<` both ways, as the standard
// containers ask. Their own `<=>` is used where they have one.
template <class T>
concept SynthesizableThreeWay = requires(const T& a, const T& b) {
  { a < b } -> std::convertible_to<bool>;
  { b < a } -> std::convertible_to<bool>;
};

struct SynthThreeWay {
  template <SynthesizableThreeWay T>
  constexpr auto operator()(const T& a, const T& b) const {
    if constexpr (std::three_way_comparable<T>) {
      return a <=> b;
    } else {
      if (a < b) return std::weak_ordering::less;
      if (b < a) return std::weak_ordering::greater;
      return std::weak_ordering::equivalent;
    }
  }
};
template <class T>
using SynthThreeWayResult =
    decltype(SynthThreeWay()(std::declval<const T&>(), std::declval<const T&>()));
}  // namespace detail

// Under C++20 the lists declare == and <=>, and the language rewrites the
// other four from them. Both are constrained, so the comparison concepts
// answer false for lists of items that cannot be compared.
template <detail::EqualityComparableItem T, class Allocator>
TALLOX_CONSTEXPR bool operator==(const List<T, Allocator>& a, const List<T, Allocator>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
template <detail::SynthesizableThreeWay T, class Allocator>
TALLOX_CONSTEXPR detail::SynthThreeWayResult<T> operator<=>(const List<T, Allocator>& a,
                                                            const List<T, Allocator>& b) {
  auto i = a.begin();
  auto j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j) {
    if (auto order = detail::SynthThreeWay()(*i, *j); std::is_neq(order)) return order;
  }
  if (i != a.end()) return std::strong_ordering::greater;
  if (j != b.end()) return std::strong_ordering::less;
  return std::strong_ordering::equal;
}
#else
template <class T, class Allocator>
TALLOX_CONSTEXPR bool operator==(const List<T, Allocator>& a, const List<T, Allocator>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
template <class T, class Allocator>
TALLOX_CONSTEXPR bool operator!=(const List<T, Allocator>& a, const List<T, Allocator>& b) {
  return !(a == b);
}
template <class T, class Allocator>
TALLOX_CONSTEXPR bool operator<(const List<T, Allocator>& a, const List<T, Allocator>& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}
template <class T, class Allocator>
TALLOX_CONSTEXPR bool operator>(const List<T, Allocator>& a, const List<T, Allocator>& b) {
  return b < a;
}
template <class T, class Allocator>
TALLOX_CONSTEXPR bool operator<=(const List<T, Allocator>& a, const List<T, Allocator>& b) {
  return !(b < a);
}
template <class T, class Allocator>
TALLOX_CONSTEXPR bool operator>=(const List<T, Allocator>& a, const List<T, Allocator>& b) {
  return !(a < b);
}
#endif

// Remove the items equal to `value`, or for which `pred` is true, and return
// how many were removed.
template <class T, class Allocator, class U>
TALLOX_CONSTEXPR typename List<T, Allocator>::size_type erase(List<T, Allocator>& list,
                                                              const U& value) {
  return list.remove_if([&value](const T& item) -> bool { return item == value; });
}
template <class T, class Allocator, class Predicate>
TALLOX_CONSTEXPR typename List<T, Allocator>::size_type erase_if(List<T, Allocator>& list,
                                                                 Predicate pred) {
  return list.remove_if(std::move(pred));
}

}  // namespace Tallox
