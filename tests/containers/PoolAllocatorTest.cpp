// SPDX-License-Identifier: BSL-1.0

// PoolAllocator as a standard allocator, the ownership of its pools by the
// lists, the reuse of erased nodes, what goes upstream and when, the
// thread's block cache, std::forward_list over a pool, and, in a build with
// AddressSanitizer, the poisoning of erased nodes.

#include "containers/PoolAllocator.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "LedgerAllocator.h"
#include "ListChecks.h"

namespace {

using Tallox::PoolAllocator;
using TalloxTest::Ledger;
using TalloxTest::LedgerAllocator;

using IntPool = PoolAllocator<int>;
using Traits = std::allocator_traits<IntPool>;
struct Node {
  void* next;
  int item;
};

// ----- The allocator -----

static_assert(std::is_same_v<Traits::value_type, int>);
static_assert(
    std::is_same_v<Traits::rebind_alloc<Node>, PoolAllocator<Node, std::allocator<Node>>>);
static_assert(std::is_same_v<Traits::rebind_alloc<Node>::rebind<int>::other, IntPool>);
static_assert(!Traits::is_always_equal::value);
static_assert(!Traits::propagate_on_container_copy_assignment::value);
static_assert(Traits::propagate_on_container_move_assignment::value);
static_assert(Traits::propagate_on_container_swap::value);
static_assert(std::is_nothrow_copy_constructible_v<IntPool>);
static_assert(std::is_nothrow_move_constructible_v<IntPool>);
static_assert(std::is_nothrow_constructible_v<PoolAllocator<Node>, const IntPool&>);

// Moves and swaps of pooled lists carry the pool: constant-time, noexcept.
static_assert(std::is_nothrow_move_constructible_v<Tallox::pool::CursorList<int>>);
static_assert(std::is_nothrow_move_assignable_v<Tallox::pool::CursorList<int>>);
static_assert(std::is_nothrow_move_assignable_v<Tallox::pool::IndexedList<int>>);
static_assert(std::is_nothrow_swappable_v<Tallox::pool::List<int>>);
static_assert(std::is_same_v<Tallox::pool::IndexedList<int>::allocator_type, IntPool>);

// The pool's state fits in its first 64-byte block beside one node of int.
static_assert(sizeof(Tallox::NodePool<std::allocator<void*>>) + sizeof(Tallox::ListNode<int>) <=
              64 - sizeof(void*));

TEST(PoolAllocatorTest, CopiesShareAPoolAndNewAllocatorsMakeTheirOwn) {
  const IntPool a;
  const IntPool b;
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);

  const IntPool copy(a);  // NOLINT(performance-unnecessary-copy-initialization): under test
  IntPool assigned = b;
  assigned = a;
  const PoolAllocator<Node> rebound(a);
  EXPECT_TRUE(copy == a);
  EXPECT_TRUE(assigned == a);
  EXPECT_TRUE(rebound == a);
  EXPECT_TRUE(IntPool(rebound) == a);
  EXPECT_FALSE(rebound == b);

  // A moved-from allocator is unchanged.
  IntPool source(a);
  // NOLINTNEXTLINE(performance-move-const-arg): what a move does is under test
  const IntPool moved(std::move(source));
  EXPECT_TRUE(moved == a);
  EXPECT_TRUE(source == a);  // NOLINT(bugprone-use-after-move): allocators copy on move

  EXPECT_FALSE(Traits::select_on_container_copy_construction(a) == a);
}

TEST(PoolAllocatorTest, SingleObjectsComeFromThePoolAndTheRestFromUpstream) {
  Ledger ledger;
  using Upstream = LedgerAllocator<Node, false>;
  {
    PoolAllocator<Node, Upstream> pool{Upstream(ledger)};
    EXPECT_EQ(ledger.live, 1);  // the pool's first block
    EXPECT_EQ(pool.upstream().ledger(), &ledger);

    Node* first = pool.allocate(1);  // claims the pool for nodes
    Node* second = pool.allocate(1);
    const long blocks = ledger.total;
    Node* array = pool.allocate(3);
    EXPECT_EQ(ledger.total, blocks + 1);
    pool.deallocate(array, 3);

    // Another size goes upstream, even one at a time.
    PoolAllocator<std::int64_t, LedgerAllocator<std::int64_t, false>> words(pool);
    std::int64_t* word = words.allocate(1);
    EXPECT_EQ(ledger.total, blocks + 2);
    words.deallocate(word, 1);
    EXPECT_EQ(ledger.live, blocks);

    // An erased slot is the next one handed out.
    pool.deallocate(first, 1);
    EXPECT_EQ(pool.allocate(1), first);
    pool.deallocate(first, 1);
    pool.deallocate(second, 1);
    EXPECT_EQ(ledger.live, blocks);  // freed slots stay in the pool
  }
  EXPECT_EQ(ledger.live, 0);
}

// ----- Pools and lists -----

using PooledList = Tallox::pool::CursorList<int>;

TEST(PoolAllocatorTest, ListsOwnTheirPoolsAsTheStandardRulesSay) {
  PooledList a{1, 2, 3};
  const PooledList b(a);  // a copy: a pool of its own
  EXPECT_FALSE(b.get_allocator() == a.get_allocator());
  PooledList sharing({4}, a.get_allocator());  // built with a's allocator: a's pool
  EXPECT_TRUE(sharing.get_allocator() == a.get_allocator());
  sharing.splice_after(sharing.cbegin(), a);
  EXPECT_TRUE(Holds(sharing, {4, 1, 2, 3}));

  // Moves and swaps carry the pool; copy assignment keeps the target's.
  const IntPool pool = sharing.get_allocator();
  PooledList moved(std::move(sharing));
  EXPECT_TRUE(moved.get_allocator() == pool);
  PooledList target{9};
  const IntPool target_pool = target.get_allocator();
  target = b;
  EXPECT_TRUE(target.get_allocator() == target_pool);
  EXPECT_TRUE(Holds(target, {1, 2, 3}));
  target.swap(moved);
  EXPECT_TRUE(target.get_allocator() == pool);
  EXPECT_TRUE(moved.get_allocator() == target_pool);
  target = std::move(moved);
  EXPECT_TRUE(target.get_allocator() == target_pool);
  EXPECT_TRUE(Holds(target, {1, 2, 3}));
}

// Two lists made apart have two pools: the easy mistake is to splice or
// merge them, which is refused, changing nothing. Built with one allocator,
// they exchange nodes; a swap carries the pools along either way.
TEST(PoolAllocatorTest, ListsOfTwoPoolsExchangeNoNodes) {
  PooledList a{1, 3};
  PooledList b{2, 4};
  EXPECT_THROW(a.splice_after(a.cbefore_begin(), b), std::invalid_argument);
  EXPECT_THROW(a.merge(b), std::invalid_argument);
  EXPECT_TRUE(Holds(a, {1, 3}));
  EXPECT_TRUE(Holds(b, {2, 4}));
  a.swap(b);
  EXPECT_TRUE(Holds(a, {2, 4}));
  PooledList c({0, 5}, a.get_allocator());
  a.merge(c);
  EXPECT_TRUE(Holds(a, {0, 2, 4, 5}));
  EXPECT_TRUE(c.empty());
}

TEST(PoolAllocatorTest, AListReusesTheNodesItErasedAndCarvesNewOnesInOrder) {
  PooledList list;
  for (int i = 0; i < 8; ++i) list.push_back(i);
  std::vector<const int*> erased;
  for (auto it = list.cbegin(); it != list.cend() && std::next(it) != list.cend();) {
    erased.push_back(&*std::next(it));
    it = list.erase_after(it);
  }
  EXPECT_TRUE(Holds(list, {0, 2, 4, 6}));
  // The last erased comes back first.
  for (auto it = erased.rbegin(); it != erased.rend(); ++it) {
    list.push_front(0);
    EXPECT_EQ(&list.front(), *it);
  }
  // Fresh slots of one block follow each other.
  PooledList fresh;
  for (int i = 0; i < 64; ++i) fresh.push_back(i);
  std::size_t adjacent = 0;
  for (auto it = fresh.cbegin(); std::next(it) != fresh.cend(); ++it) {
    const auto gap =
        reinterpret_cast<std::uintptr_t>(&*std::next(it)) - reinterpret_cast<std::uintptr_t>(&*it);
    if (gap == sizeof(Tallox::ListNode<int>)) ++adjacent;
  }
  EXPECT_GE(adjacent, 55u);
}

TEST(PoolAllocatorTest, BlocksGrowGeometricallyAndGoBackWithTheLastUser) {
  Ledger ledger;
  using Upstream = LedgerAllocator<int, false>;
  using LedgerList = Tallox::CursorList<int, PoolAllocator<int, Upstream>>;
  PoolAllocator<int, Upstream> kept{Upstream(ledger)};
  {
    LedgerList list(kept);
    for (int i = 0; i < 100000; ++i) list.push_back(i);
    // 1.6 MB of nodes: a few blocks of each size up to 64 KiB, then 64 KiB
    // blocks.
    EXPECT_GE(ledger.total, 25);
    EXPECT_LE(ledger.total, 40);
    const long blocks = ledger.live;
    list.clear();
    for (int i = 0; i < 100000; ++i) list.push_front(i);
    EXPECT_EQ(ledger.live, blocks);  // erased nodes were reused
  }
  EXPECT_GT(ledger.live, 0);  // `kept` still uses the pool
  kept = PoolAllocator<int, Upstream>(Upstream(ledger));
  EXPECT_EQ(ledger.live, 1);  // only the new pool's first block
}

// An item with a destructor, which counts the live ones.
struct Counted {
  static inline long alive = 0;
  int value;
  explicit Counted(int v) : value(v) { ++alive; }
  Counted(const Counted& other) : value(other.value) { ++alive; }
  Counted& operator=(const Counted&) = default;
  ~Counted() { --alive; }
};

// Each way a list destroys its whole chain: alone on its pool, the list
// gives every block but the pool's first back at once (the upstream here
// caches nothing, so they reach it), and the items with a destructor are
// destroyed all the same; with an allocator copy sharing the pool, the
// nodes go back one by one and the pool keeps its blocks.
template <class Item>
void ExpectTheBlocksBackAtOnce() {
  using Upstream = LedgerAllocator<Item, false>;
  using Pool = PoolAllocator<Item, Upstream>;
  using LedgerList = Tallox::CursorList<Item, Pool>;
  using Held = std::optional<LedgerList>;
  struct End {
    const char* name;
    long blocks_after;  // the blocks still out upstream; -1: those before
    void (*end)(Held& list, Ledger& ledger);
  };
  const End ends[] = {
      {"destruction", 0, [](Held& list, Ledger&) { list.reset(); }},
      {"clear()", 1, [](Held& list, Ledger&) { list->clear(); }},
      {"move assignment", 1,
       [](Held& list, Ledger& ledger) { *list = LedgerList(Pool(Upstream(ledger))); }},
      {"copy assignment", 1,
       [](Held& list, Ledger& ledger) {
         const LedgerList empty{Pool(Upstream(ledger))};
         *list = empty;
       }},
      {"clear() with the pool shared", -1,
       [](Held& list, Ledger&) {
         const Pool copy = list->get_allocator();
         list->clear();
       }},
  };
  for (const End& e : ends) {
    SCOPED_TRACE(e.name);
    Ledger ledger;
    Held list(std::in_place, Pool(Upstream(ledger)));
    for (int i = 0; i < 1000; ++i) list->push_back(Item(i));
    const long before = ledger.live;
    ASSERT_GT(before, 5);
    e.end(list, ledger);
    EXPECT_EQ(ledger.live, e.blocks_after < 0 ? before : e.blocks_after);
    if constexpr (std::is_same_v<Item, Counted>) {
      EXPECT_EQ(Counted::alive, 0);
    }
    if (list) {
      EXPECT_TRUE(list->validate());
      for (int i = 0; i < 100; ++i) list->push_front(Item(i));  // the pool works on
      EXPECT_TRUE(list->validate());
      list.reset();
    }
    EXPECT_EQ(ledger.live, 0);
  }
}

TEST(PoolAllocatorTest, AListAloneOnItsPoolGivesItsBlocksBackAtOnce) {
  ExpectTheBlocksBackAtOnce<int>();
  ExpectTheBlocksBackAtOnce<Counted>();
}

// A slot lent through an allocator copy that has gone since is still lent:
// the list alone on the pool then hands its nodes back one by one and the
// pool keeps its blocks, until the slot is given back.
TEST(PoolAllocatorTest, ASlotLentOutsideTheListKeepsThePoolsBlocks) {
  Ledger ledger;
  using Upstream = LedgerAllocator<int, false>;
  using NodeSlots =
      PoolAllocator<Tallox::ListNode<int>, LedgerAllocator<Tallox::ListNode<int>, false>>;
  Tallox::CursorList<int, PoolAllocator<int, Upstream>> list(
      PoolAllocator<int, Upstream>{Upstream(ledger)});
  for (int i = 0; i < 100; ++i) list.push_back(i);
  Tallox::ListNode<int>* lent = nullptr;
  {
    NodeSlots copy(list.get_allocator());
    lent = copy.allocate(1);
  }
  const long blocks = ledger.live;
  list.clear();
  EXPECT_EQ(ledger.live, blocks);
  list.push_back(1);
  EXPECT_TRUE(Holds(list, {1}));
  NodeSlots(list.get_allocator()).deallocate(lent, 1);
  list.clear();
  EXPECT_EQ(ledger.live, 1);
}

TEST(PoolAllocatorTest, EndedPoolsLeaveTheirBlocksToTheThreadsNextPools) {
  Tallox::pool::ReleaseCachedBlocks();
  EXPECT_EQ(Tallox::pool::CachedBytes(), 0u);
  {
    PooledList list;
    for (int i = 0; i < 10000; ++i) list.push_back(i);
  }
  const std::size_t cached = Tallox::pool::CachedBytes();
  EXPECT_GE(cached, 10000 * sizeof(Tallox::ListNode<int>));
  {
    PooledList list;
    for (int i = 0; i < 100; ++i) list.push_back(i);
    EXPECT_LT(Tallox::pool::CachedBytes(), cached);
  }
  EXPECT_EQ(Tallox::pool::CachedBytes(), cached);
  Tallox::pool::ReleaseCachedBlocks();
  EXPECT_EQ(Tallox::pool::CachedBytes(), 0u);
}

TEST(PoolAllocatorTest, StdForwardListTakesItsNodesFromThePool) {
  using Forward = std::forward_list<int, IntPool>;
  Forward a;
  for (int i = 0; i < 1000; ++i) a.push_front(i);
  a.sort();
  a.remove_if([](int i) { return i % 2 != 0; });
  Forward b(a.get_allocator());
  b.assign({-1, -2});
  b.splice_after(b.cbefore_begin(), a);
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(b.front(), 0);
  const Forward copy(b);
  EXPECT_FALSE(copy.get_allocator() == b.get_allocator());
  EXPECT_TRUE(copy == b);
}

// A tree node holds a pooled list of its children: the item type is still
// incomplete where the list is declared.
struct Tree {
  int value = 0;
  Tallox::pool::List<Tree> children;
};

TEST(PoolAllocatorTest, ItemsIncompleteWhereTheListIsDeclaredWork) {
  Tree root{1, {}};
  root.children.push_back(Tree{2, {}});
  root.children.back().children.push_back(Tree{3, {}});
  EXPECT_EQ(root.children.front().children.front().value, 3);
}

// ----- Poisoning -----

#ifdef TALLOX_POOL_POISONS
TEST(PoolAllocatorDeathTest, ReadingAnErasedItemIsReported) {
  auto read_erased = [] {
    PooledList list{1, 2, 3};
    const volatile int* second = &*std::next(list.cbegin());
    list.erase_after(list.cbegin());
    return *second;
  };
  EXPECT_DEATH(read_erased(), "use-after-poison");
  auto read_uncarved = [] {
    PooledList list{1, 2};  // the second node's block has room for one more
    const volatile int* next = &list.back() + sizeof(Tallox::ListNode<int>) / sizeof(int);
    return *next;
  };
  EXPECT_DEATH(read_uncarved(), "use-after-poison");
  // A list that gives its pool's blocks back at once, by its end or by
  // clear(), leaves all its items poisoned.
  auto read_destroyed = [] {
    const volatile int* item = nullptr;
    {
      PooledList list{1, 2, 3};
      item = &list.back();
    }
    return *item;
  };
  EXPECT_DEATH(read_destroyed(), "use-after-poison");
  auto read_cleared = [] {
    PooledList list{1, 2, 3};
    const volatile int* item = &list.back();
    list.clear();
    return *item;
  };
  EXPECT_DEATH(read_cleared(), "use-after-poison");
}
#else
TEST(PoolAllocatorDeathTest, ReadingAnErasedItemIsReported) {
  GTEST_SKIP() << "erased nodes are poisoned in a build with AddressSanitizer";
}
#endif

}  // namespace
