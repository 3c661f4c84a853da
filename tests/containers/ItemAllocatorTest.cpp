// SPDX-License-Identifier: BSL-1.0

// Items are constructed and destroyed by the list's allocator, as items, on
// every way of adding them: a polymorphic allocator gives allocator-aware
// items the list's memory resource, a scoped allocator adaptor gives them
// its own allocator, and an allocator's construct and destroy are called
// with the item's type, never the node's.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <scoped_allocator>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "containers/IndexedList.h"
#if __has_include(<memory_resource>)
#include <memory_resource>

#include "CountingResource.h"
#endif

#if defined(__cpp_lib_memory_resource) && __cpp_lib_memory_resource >= 201603L
#define TALLOX_TEST_PMR 1
#else
#define TALLOX_TEST_PMR 0
#endif

namespace {

// ----- Item kinds -----
//
// A kind names an item type, the allocator of the lists that hold it, an
// arena the allocator draws on, and what it means for a list's items to
// belong to an arena.

#if TALLOX_TEST_PMR
using TalloxTest::CountingResource;

template <class I>
struct PmrKind {
  using Item = I;
  using Allocator = std::pmr::polymorphic_allocator<Item>;
  using Arena = CountingResource;
  static Allocator On(Arena& arena) { return Allocator(&arena); }
  static bool Balanced(const Arena& arena) { return arena.outstanding == 0; }
  template <class L>
  static ::testing::AssertionResult Belong(const L& list, Arena& arena) {
    for (const Item& item : list) {
      if (item.get_allocator().resource() != &arena) {
        return ::testing::AssertionFailure() << "an item has another resource";
      }
    }
    return ::testing::AssertionSuccess();
  }
};

// Long enough that the string allocates: no small-string buffer hides a
// wrong resource.
struct PmrStrings : PmrKind<std::pmr::string> {
  static constexpr const char* kName = "PmrString";
  static Item Sample(Arena& arena) {
    Item item(48, 's', On(arena));
    return item;
  }
};

struct PmrVectors : PmrKind<std::pmr::vector<int>> {
  static constexpr const char* kName = "PmrVector";
  static Item Sample(Arena& arena) {
    Item item(20, 7, On(arena));  // twenty sevens: not braces, which would make two items
    return item;
  }
};
#endif

// An arena that counts what an ArenaAllocator has out.
struct ArenaStats {
  std::size_t live_bytes = 0;
  std::size_t total_bytes = 0;
};

template <class T>
class ArenaAllocator {
 public:
  using value_type = T;
  explicit ArenaAllocator(ArenaStats& arena) noexcept : arena_(&arena) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) noexcept  // NOLINT(google-explicit-constructor)
      : arena_(other.arena()) {}

  T* allocate(std::size_t n) {
    arena_->live_bytes += n * sizeof(T);
    arena_->total_bytes += n * sizeof(T);
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    arena_->live_bytes -= n * sizeof(T);
    std::allocator<T>().deallocate(p, n);
  }
  ArenaStats* arena() const noexcept { return arena_; }

  template <class U>
  friend bool operator==(const ArenaAllocator& a, const ArenaAllocator<U>& b) noexcept {
    return a.arena() == b.arena();
  }
  template <class U>
  friend bool operator!=(const ArenaAllocator& a, const ArenaAllocator<U>& b) noexcept {
    return a.arena() != b.arena();
  }

 private:
  ArenaStats* arena_;
};

// Lists of vectors that share the list's arena through the adaptor.
struct ScopedVectors {
  static constexpr const char* kName = "ScopedVector";
  using Item = std::vector<int, ArenaAllocator<int>>;
  using Allocator = std::scoped_allocator_adaptor<ArenaAllocator<Item>>;
  using Arena = ArenaStats;
  static Allocator On(Arena& arena) { return Allocator{ArenaAllocator<Item>(arena)}; }
  static bool Balanced(const Arena& arena) { return arena.live_bytes == 0; }
  static Item Sample(Arena& arena) {
    Item item(20, 7, ArenaAllocator<int>(arena));
    return item;
  }
  template <class L>
  static ::testing::AssertionResult Belong(const L& list, Arena& arena) {
    for (const Item& item : list) {
      if (item.get_allocator().arena() != &arena) {
        return ::testing::AssertionFailure() << "an item has another arena";
      }
    }
    return ::testing::AssertionSuccess();
  }
};

// The calls an ItemCheckingAllocator's construct and destroy have seen.
struct CallLedger {
  long constructed = 0;
  long destroyed = 0;
};

// An allocator whose construct and destroy accept the item type `Item`
// alone, whatever the allocator has been rebound to, and count the calls.
template <class T, class Item>
class ItemCheckingAllocator {
 public:
  using value_type = T;
  template <class U>
  struct rebind {
    using other = ItemCheckingAllocator<U, Item>;
  };
  explicit ItemCheckingAllocator(CallLedger& ledger) noexcept : ledger_(&ledger) {}
  template <class U>
  ItemCheckingAllocator(  // NOLINT(google-explicit-constructor)
      const ItemCheckingAllocator<U, Item>& other) noexcept
      : ledger_(other.ledger()) {}

  T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
  void deallocate(T* p, std::size_t n) noexcept { std::allocator<T>().deallocate(p, n); }

  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    static_assert(std::is_same_v<U, Item>, "construct is called with the item's type");
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    ++ledger_->constructed;
  }
  template <class U>
  void destroy(U* p) noexcept {
    static_assert(std::is_same_v<U, Item>, "destroy is called with the item's type");
    p->~U();
    ++ledger_->destroyed;
  }

  CallLedger* ledger() const noexcept { return ledger_; }
  template <class U>
  friend bool operator==(const ItemCheckingAllocator& a,
                         const ItemCheckingAllocator<U, Item>& b) noexcept {
    return a.ledger() == b.ledger();
  }
  template <class U>
  friend bool operator!=(const ItemCheckingAllocator& a,
                         const ItemCheckingAllocator<U, Item>& b) noexcept {
    return a.ledger() != b.ledger();
  }

 private:
  CallLedger* ledger_;
};

struct CheckedStrings {
  static constexpr const char* kName = "CheckedString";
  using Item = std::string;
  using Allocator = ItemCheckingAllocator<Item, Item>;
  using Arena = CallLedger;
  static Allocator On(Arena& arena) { return Allocator(arena); }
  static bool Balanced(const Arena& arena) { return arena.constructed == arena.destroyed; }
  static Item Sample(Arena& /*arena*/) {
    Item item(48, 's');
    return item;
  }
  // Every item of the list was made by its allocator, and every item that
  // left it was destroyed by it.
  template <class L>
  static ::testing::AssertionResult Belong(const L& list, Arena& arena) {
    const long live = arena.constructed - arena.destroyed;
    if (live != static_cast<long>(list.size())) {
      return ::testing::AssertionFailure()
             << live << " items made and not destroyed, " << list.size() << " in the list";
    }
    return ::testing::AssertionSuccess();
  }
};

// ----- The ways of adding items -----

template <template <class, class> class ListTemplate, class Kind>
struct Configuration {
  using K = Kind;
  using L = ListTemplate<typename Kind::Item, typename Kind::Allocator>;
  static std::string Name() {
    const std::string list =
        std::is_base_of_v<Tallox::IndexedList<typename K::Item, typename K::Allocator>, L>
            ? "IndexedList"
        : std::is_base_of_v<Tallox::CursorList<typename K::Item, typename K::Allocator>, L>
            ? "CursorList"
            : "List";
    return list + Kind::kName;
  }
};

template <class C>
class ItemAllocatorTest : public ::testing::Test {};

struct Names {
  template <class C>
  static std::string GetName(int) {
    return C::Name();
  }
};

#if TALLOX_TEST_PMR
using Configurations = ::testing::Types<
    Configuration<Tallox::List, PmrStrings>, Configuration<Tallox::CursorList, PmrStrings>,
    Configuration<Tallox::IndexedList, PmrStrings>, Configuration<Tallox::List, PmrVectors>,
    Configuration<Tallox::CursorList, PmrVectors>, Configuration<Tallox::IndexedList, PmrVectors>,
    Configuration<Tallox::List, ScopedVectors>, Configuration<Tallox::CursorList, ScopedVectors>,
    Configuration<Tallox::IndexedList, ScopedVectors>, Configuration<Tallox::List, CheckedStrings>,
    Configuration<Tallox::CursorList, CheckedStrings>,
    Configuration<Tallox::IndexedList, CheckedStrings>>;
#else
using Configurations = ::testing::Types<
    Configuration<Tallox::List, ScopedVectors>, Configuration<Tallox::CursorList, ScopedVectors>,
    Configuration<Tallox::IndexedList, ScopedVectors>, Configuration<Tallox::List, CheckedStrings>,
    Configuration<Tallox::CursorList, CheckedStrings>,
    Configuration<Tallox::IndexedList, CheckedStrings>>;
#endif
TYPED_TEST_SUITE(ItemAllocatorTest, Configurations, Names);

// Each way of adding items, applied to a list on the arena `mine`, with
// items and a list from the arena `theirs` as sources. Afterwards every item
// of the list must belong to `mine`.
TYPED_TEST(ItemAllocatorTest, EveryWayOfAddingGivesTheItemsTheListsAllocator) {
  using K = typename TypeParam::K;
  using L = typename TypeParam::L;
  using Item = typename K::Item;
  typename K::Arena mine;
  typename K::Arena theirs;
  {
    const auto alloc = K::On(mine);
    const Item sample = K::Sample(theirs);
    const L source({sample, sample, sample}, K::On(theirs));
    const std::vector<Item> items(3, sample);
    struct Way {
      const char* name;
      std::function<void(L&)> add;
    };
    std::vector<Way> ways = {
        {"push_back(const T&)", [&](L& list) { list.push_back(sample); }},
        {"push_back(T&&)",
         [&](L& list) {
           Item moved = K::Sample(theirs);
           list.push_back(std::move(moved));
         }},
        {"emplace_back(item)", [&](L& list) { list.emplace_back(sample); }},
        {"emplace_back()", [&](L& list) { list.emplace_back(); }},
        {"push_front", [&](L& list) { list.push_front(sample); }},
        {"emplace_front", [&](L& list) { list.emplace_front(sample); }},
        {"insert_after(pos, item)",
         [&](L& list) { list.insert_after(list.before_begin(), sample); }},
        {"emplace_after", [&](L& list) { list.emplace_after(list.before_begin(), sample); }},
        {"insert_after(pos, n, value)",
         [&](L& list) { list.insert_after(list.before_begin(), 3, sample); }},
        {"insert_after(pos, first, last)",
         [&](L& list) { list.insert_after(list.before_begin(), items.begin(), items.end()); }},
        {"insert_after(pos, ilist)",
         [&](L& list) {
           list.insert_after(list.before_begin(), {sample, sample});
         }},
        {"List(n, alloc)", [&](L& list) { list = L(3, alloc); }},
        {"List(n, value, alloc)", [&](L& list) { list = L(3, sample, alloc); }},
        {"List(first, last, alloc)", [&](L& list) { list = L(items.begin(), items.end(), alloc); }},
        {"List(ilist, alloc)",
         [&](L& list) {
           list = L({sample, sample}, alloc);
         }},
        {"List(const List&, alloc)", [&](L& list) { list = L(source, alloc); }},
        {"List(List&&, alloc), other allocator",
         [&](L& list) {
           L moved(source, K::On(theirs));
           list = L(std::move(moved), alloc);
         }},
        {"assign(n, value)", [&](L& list) { list.assign(3, sample); }},
        {"assign(first, last)", [&](L& list) { list.assign(items.begin(), items.end()); }},
        {"assign(ilist)",
         [&](L& list) {
           list.assign({sample, sample});
         }},
        {"operator=(ilist)",
         [&](L& list) {
           list = {sample, sample};
         }},
        {"resize(n)", [&](L& list) { list.resize(list.size() + 3); }},
        {"resize(n, value)", [&](L& list) { list.resize(list.size() + 3, sample); }},
    };
    if constexpr (std::is_base_of_v<Tallox::CursorList<Item, typename K::Allocator>, L>) {
      ways.push_back({"Insert(const T&)", [&](L& list) { list.Insert(sample); }});
      ways.push_back({"Insert(T&&)", [&](L& list) {
                        Item moved = K::Sample(theirs);
                        list.Insert(std::move(moved));
                      }});
      ways.push_back({"Emplace", [&](L& list) { list.Emplace(sample); }});
      ways.push_back({"operator=(const CursorList&)", [&](L& list) { list = source; }});
    }
    for (const Way& way : ways) {
      SCOPED_TRACE(way.name);
      L list(alloc);
      list.push_back(sample);
      way.add(list);
      ASSERT_FALSE(list.empty());
      EXPECT_TRUE(K::Belong(list, mine));
      list.pop_front();
      EXPECT_TRUE(K::Belong(list, mine));
    }
    EXPECT_TRUE(K::Belong(source, theirs));
  }
  EXPECT_TRUE(K::Balanced(mine));
  EXPECT_TRUE(K::Balanced(theirs));
}

// An item whose constructor throws is destroyed by nobody: the allocator's
// count stays balanced and the list unchanged.
struct Refusing {
  explicit Refusing(int value) : value(value) {
    if (value < 0) throw std::invalid_argument("refused");
  }
  int value;
};

TEST(ItemAllocatorTest, AnItemThatFailsToConstructIsNeverDestroyed) {
  CallLedger ledger;
  {
    Tallox::CursorList<Refusing, ItemCheckingAllocator<Refusing, Refusing>> list{
        ItemCheckingAllocator<Refusing, Refusing>(ledger)};
    list.emplace_back(1);
    EXPECT_THROW(list.emplace_back(-1), std::invalid_argument);
    EXPECT_THROW(list.emplace_front(-1), std::invalid_argument);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().value, 1);
    EXPECT_EQ(ledger.constructed, 1);
  }
  EXPECT_EQ(ledger.destroyed, 1);
}

// The item storage keeps the node's layout: the link, then the item.
static_assert(sizeof(Tallox::ListNode<int>) == 2 * sizeof(void*));
static_assert(alignof(Tallox::ListNode<long double>) == alignof(long double));

}  // namespace
