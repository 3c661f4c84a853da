// SPDX-License-Identifier: BSL-1.0

#pragma once

// PoolBlockCache<Words>: the blocks that ended node pools leave behind, kept
// per thread for the next pools of that thread.
//
// A pool ends when its last list or allocator copy goes. Handing its blocks
// back to the general-purpose allocator would let that allocator return the
// pages to the kernel, and the next pool would pay a page fault per page to
// touch them again. The cache keeps them instead: a new pool takes its first
// block, and every block it grows by, from here before it asks its upstream
// allocator. A thread's cache holds at most kMostBytes; past that, blocks go
// back upstream.
//
// Each thread has its own cache, so nothing here is shared between threads
// and no lock is taken. A pool that ends on another thread than the one that
// made it leaves its blocks in the cache of the thread it ends on. When a
// thread ends, its cache gives every block back upstream; a pool that ends
// after that on the same thread (a static list destroyed at exit) gives its
// blocks back directly.
//
// Only blocks of an upstream allocator whose instances are all equal (such as
// std::allocator) are cached: any instance can free any block, whichever
// pool it came from.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#if defined(__SANITIZE_ADDRESS__)
#define TALLOX_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALLOX_POOL_POISONS 1
#endif
#endif
#ifdef TALLOX_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace Tallox {
namespace detail {

// In a build with AddressSanitizer, a pool's free slots and the unused part
// of its blocks are poisoned, so that a read of an erased item is reported
// as it is for memory given back to the heap. Elsewhere these do nothing.
inline void PoisonPoolMemory([[maybe_unused]] const void* memory,
                             [[maybe_unused]] std::size_t bytes) noexcept {
#ifdef TALLOX_POOL_POISONS
  ASAN_POISON_MEMORY_REGION(memory, bytes);
#endif
}
inline void UnpoisonPoolMemory([[maybe_unused]] const void* memory,
                               [[maybe_unused]] std::size_t bytes) noexcept {
#ifdef TALLOX_POOL_POISONS
  ASAN_UNPOISON_MEMORY_REGION(memory, bytes);
#endif
}

// The sizes of a pool's blocks. Block size s (0 to kLargestBlockSize) takes
// (64 << s) bytes of the upstream's, its own header included: a block asks
// for one word less, the usual header of a general-purpose allocator, so
// that it fills one of that allocator's size classes exactly.
constexpr std::uint32_t kLargestBlockSize = 10;  // 64 KiB
constexpr std::uint32_t kBlockSizes = kLargestBlockSize + 1;
constexpr std::size_t BlockWords(std::uint32_t size) noexcept {
  return (std::size_t{8} << size) - 1;
}
constexpr std::size_t BlockBytes(std::uint32_t size) noexcept {
  return BlockWords(size) * sizeof(void*);
}

}  // namespace detail

template <class Words>
class PoolBlockCache {
  static_assert(std::is_same_v<typename std::allocator_traits<Words>::value_type, void*>,
                "blocks are allocated as arrays of words");

 public:
  // Whether blocks of this upstream can be cached at all.
  static constexpr bool kCaches = std::allocator_traits<Words>::is_always_equal::value &&
                                  std::is_default_constructible_v<Words>;

  // The most bytes one thread's cache holds.
  static constexpr std::size_t kMostBytes = std::size_t{64} << 20;

  // A cached block of the given size, or null if there is none. Constant
  // time; the block's first word is addressable, the rest may be poisoned.
  static void** Take(std::uint32_t size) noexcept {
    Shelves& shelves = Mine();
    void** block = shelves.blocks[size];
    if (block == nullptr) return nullptr;
    detail::UnpoisonPoolMemory(block, sizeof(void*));
    shelves.blocks[size] = static_cast<void**>(*block);
    shelves.bytes -= detail::BlockBytes(size);
    return block;
  }

  // Keeps `block`, of the given size, and returns true; false, keeping
  // nothing, when the cache is full or its thread is ending. Constant time.
  static bool Keep(void** block, std::uint32_t size) noexcept {
    Shelves& shelves = Mine();
    if (shelves.closed || shelves.bytes + detail::BlockBytes(size) > kMostBytes) return false;
    if (!shelves.open) Open();
    detail::UnpoisonPoolMemory(block, sizeof(void*));
    *block = shelves.blocks[size];
    shelves.blocks[size] = block;
    shelves.bytes += detail::BlockBytes(size);
    return true;
  }

  // Gives every block of the calling thread's cache back to the upstream.
  // Linear in the blocks held.
  static void Release() noexcept {
    for (std::uint32_t size = 0; size != detail::kBlockSizes; ++size) {
      while (void** block = Take(size)) Free(block, size);
    }
  }

  // The bytes the calling thread's cache holds.
  static std::size_t Bytes() noexcept { return Mine().bytes; }

  // Hands `block` back to the upstream allocator, unpoisoned.
  static void Free(void** block, std::uint32_t size) noexcept {
    detail::UnpoisonPoolMemory(block, detail::BlockBytes(size));
    Words words;
    std::allocator_traits<Words>::deallocate(words, block, detail::BlockWords(size));
  }

 private:
  // A thread's cache: constant-initialized and trivially destructible, so
  // that it can be reached at any time on its thread, even while the
  // thread's objects are being destroyed.
  struct Shelves {
    void** blocks[detail::kBlockSizes];
    std::size_t bytes;
    bool open;    // a Closer will empty it when the thread ends
    bool closed;  // the thread is ending: keeps nothing more
  };

  static Shelves& Mine() noexcept {
    static thread_local Shelves shelves{};
    return shelves;
  }

  // Empties the cache when its thread ends.
  struct Closer {
    Closer() noexcept { Mine().open = true; }
    Closer(const Closer&) = delete;
    Closer& operator=(const Closer&) = delete;
    ~Closer() {
      Release();
      Mine().closed = true;
    }
  };

  static void Open() noexcept { static thread_local Closer closer; }
};

namespace pool {

// Gives the blocks that the calling thread's cache keeps back to the
// upstream allocator (std::allocator by default). Later pools on this thread
// then take new blocks from it again. Linear in the blocks held.
template <class Upstream = std::allocator<void*>>
void ReleaseCachedBlocks() noexcept {
  using Words = typename std::allocator_traits<Upstream>::template rebind_alloc<void*>;
  if constexpr (PoolBlockCache<Words>::kCaches) PoolBlockCache<Words>::Release();
}

// The bytes that the calling thread's cache keeps for pools over `Upstream`.
template <class Upstream = std::allocator<void*>>
std::size_t CachedBytes() noexcept {
  using Words = typename std::allocator_traits<Upstream>::template rebind_alloc<void*>;
  if constexpr (PoolBlockCache<Words>::kCaches) {
    return PoolBlockCache<Words>::Bytes();
  } else {
    return 0;
  }
}

}  // namespace pool
}  // namespace Tallox
