// The lists take their nodes from the allocator they are given, and copy,
// move and swap it by the standard propagation rules.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory_resource>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "ListChecks.h"
#include "containers/IndexedList.h"

namespace {

// Counts what each arena hands out; allocators of different arenas compare
// unequal. The propagation traits are parameters of the test.
struct Arena {
  int live = 0;
  int total = 0;
};

template <class T, bool Propagate>
struct ArenaAllocator {
  using value_type = T;
  using propagate_on_container_copy_assignment = std::bool_constant<Propagate>;
  using propagate_on_container_move_assignment = std::bool_constant<Propagate>;
  using propagate_on_container_swap = std::bool_constant<Propagate>;
  using is_always_equal = std::false_type;
  template <class U>
  struct rebind {
    using other = ArenaAllocator<U, Propagate>;
  };

  explicit ArenaAllocator(Arena* arena) noexcept : arena(arena) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U, Propagate>& other) noexcept : arena(other.arena) {}

  T* allocate(std::size_t n) {
    ++arena->live;
    ++arena->total;
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t) noexcept {
    --arena->live;
    ::operator delete(p);
  }
  friend bool operator==(const ArenaAllocator& a, const ArenaAllocator& b) {
    return a.arena == b.arena;
  }
  friend bool operator!=(const ArenaAllocator& a, const ArenaAllocator& b) { return !(a == b); }

  Arena* arena;
};

template <bool Propagate>
using ArenaList = Tallox::CursorList<int, ArenaAllocator<int, Propagate>>;

static_assert(std::is_nothrow_move_assignable_v<ArenaList<true>>);
static_assert(!std::is_nothrow_move_assignable_v<ArenaList<false>>);

TEST(AllocatorTest, NodesComeFromAndReturnToTheGivenAllocator) {
  Arena arena;
  {
    ArenaList<true> list{{1, 2, 3}, ArenaAllocator<int, true>(&arena)};
    EXPECT_EQ(arena.live, 3);
    list.Reset();
    list.Insert(0);
    list.Remove();
    list.pop_front();
    EXPECT_EQ(arena.live, 2);
    EXPECT_EQ(list.get_allocator().arena, &arena);
  }
  EXPECT_EQ(arena.live, 0);
  EXPECT_EQ(arena.total, 4);
}

TEST(AllocatorTest, CopyAssignmentTakesTheSourceAllocatorOnlyWhenItPropagates) {
  Arena mine, theirs;
  {
    ArenaList<true> target{{1}, ArenaAllocator<int, true>(&mine)};
    const ArenaList<true> source{{2, 3}, ArenaAllocator<int, true>(&theirs)};
    target = source;
    EXPECT_TRUE(Holds(target, {2, 3}));
    EXPECT_EQ(target.get_allocator().arena, &theirs);
    EXPECT_EQ(mine.live, 0);
    EXPECT_EQ(theirs.live, 4);
  }
  {
    ArenaList<false> target{{1}, ArenaAllocator<int, false>(&mine)};
    const ArenaList<false> source{{2, 3}, ArenaAllocator<int, false>(&theirs)};
    target = source;
    EXPECT_TRUE(Holds(target, {2, 3}));
    EXPECT_EQ(target.get_allocator().arena, &mine);
    EXPECT_EQ(mine.live, 2);
  }
  EXPECT_EQ(mine.live, 0);
  EXPECT_EQ(theirs.live, 0);
}

TEST(AllocatorTest, MoveAssignmentBetweenUnequalAllocatorsCopiesTheItems) {
  Arena mine, theirs;
  {
    ArenaList<false> target{{1}, ArenaAllocator<int, false>(&mine)};
    ArenaList<false> source{{2, 3}, ArenaAllocator<int, false>(&theirs)};
    target = std::move(source);
    EXPECT_TRUE(Holds(target, {2, 3}));
    EXPECT_TRUE(Holds(source, {}));  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(mine.live, 2);
    EXPECT_EQ(theirs.live, 0);
  }
  {
    ArenaList<true> target{{1}, ArenaAllocator<int, true>(&mine)};
    ArenaList<true> source{{2, 3}, ArenaAllocator<int, true>(&theirs)};
    target = std::move(source);
    EXPECT_TRUE(Holds(target, {2, 3}));
    EXPECT_EQ(target.get_allocator().arena, &theirs);
    EXPECT_EQ(mine.live, 0);
    EXPECT_EQ(theirs.live, 2);
  }
  EXPECT_EQ(mine.live, 0);
  EXPECT_EQ(theirs.live, 0);
}

TEST(AllocatorTest, CopyConstructionWithAnotherAllocatorUsesThatAllocator) {
  Arena mine, theirs;
  {
    const ArenaList<true> source{{1, 2}, ArenaAllocator<int, true>(&theirs)};
    ArenaList<true> copy(source, ArenaAllocator<int, true>(&mine));
    EXPECT_TRUE(Holds(copy, {1, 2}));
    EXPECT_EQ(mine.live, 2);
    ArenaList<true> same(source);
    EXPECT_EQ(same.get_allocator().arena, &theirs);
  }
  EXPECT_EQ(mine.live, 0);
  EXPECT_EQ(theirs.live, 0);
}

TEST(AllocatorTest, SwapExchangesPropagatingAllocators) {
  Arena first, second;
  ArenaList<true> a{{1}, ArenaAllocator<int, true>(&first)};
  ArenaList<true> b{{2, 3}, ArenaAllocator<int, true>(&second)};
  swap(a, b);
  EXPECT_TRUE(Holds(a, {2, 3}));
  EXPECT_EQ(a.get_allocator().arena, &second);
  EXPECT_EQ(b.get_allocator().arena, &first);
}

// A memory resource that counts the bytes it has handed out.
class CountingResource : public std::pmr::memory_resource {
 public:
  std::size_t outstanding = 0;

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    outstanding += bytes;
    return std::pmr::new_delete_resource()->allocate(bytes, alignment);
  }
  void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override {
    outstanding -= bytes;
    std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }
};

TEST(AllocatorTest, PolymorphicAllocatorsDrawOnTheirResource) {
  CountingResource resource;
  using PmrList = Tallox::IndexedList<long, std::pmr::polymorphic_allocator<long>>;
  {
    PmrList list(&resource);
    for (long i = 0; i < 4; ++i) list.push_back(i);
    EXPECT_EQ(resource.outstanding, 4 * sizeof(Tallox::ListNode<long>));
    // A copy of a polymorphic-allocator list falls back to the default resource.
    PmrList copy(list);
    EXPECT_EQ(copy[3], 3);
    EXPECT_EQ(resource.outstanding, 4 * sizeof(Tallox::ListNode<long>));
  }
  EXPECT_EQ(resource.outstanding, 0u);
}

}  // namespace
