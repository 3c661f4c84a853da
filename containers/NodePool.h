// SPDX-License-Identifier: BSL-1.0

#pragma once

// NodePool<Words>: the pool of node-sized slots behind PoolAllocator, over
// an upstream allocator of words (`Words`, the upstream rebound to void*,
// so that every rebound PoolAllocator shares one pool type).
//
// A pool hands out slots of one size, the size of the first single object
// requested from it: with the lists, their node. A freed slot goes to a free
// list and is handed out again first; new slots are carved from blocks that
// grow geometrically, from 64 bytes to 64 KiB, and come from the thread's
// PoolBlockCache or else from the upstream allocator. A pool hands nothing
// back until it ends, when its last user releases it: then all its blocks go
// to the cache, or upstream when they cannot be cached.
//
// A pool counts the slots it has lent (handed out and not taken back). When
// it has one user and that user's container holds every lent slot, the
// container may give them all back at once (LendsOnly, Restart): the pool
// then gives its blocks away as if it ended and starts again as new, and no
// slot goes back one by one.
//
// The pool's own state lives at the front of its first block, a 64-byte
// block with room for one small node beside it, so a new pool costs one
// block and a list of one item one block in all.
//
// A pool is used by one thread at a time: nothing in it is atomic, its
// reference count included. Lists and allocators that share a pool must not
// be used on two threads at once; a list may move to another thread, and
// end there.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "PoolBlockCache.h"

namespace Tallox {

template <class Words>
class NodePool : private Words {  // an empty upstream takes no room
  using WordTraits = std::allocator_traits<Words>;
  using Cache = PoolBlockCache<Words>;
  static_assert(std::is_same_v<typename WordTraits::pointer, void**>,
                "a pool's upstream allocator hands out plain pointers");

  // A freed slot, linked to the one freed before it.
  struct FreeSlot {
    FreeSlot* next;
  };
  // The header of every block but the first: the next older block. The
  // blocks' sizes follow from their order (see Grow).
  struct Block {
    Block* next;
  };

 public:
  // Whether objects of type U can be pool slots: at least a word in size,
  // a whole number of words, and small enough for the largest block.
  template <class U>
  static constexpr bool kSlotFits =
      sizeof(U) >= sizeof(void*) && sizeof(U) % alignof(void*) == 0 && sizeof(U) < (1U << 24) &&
      alignof(U) <= 4096 &&
      sizeof(U) + alignof(U) + sizeof(Block) <= detail::BlockBytes(detail::kLargestBlockSize);

  // A new pool over a copy of `upstream`, in a block of its own. Throws
  // what the upstream throws when no block can be had.
  static NodePool* Create(const Words& upstream) {
    static_assert(kHeaderSize <= detail::kLargestBlockSize, "the upstream allocator is too large");
    Words words(upstream);
    void** block = TakeBlock(words, kHeaderSize);
    return ::new (static_cast<void*>(block)) NodePool(std::move(words));
  }

  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;

  // One more user. Constant time.
  void Acquire() noexcept { ++users_; }
  // One user fewer; the last one ends the pool and gives its blocks away.
  // Linear in the pool's blocks.
  void Release() noexcept {
    if (--users_ == 0) End();
  }

  // Whether this pool's slots hold objects of type U. Constant time.
  template <class U>
  bool Holds() const noexcept {
    return kSlotFits<U> && key_ == KeyOf<U>();
  }
  // Whether objects of type U can still become this pool's slot type: no
  // slot type is chosen yet.
  bool Unclaimed() const noexcept { return key_ == 0; }

  // A slot for one U, when Holds<U>() or Unclaimed() (which claims the pool
  // for U): a freed slot first, then a carved one, then one of a new block.
  // Constant time. If no block can be had, throws what the upstream throws
  // and the pool is as it was.
  template <class U>
  U* Allocate() {
    if (free_ != nullptr) {
      FreeSlot* slot = free_;
      detail::UnpoisonPoolMemory(slot, sizeof(U));
      free_ = slot->next;
      ++lent_;
      return reinterpret_cast<U*>(slot);
    }
    if (slots_left_ != 0) {
      --slots_left_;
      std::byte* slot = next_slot_;
      next_slot_ += sizeof(U);
      detail::UnpoisonPoolMemory(slot, sizeof(U));
      return reinterpret_cast<U*>(slot);
    }
    return Grow<U>();
  }

  // Takes back a slot that Allocate<U> gave. Constant time.
  template <class U>
  void Deallocate(U* object) noexcept {
    free_ = ::new (static_cast<void*>(object)) FreeSlot{free_};
    --lent_;
    detail::PoisonPoolMemory(object, sizeof(U));
  }

  // Whether this pool has one user, its slots hold objects of type U, and it
  // has lent exactly `n` of them: then a container of one user that holds
  // `n` slots holds every slot lent, and none of them is anyone else's.
  // Constant time.
  template <class U>
  bool LendsOnly(std::size_t n) const noexcept {
    return users_ == 1 && lent_ - std::uint32_t{slots_left_} == n && Holds<U>();
  }

  // Takes back every slot at once, when LendsOnly<U> is true and the
  // objects in the slots are destroyed: gives every block but the first
  // away, as when the pool ends, and carves the first block afresh. The pool
  // is then as new, its slot type kept. Linear in the pool's blocks.
  template <class U>
  void Restart() noexcept {
    GiveAddedBlocks(*this);
    free_ = nullptr;
    next_size_ = 0;
    first_size_ = 0;
    CarveFirstBlock<U>();
  }

  // The upstream allocator, rebound to words.
  const Words& upstream() const noexcept { return *this; }

 private:
  explicit NodePool(Words&& words) noexcept : Words(std::move(words)) {}
  ~NodePool() = default;

  // The block size that holds the pool's own state.
  static constexpr std::uint32_t HeaderSize() noexcept {
    std::uint32_t size = 0;
    while (detail::BlockBytes(size) < sizeof(NodePool)) ++size;
    return size;
  }
  static constexpr std::uint32_t kHeaderSize = HeaderSize();

  // The slot type's size and alignment in one word; 0 is no type yet.
  template <class U>
  static constexpr std::uint32_t KeyOf() noexcept {
    std::uint32_t log_align = 0;
    while ((std::size_t{1} << log_align) < alignof(U)) ++log_align;
    return static_cast<std::uint32_t>(sizeof(U)) | (log_align << 24);
  }

  // The first slot for U in a block whose free part starts at `begin`, and
  // the number of slots from `first` to `end`.
  template <class U>
  static std::byte* FirstSlot(std::byte* begin) noexcept {
    const auto address = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t aligned = (address + alignof(U) - 1) & ~(std::uintptr_t{alignof(U)} - 1);
    return begin + (aligned - address);
  }
  template <class U>
  static std::uint32_t SlotsIn(std::byte* first, std::byte* end) noexcept {
    return first >= end
               ? 0
               : static_cast<std::uint32_t>(static_cast<std::size_t>(end - first) / sizeof(U));
  }

  static void** TakeBlock(Words& words, std::uint32_t size) {
    if constexpr (Cache::kCaches) {
      if (void** block = Cache::Take(size)) {
        detail::UnpoisonPoolMemory(block, detail::BlockBytes(size));
        return block;
      }
    }
    return WordTraits::allocate(words, detail::BlockWords(size));
  }
  static void GiveBlock(Words& words, void** block, std::uint32_t size) noexcept {
    if constexpr (Cache::kCaches) {
      // Poisoned whole in the cache, so that a read of an item of an ended
      // pool's list is reported, whether the item was erased or not.
      detail::PoisonPoolMemory(block, detail::BlockBytes(size));
      if (Cache::Keep(block, size)) return;
      Cache::Free(block, size);
    } else {
      detail::UnpoisonPoolMemory(block, detail::BlockBytes(size));
      WordTraits::deallocate(words, block, detail::BlockWords(size));
    }
  }

  // Out of carved slots: claims the pool for U if no type has it yet, using
  // the rest of the first block, else adds a block twice the size of the
  // last (at most the largest, and at least one that holds a slot). Every
  // slot is lent now, the free list being empty and nothing left to carve:
  // a pool that has lent so many slots that a new block could take the
  // count past 32 bits throws std::bad_alloc instead (it has lent 32 GiB
  // by then).
  template <class U>
  U* Grow() {
    if (key_ == 0) {
      key_ = KeyOf<U>();
      if (CarveFirstBlock<U>() != 0) return Allocate<U>();
    }
    if (lent_ > kMostLent) throw std::bad_alloc();
    std::uint32_t size = next_size_;
    const bool first = blocks_ == nullptr;
    if (first) {
      while (detail::BlockBytes(size) < sizeof(Block) + alignof(U) + sizeof(U)) ++size;
    }
    void** const words = TakeBlock(*this, size);
    auto* const block = ::new (static_cast<void*>(words)) Block{blocks_};
    blocks_ = block;
    if (first) first_size_ = static_cast<std::uint8_t>(size);
    next_size_ = static_cast<std::uint8_t>(size < detail::kLargestBlockSize ? size + 1 : size);
    auto* const begin = reinterpret_cast<std::byte*>(block);
    std::byte* const end = begin + detail::BlockBytes(size);
    std::byte* const slot = FirstSlot<U>(begin + sizeof(Block));
    const std::uint32_t slots = SlotsIn<U>(slot, end);
    next_slot_ = slot + sizeof(U);
    slots_left_ = static_cast<std::uint16_t>(slots - 1);
    lent_ += slots;
    detail::PoisonPoolMemory(begin + sizeof(Block),
                             static_cast<std::size_t>(end - begin) - sizeof(Block));
    detail::UnpoisonPoolMemory(slot, sizeof(U));
    return reinterpret_cast<U*>(slot);
  }

  // Makes the rest of the first block, after the pool's own state, the
  // slots for U still to carve, and returns how many there are (none for a
  // large U).
  template <class U>
  std::uint32_t CarveFirstBlock() noexcept {
    auto* const header = reinterpret_cast<std::byte*>(this);
    std::byte* const end = header + detail::BlockBytes(kHeaderSize);
    next_slot_ = FirstSlot<U>(header + sizeof(NodePool));
    slots_left_ = static_cast<std::uint16_t>(SlotsIn<U>(next_slot_, end));
    lent_ = slots_left_;
    detail::PoisonPoolMemory(header + sizeof(NodePool),
                             detail::BlockBytes(kHeaderSize) - sizeof(NodePool));
    return slots_left_;
  }

  // Gives away every block but the first, the newest first. The blocks'
  // sizes follow from their order: the oldest is of size first_size_, each
  // later one a size larger, up to the largest. Linear in the blocks.
  void GiveAddedBlocks(Words& words) noexcept {
    std::uint32_t added = 0;
    for (const Block* block = blocks_; block != nullptr; block = block->next) ++added;
    for (Block* block = blocks_; block != nullptr;) {
      Block* const older = block->next;
      const std::uint32_t size =
          std::min(std::uint32_t{first_size_} + --added, detail::kLargestBlockSize);
      block->~Block();
      GiveBlock(words, reinterpret_cast<void**>(block), size);
      block = older;
    }
    blocks_ = nullptr;
  }

  // Gives every block away, this pool's own last.
  void End() noexcept {
    Words words(std::move(static_cast<Words&>(*this)));
    GiveAddedBlocks(words);
    this->~NodePool();
    GiveBlock(words, reinterpret_cast<void**>(this), kHeaderSize);
  }

  // The most slots lent at which a block may still be added: its slots
  // (fewer than 2^13) keep the count within 32 bits.
  static constexpr std::uint32_t kMostLent = std::numeric_limits<std::uint32_t>::max() - 8192;

  FreeSlot* free_ = nullptr;        // freed slots, the last freed first
  std::byte* next_slot_ = nullptr;  // the next slot to carve
  Block* blocks_ = nullptr;         // the newest block but the first
  std::uint32_t key_ = 0;           // the slot type's size and alignment
  std::uint32_t users_ = 1;
  // The slots lent (handed out and not taken back) plus the slots_left_
  // still to carve, so that carving a slot changes no count: a block's
  // slots are counted when it is added.
  std::uint32_t lent_ = 0;
  std::uint16_t slots_left_ = 0;  // slots still to carve at next_slot_
  std::uint8_t next_size_ = 0;    // the size of the next block to add
  std::uint8_t first_size_ = 0;   // the size of the oldest block but the first
};

}  // namespace Tallox
