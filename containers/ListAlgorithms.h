// SPDX-License-Identifier: BSL-1.0

#pragma once

// Algorithms on chains of links, apart from the lists that own the links:
// they step along, reverse and sort the links that follow a given link, and
// never allocate or free a node, make or destroy an item, or count. The
// lists add ownership, counting, allocation and the tail on top.
//
// A link is any type with one member, `next`, of type `Link::LinkPointer`:
// the allocator's pointer to a link, a plain pointer with std::allocator. A
// chain ends at a null `next`. The sorts compare items, which they reach
// through a function `item_of(const Link*)` that the list supplies.

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

#include "Config.h"

namespace Tallox {

namespace detail {

// The raw address a pointer holds, for plain and class-type pointers alike.
template <class Pointer>
TALLOX_CONSTEXPR auto ToAddress(const Pointer& pointer) noexcept {
  if constexpr (std::is_pointer_v<Pointer>) {
    return pointer;
  } else {
    return ToAddress(pointer.operator->());
  }
}

}  // namespace detail

template <class Link>
class ListAlgorithms {
 public:
  using LinkPointer = typename Link::LinkPointer;

  // The pointer to `link`. Plain pointers are the address itself, which
  // lets the compiler see that nothing changes; other pointer types come
  // from pointer_to.
  static TALLOX_CONSTEXPR LinkPointer PointerTo(Link& link) noexcept {
    if constexpr (std::is_pointer_v<LinkPointer>) {
      return std::addressof(link);
    } else {
      return std::pointer_traits<LinkPointer>::pointer_to(link);
    }
  }

  // The link `steps` links after `link`, or the last one if that is sooner.
  // Linear in `steps`.
  static TALLOX_CONSTEXPR LinkPointer Advance(LinkPointer link, std::size_t steps) noexcept {
    for (; steps != 0 && link->next != nullptr; --steps) link = link->next;
    return link;
  }

  // Reverses the chain after `head`, which must hold at least one link, and
  // returns its new last link (the former first). Linear.
  static TALLOX_CONSTEXPR LinkPointer Reverse(LinkPointer head) noexcept {
    LinkPointer reversed = nullptr;
    LinkPointer link = head->next;
    const LinkPointer last = link;
    while (link != nullptr) {
      LinkPointer next = link->next;
      link->next = reversed;
      reversed = link;
      link = next;
    }
    head->next = reversed;
    return last;
  }

  // Sorts the `n` links after `head` by `comp` of their items, stably, by a
  // merge sort of an array of the links, then relinks them in its order.
  // For small trivially copyable items the array holds copies of the items
  // too, so that comparing two entries reads the array and not two links
  // scattered in memory. The array and the merge sort's scratch room, half
  // as long, are one block from the nothrow operator new. Returns the new
  // last link, or null, with nothing done, if the block cannot be had. The
  // chain is untouched until the array is sorted, so a throwing comparison
  // leaves it as it was. Not for constant evaluation, which has no raw
  // buffers.
  template <class ItemOf, class Compare>
  static LinkPointer SortThroughBuffer(LinkPointer head, std::size_t n, ItemOf item_of,
                                       Compare& comp) {
    using T = std::remove_cv_t<std::remove_reference_t<decltype(item_of(nullptr))>>;
    constexpr bool kSortsCopies = std::is_trivially_copyable_v<T> &&
                                  sizeof(T) <= 2 * sizeof(void*) &&
                                  alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    using SortEntry = std::conditional_t<kSortsCopies, CopyEntry<T>, NodeEntry>;
    const std::size_t scratch_size = (n + 1) / 2;
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(SortEntry) - scratch_size) {
      return nullptr;
    }
    auto* entries = static_cast<SortEntry*>(
        ::operator new((n + scratch_size) * sizeof(SortEntry), std::nothrow));
    if (entries == nullptr) return nullptr;
    struct Release {  // NOLINT(cppcoreguidelines-special-member-functions): never copied
      SortEntry* entries;
      ~Release() { ::operator delete(entries); }
    } release{entries};
    SortEntry* end = entries;
    for (LinkPointer link = head->next; link != nullptr; link = link->next) {
      Link* raw = detail::ToAddress(link);
      if constexpr (kSortsCopies) {
        ::new (static_cast<void*>(end++)) SortEntry(raw, item_of(raw));
      } else {
        ::new (static_cast<void*>(end++)) SortEntry(raw);
      }
    }
    auto less = [&](const SortEntry& a, const SortEntry& b) -> bool {
      if constexpr (kSortsCopies) {
        return comp(a.key, b.key);
      } else {
        return comp(item_of(a.link), item_of(b.link));
      }
    };
    MergeSort(entries, n, entries + n, less);
    LinkPointer last = head;
    for (SortEntry* entry = entries; entry != end; ++entry) {
      LinkPointer link = PointerTo(*entry->link);
      last->next = link;
      last = link;
    }
    last->next = nullptr;
    return last;
  }

  // Bottom-up merge sort of the `n` links after `head`, allocating nothing:
  // runs of 1, 2, 4, ... links are merged pairwise, stably. Each step moves
  // one link and leaves the chain whole, so a throwing comparison leaves a
  // valid chain; `last` follows the chain's last link throughout.
  // O(n log n) comparisons.
  template <class ItemOf, class Compare>
  static TALLOX_CONSTEXPR void SortInPlace(LinkPointer head, std::size_t n, ItemOf item_of,
                                           Compare& comp, LinkPointer& last) {
    for (std::size_t width = 1; width < n; width *= 2) {
      LinkPointer pos = head;
      while (pos->next != nullptr) {
        LinkPointer a_last = Advance(pos, width);
        if (a_last->next == nullptr) break;
        LinkPointer b_last = Advance(a_last, width);
        pos = MergeAdjacent(pos, a_last, b_last, item_of, comp, last);
      }
    }
  }

 private:
  // The entries of the array that SortThroughBuffer sorts: a link, and for
  // CopyEntry a copy of its item.
  struct NodeEntry {
    explicit NodeEntry(Link* node) noexcept : link(node) {}
    Link* link;
  };
  template <class T>
  struct CopyEntry {
    CopyEntry(Link* node, const T& item) noexcept : key(item), link(node) {}
    T key;
    Link* link;
  };

  // The merge sort of SortThroughBuffer, on entries that are trivially
  // copyable. Every write makes its entry anew in place, so the scratch room
  // needs no objects in it beforehand.
  //
  // Sorts [first, first + n) stably by `less`, with room for (n + 1) / 2
  // entries at `scratch`: each half is sorted with the scratch room as the
  // other buffer of its merge passes, then the first half moves to the
  // scratch room and merges with the second into place.
  template <class Entry, class Less>
  static void MergeSort(Entry* first, std::size_t n, Entry* scratch, Less& less) {
    if (n <= kRun) {
      InsertionSort(first, n, less);
      return;
    }
    const std::size_t half = (n + 1) / 2;
    SortHalf(first, half, scratch, less);
    SortHalf(first + half, n - half, scratch, less);
    Entry* const moved_end = Move(first, first + half, scratch);
    Merge(scratch, moved_end, first + half, first + n, first, less);
  }

  // The runs that insertion sort makes before the merge passes begin.
  static constexpr std::size_t kRun = 8;

  // Sorts [first, first + n) with room for n entries at `buffer`: runs of
  // kRun by insertion, then merge passes that double the runs, from the
  // range to the buffer and back, ending in the range.
  template <class Entry, class Less>
  static void SortHalf(Entry* first, std::size_t n, Entry* buffer, Less& less) {
    for (std::size_t i = 0; i < n; i += kRun) InsertionSort(first + i, std::min(kRun, n - i), less);
    for (std::size_t width = kRun; width < n; width *= 4) {
      MergePass(first, n, width, buffer, less);
      MergePass(buffer, n, 2 * width, first, less);
    }
  }

  template <class Entry, class Less>
  static void InsertionSort(Entry* first, std::size_t n, Less& less) {
    for (std::size_t i = 1; i < n; ++i) {
      const Entry entry = first[i];
      std::size_t j = i;
      for (; j != 0 && less(entry, first[j - 1]); --j) first[j] = first[j - 1];
      first[j] = entry;
    }
  }

  // Merges each pair of neighbouring runs of `width` entries of
  // [from, from + n) into `to`, a run of 2 * width; a last run without a
  // partner is moved as it is.
  template <class Entry, class Less>
  static void MergePass(Entry* from, std::size_t n, std::size_t width, Entry* to, Less& less) {
    std::size_t i = 0;
    for (; i + width < n; i += 2 * width) {
      Entry* const middle = from + i + width;
      Entry* const last = from + std::min(n, i + 2 * width);
      Merge(from + i, middle, middle, last, to + i, less);
    }
    if (i < n) Move(from + i, from + n, to + i);
  }

  // Merges the sorted [a, a_end) and [b, b_end) into `out`, stably: of
  // equivalent entries, those of the first range come first. `out` may lie
  // in the second range's array, exactly the first's length before `b`:
  // then the rest of the second range is already in place.
  template <class Entry, class Less>
  static void Merge(Entry* a, Entry* a_end, Entry* b, Entry* b_end, Entry* out, Less& less) {
    if (a != a_end && b != b_end) {
      for (;;) {
        if (less(*b, *a)) {
          ::new (static_cast<void*>(out++)) Entry(*b++);
          if (b == b_end) break;
        } else {
          ::new (static_cast<void*>(out++)) Entry(*a++);
          if (a == a_end) break;
        }
      }
    }
    out = Move(a, a_end, out);
    if (out != b) Move(b, b_end, out);
  }

  template <class Entry>
  static Entry* Move(const Entry* first, const Entry* last, Entry* out) noexcept {
    for (; first != last; ++first) ::new (static_cast<void*>(out++)) Entry(*first);
    return out;
  }

  // Merges the sorted runs (pos, a_last] and (a_last, b_last], which follow
  // each other in the chain; returns the merged run's last link.
  template <class ItemOf, class Compare>
  static TALLOX_CONSTEXPR LinkPointer MergeAdjacent(LinkPointer pos, LinkPointer a_last,
                                                    LinkPointer b_last, ItemOf& item_of,
                                                    Compare& comp, LinkPointer& last) {
    while (pos != a_last) {
      LinkPointer b_first = a_last->next;
      if (comp(item_of(detail::ToAddress(b_first)), item_of(detail::ToAddress(pos->next)))) {
        a_last->next = b_first->next;
        if (a_last->next == nullptr) last = a_last;
        b_first->next = pos->next;
        pos->next = b_first;
        if (b_first == b_last) return a_last;
        pos = b_first;
      } else {
        pos = pos->next;
      }
    }
    return b_last;
  }
};

}  // namespace Tallox
