// SPDX-License-Identifier: BSL-1.0

#pragma once

// PoolAllocator<T, Upstream>: a standard allocator whose state is a pool of
// node-sized slots (NodePool), and the pooled lists, pool::List<T>,
// pool::CursorList<T> and pool::IndexedList<T>, one type name away.
//
//   Tallox::pool::CursorList<int> list;      // a list with a pool of its own
//   Tallox::pool::CursorList<int> other(list.get_allocator());  // shares it
//
// Single objects (allocate(1), as a list asks for its nodes) come from the
// pool; requests of other counts, and of objects of another size than the
// pool's slots, go to the upstream allocator. Memory of erased nodes stays
// in the pool for the next nodes of the lists that share it, and goes only
// when the pool ends: a long-lived list holds as many slots as it ever held
// items at once.
//
// Ownership. A default-constructed allocator makes a new pool (which
// allocates its first block, so it can throw std::bad_alloc); copies of an
// allocator, rebound ones included, share its pool and compare equal; two
// pools compare unequal. The pool ends when the last allocator using it
// goes, and hands its blocks to the thread's PoolBlockCache or upstream.
// With the lists:
// - a list copy-constructed from another gets a pool of its own
//   (select_on_container_copy_construction);
// - moves and swaps carry the pool along (propagate_on_container_move_-
//   assignment and _swap are true), so they stay constant-time and noexcept;
// - copy assignment keeps the target's pool (propagate_on_container_copy_-
//   assignment is false);
// - lists that splice or merge with each other must share a pool: build the
//   second with the first's allocator, `b(a.get_allocator())`.
//
// A pool is used by one thread at a time, like
// std::pmr::unsynchronized_pool_resource: lists and allocators that share a
// pool must not be used on two threads at once. A list may be handed to
// another thread and end there.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "CursorList.h"
#include "IndexedList.h"
#include "List.h"
#include "NodePool.h"
#include "Version.h"

namespace Tallox {

template <class T, class Upstream = std::allocator<T>>
class PoolAllocator {
  using Words = typename std::allocator_traits<Upstream>::template rebind_alloc<void*>;
  using Pool = NodePool<Words>;
  using UpstreamTraits = std::allocator_traits<Upstream>;
  using OwnUpstream = typename UpstreamTraits::template rebind_alloc<T>;
  using OwnTraits = std::allocator_traits<OwnUpstream>;

 public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  // Copy assignment keeps the target's pool; moves and swaps carry it.
  using propagate_on_container_copy_assignment = std::false_type;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;
  using is_always_equal = std::false_type;

  template <class U>
  struct rebind {
    using other = PoolAllocator<U, typename UpstreamTraits::template rebind_alloc<U>>;
  };

  // A new pool over a default-constructed upstream allocator, or over a
  // copy of `upstream`. Allocates the pool's first block: throws what the
  // upstream throws if it cannot be had.
  template <class U = Upstream, std::enable_if_t<std::is_default_constructible_v<U>, int> = 0>
  PoolAllocator() : PoolAllocator(Upstream()) {}
  explicit PoolAllocator(const Upstream& upstream) : pool_(Pool::Create(Words(upstream))) {}

  // Shares `other`'s pool. Constant time.
  PoolAllocator(const PoolAllocator& other) noexcept : pool_(other.pool_) { pool_->Acquire(); }
  template <class U, class OtherUpstream>
  PoolAllocator(const PoolAllocator<U, OtherUpstream>& other) noexcept  // NOLINT: converts
      : pool_(other.pool_) {
    pool_->Acquire();
  }
  PoolAllocator& operator=(const PoolAllocator& other) noexcept {
    if (this == std::addressof(other)) return *this;
    other.pool_->Acquire();
    pool_->Release();
    pool_ = other.pool_;
    return *this;
  }
  // No move operations: a move copies, so that the source stays equal to
  // what it was, as the allocator requirements ask.
  // Releases the pool; the last of its allocators ends it.
  ~PoolAllocator() { pool_->Release(); }

  // Storage for `n` objects: one from the pool, when n is 1 and the pool's
  // slots are T's size (the first such request sets the slot size); else
  // from the upstream allocator. Constant time, but for a block added to
  // the pool now and then.
  T* allocate(std::size_t n) {
    if constexpr (Pool::template kSlotFits<T>) {
      if (n == 1 && (pool_->template Holds<T>() || pool_->Unclaimed())) {
        return pool_->template Allocate<T>();
      }
    }
    OwnUpstream upstream(pool_->upstream());
    return OwnTraits::allocate(upstream, n);
  }

  // Takes back storage that allocate(n) gave, with the same n.
  void deallocate(T* objects, std::size_t n) noexcept {
    if constexpr (Pool::template kSlotFits<T>) {
      if (n == 1 && pool_->template Holds<T>()) {
        pool_->Deallocate(objects);
        return;
      }
    }
    OwnUpstream upstream(pool_->upstream());
    OwnTraits::deallocate(upstream, objects, n);
  }

  // For a container that holds `n` objects from this allocator: whether
  // they are every object its pool has lent, and the pool serves this
  // allocator alone (no other container and no other copy of the allocator
  // shares it). Then the container may destroy the objects and call
  // TakeBackAll() in place of deallocating each. Constant time.
  bool LendsOnly(std::size_t n) const noexcept {
    if constexpr (Pool::template kSlotFits<T>) {
      return pool_->template LendsOnly<T>(n);
    } else {
      return false;
    }
  }
  // Takes back at once every object that the pool has lent, when LendsOnly
  // said so and the objects are destroyed: the pool gives its blocks away
  // and starts again as new. Linear in the pool's blocks.
  void TakeBackAll() noexcept {
    if constexpr (Pool::template kSlotFits<T>) pool_->template Restart<T>();
  }

  // A copy-constructed container gets a pool of its own, over a copy of
  // this pool's upstream allocator.
  PoolAllocator select_on_container_copy_construction() const {
    return PoolAllocator(UpstreamTraits::select_on_container_copy_construction(upstream()));
  }

  // A copy of the upstream allocator of the pool.
  Upstream upstream() const noexcept { return Upstream(pool_->upstream()); }

  // Allocators compare equal exactly when they share a pool.
  template <class U, class OtherUpstream>
  bool operator==(const PoolAllocator<U, OtherUpstream>& other) const noexcept {
    return static_cast<const void*>(pool_) == static_cast<const void*>(other.pool_);
  }
  template <class U, class OtherUpstream>
  bool operator!=(const PoolAllocator<U, OtherUpstream>& other) const noexcept {
    return !(*this == other);
  }

 private:
  template <class U, class OtherUpstream>
  friend class PoolAllocator;

  Pool* pool_;
};

// The lists with their nodes from a pool of their own, or from the pool of
// the allocator they are given.
namespace pool {

template <class T>
using List = Tallox::List<T, PoolAllocator<T>>;
template <class T>
using CursorList = Tallox::CursorList<T, PoolAllocator<T>>;
template <class T>
using IndexedList = Tallox::IndexedList<T, PoolAllocator<T>>;

}  // namespace pool
}  // namespace Tallox
