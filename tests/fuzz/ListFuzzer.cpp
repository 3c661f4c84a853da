// A fuzz target for the lists, for libFuzzer: the input is a program of list
// operations on two lists of one type, A and B, each with a model, a
// std::vector of the items it must hold, in order, with the address of each
// item's node once the list has shown it, and the cursor's position (0
// before the first item, k on the k-th). After every step both lists must
// validate() and hold exactly their model's items, each relinked node where
// the model put it, and each cursor must stand where the model says: an
// operation that changes a list's chain resets its cursor (or may keep it
// where the chain stayed as it was), push_back, emplace_back and the
// cursor's own operations keep it on its node, and after pop_front the
// target calls Reset, as the lists' rule asks. On a mismatch it prints the
// step, the operation and both lists, and aborts.
//
// Each input runs on every list type (List, CursorList, IndexedList) with
// each allocator (std::allocator, and FancyAllocator, whose pointer is a
// class), one after the other. Each operation takes one byte: which
// operation, on which list, and whether through a List&; each choice the
// operation makes (a position, a count, an item's key) takes one byte
// more. Bytes missing at
// the end read as zero, so every input is a valid program, and the program
// ends with its input. Items carry a key, which is all that comparisons and
// equality look at, and an id, so that the order of equal keys (sort and
// merge stability) and a copy in place of a relink both show.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "FancyAllocator.h"
#include "containers/IndexedList.h"

namespace {

struct Item {
  int key = 0;
  int id = 0;
  Item() = default;
  Item(int key, int id) : key(key), id(id) {}
  // Only what the lists may use: equality and less, both on the key.
  friend bool operator==(const Item& a, const Item& b) { return a.key == b.key; }
  friend bool operator<(const Item& a, const Item& b) { return a.key < b.key; }
};

bool Same(const Item& a, const Item& b) { return a.key == b.key && a.id == b.id; }

struct Greater {
  bool operator()(const Item& a, const Item& b) const { return b.key < a.key; }
};
struct SameHalf {
  bool operator()(const Item& a, const Item& b) const { return a.key / 2 == b.key / 2; }
};
struct IsOdd {
  bool operator()(const Item& item) const { return item.key % 2 != 0; }
};

struct Entry {
  Item item;
  const Item* node = nullptr;  // the item's address in the list, once seen
};
using Model = std::vector<Entry>;

enum class CursorEffect {
  kKeep,         // the model's position is right
  kReset,        // reset, or kept where the chain did not change
  kResetOrKeep,  // either (a growing resize only appends)
  kLost,         // undefined until Reset (pop_front)
};

// The input, read a byte at a time; zeros once it runs out.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) noexcept : data_(data), size_(size) {}
  bool Done() const noexcept { return at_ >= size_; }
  unsigned Byte() noexcept { return at_ < size_ ? data_[at_++] : 0U; }
  // A number in [0, n); 0 when n is 0.
  std::size_t Below(std::size_t n) noexcept {
    if (n == 0) return 0;
    std::size_t number = Byte();
    if (n > 256) number |= std::size_t{Byte()} << 8U;
    return number % n;
  }
  // A number in [low, high].
  std::size_t Between(std::size_t low, std::size_t high) noexcept {
    return low + Below(high - low + 1);
  }
  bool Flag() noexcept { return (Byte() & 1U) != 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

template <class L>
constexpr bool kHasCursor =
    std::is_base_of_v<Tallox::CursorList<typename L::value_type, typename L::allocator_type>, L>;
template <class L>
constexpr bool kHasIndex =
    std::is_base_of_v<Tallox::IndexedList<typename L::value_type, typename L::allocator_type>, L>;

// The list type's name, for the report of a failure.
template <class L>
std::string ListName() {
  std::string name = kHasIndex<L> ? "IndexedList" : kHasCursor<L> ? "CursorList" : "List";
  if (!std::is_same_v<typename L::allocator_type, std::allocator<Item>>) {
    name += " with FancyAllocator";
  }
  return name;
}

template <class L>
struct Side {
  Side(const char* name, L list) : name(name), list(std::move(list)) {}
  const char* name;
  L list;
  Model model;
  std::size_t cursor = 0;
  CursorEffect effect = CursorEffect::kKeep;
  std::vector<const Item*> chain_before;
};

std::vector<const Item*> NodesOf(const Model& model) {
  std::vector<const Item*> nodes;
  nodes.reserve(model.size());
  for (const Entry& entry : model) nodes.push_back(entry.node);
  return nodes;
}

Model Fresh(const std::vector<Item>& items) {
  Model model;
  for (const Item& item : items) model.push_back({item});
  return model;
}

template <class Compare>
void SortModel(Model& model, Compare comp) {
  std::stable_sort(model.begin(), model.end(),
                   [&comp](const Entry& x, const Entry& y) { return comp(x.item, y.item); });
}

template <class Compare>
Model MergedModel(const Model& a, const Model& b, Compare comp) {
  Model merged;
  std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(merged),
             [&comp](const Entry& x, const Entry& y) { return comp(x.item, y.item); });
  return merged;
}

std::ptrdiff_t Offset(std::size_t i) { return static_cast<std::ptrdiff_t>(i); }

// Moves the entries [from, to) of `model` to after position `pos`, which
// is not among them, as splice_after within one list does.
void MoveWithin(Model& model, std::size_t pos, std::size_t from, std::size_t to) {
  const Model moved(model.begin() + Offset(from), model.begin() + Offset(to));
  model.erase(model.begin() + Offset(from), model.begin() + Offset(to));
  const std::size_t at = pos <= from ? pos : pos - (to - from);
  model.insert(model.begin() + Offset(at), moved.begin(), moved.end());
}

template <class L>
class Program {
 public:
  using Base = Tallox::List<Item, typename L::allocator_type>;
  using size_type = typename L::size_type;
  using const_iterator = typename L::const_iterator;

  Program(Input& input, std::string name)
      : in_(input), name_(std::move(name)), a_("A", L()), b_("B", L()) {}

  void Run() {
    for (step_ = 0; !in_.Done(); ++step_) {
      const unsigned code = in_.Byte();
      const bool a_first = (code & 0x40U) == 0;
      through_base_ = (code & 0x80U) != 0;
      Side<L>& x = a_first ? a_ : b_;
      Side<L>& y = a_first ? b_ : a_;
      for (Side<L>* side : {&x, &y}) {
        side->effect = CursorEffect::kKeep;
        side->chain_before = NodesOf(side->model);
      }
      Apply(static_cast<int>(code & 0x3FU), x, y);
      Check(x);
      Check(y);
    }
  }

 private:
  // ----- Checking -----

  [[noreturn]] void Fail(const Side<L>& side, const std::string& what) const {
    std::fprintf(stderr, "%s, step %d, %s.%s%s: %s\n", name_.c_str(), step_, side.name, op_,
                 through_base_ ? " (through List&)" : "", what.c_str());
    for (const Side<L>* each : {&a_, &b_}) {
      std::fprintf(stderr, "  %s holds", each->name);
      for (const Item& item : each->list) std::fprintf(stderr, " %d#%d", item.key, item.id);
      std::fprintf(stderr, "\n  %s model", each->name);
      for (const Entry& entry : each->model) {
        std::fprintf(stderr, " %d#%d", entry.item.key, entry.item.id);
      }
      std::fprintf(stderr, ", cursor %zu\n", each->cursor);
    }
    std::abort();
  }

  void Check(Side<L>& side) {
    const L& list = side.list;
    if constexpr (kHasCursor<L>) {
      if (side.effect == CursorEffect::kLost) {
        list.Reset();
        side.cursor = 0;
        side.effect = CursorEffect::kKeep;
      }
    }
    if (!list.validate()) Fail(side, "validate() is false");
    if (list.size() != side.model.size()) Fail(side, "size() is not the model's");
    if (list.empty() != side.model.empty()) Fail(side, "empty() is wrong");
    std::size_t i = 0;
    for (const Item& item : list) {
      if (i == side.model.size()) Fail(side, "more items than size()");
      Entry& entry = side.model[i];
      if (!Same(item, entry.item)) Fail(side, "item " + std::to_string(i) + " is another");
      if (entry.node != nullptr && entry.node != &item) {
        Fail(side, "item " + std::to_string(i) + " is not the node it was");
      }
      entry.node = &item;
      ++i;
    }
    if (i != side.model.size()) Fail(side, "fewer items than size()");
    if (!list.empty()) {
      if (&list.front() != side.model.front().node) Fail(side, "front() is wrong");
      if (&list.back() != side.model.back().node) Fail(side, "back() is wrong");
    }
    if constexpr (kHasCursor<L>) CheckCursor(side);
  }

  // Finds where the cursor stands by where Next lands, compares that with
  // what the step allows, and puts the cursor back there.
  void CheckCursor(Side<L>& side) {
    const L& list = side.list;
    std::size_t actual = side.model.size();
    if (list.Next()) {
      const Item* landed = &list.Get();
      actual = side.model.size() + 1;
      for (std::size_t i = 0; i < side.model.size(); ++i) {
        if (side.model[i].node == landed) actual = i;
      }
      if (actual > side.model.size()) Fail(side, "the cursor is on no node of the list");
    }
    bool allowed = actual == side.cursor;
    switch (side.effect) {
      case CursorEffect::kReset:
        allowed = actual == 0 || (allowed && NodesOf(side.model) == side.chain_before);
        break;
      case CursorEffect::kResetOrKeep:
        allowed = allowed || actual == 0;
        break;
      default:
        break;
    }
    if (!allowed) {
      Fail(side, "the cursor is at " + std::to_string(actual) + ", the model has " +
                     std::to_string(side.cursor));
    }
    list.Reset();
    for (std::size_t i = 0; i < actual; ++i) list.Next();
    side.cursor = actual;
    if (actual > 0 && &list.Get() != side.model[actual - 1].node) {
      Fail(side, "Get() is not the cursor's node");
    }
  }

  // ----- Helpers for the operations -----

  Item NewItem() { return {static_cast<int>(in_.Below(8)), ++last_id_}; }

  std::vector<Item> NewItems(std::size_t most) {
    std::vector<Item> items(in_.Below(most + 1));
    for (Item& item : items) item = NewItem();
    return items;
  }

  // An iterator at position k: 0 is before_begin, k the k-th item, size()+1
  // end.
  static const_iterator At(const L& list, std::size_t k) {
    return std::next(list.cbefore_begin(), Offset(k));
  }

  void ExpectAt(const Side<L>& side, const_iterator it, std::size_t expected) const {
    if (it != At(side.list, expected)) Fail(side, "the returned iterator is elsewhere");
  }

  void ExpectCount(const Side<L>& side, std::size_t got, std::size_t expected) const {
    if (got != expected) Fail(side, "the count returned is wrong");
  }

  // Calls `f` with the list itself, or with the List& it is.
  template <class F>
  void Call(Side<L>& side, F f) {
    if (through_base_) {
      f(static_cast<Base&>(side.list));
    } else {
      f(side.list);
    }
  }
  template <class F>
  void Call(Side<L>& x, Side<L>& y, F f) {
    if (through_base_) {
      f(static_cast<Base&>(x.list), static_cast<Base&>(y.list));
    } else {
      f(x.list, y.list);
    }
  }

  static void Insert(Model& model, std::size_t pos, const Model& entries) {
    model.insert(model.begin() + Offset(pos), entries.begin(), entries.end());
  }

  // ----- The operations -----

  enum Op {
    kPushFront,
    kEmplaceFront,
    kPushBack,
    kEmplaceBack,
    kPopFront,
    kInsertAfter,
    kEmplaceAfter,
    kInsertAfterN,
    kInsertAfterRange,
    kInsertAfterOtherList,
    kEraseAfter,
    kEraseAfterRange,
    kResize,
    kClear,
    kAssignN,
    kAssignRange,
    kSwap,
    kMoveAssign,
    kMoveConstruct,
    kCopyConstruct,
    kSpliceWhole,
    kSpliceOne,
    kSpliceRange,
    kSpliceOneWithin,
    kSpliceRangeWithin,
    kMerge,
    kSort,
    kReverse,
    kUnique,
    kRemove,
    kRemoveIf,
    kWriteFrontAndBack,
    kCompare,
    // CursorList and IndexedList only
    kCopyAssign,
    kCursorReset,
    kCursorNext,
    kCursorWrite,
    kCursorInsert,
    kCursorEmplace,
    kCursorRemove,
    // IndexedList only
    kSubscript,
    kOpCount
  };
  static_assert(kOpCount <= 64, "an operation's code has six bits");

  static constexpr std::size_t kBusy = 32;  // beyond this many items, shrink

  void Apply(int op, Side<L>& x, Side<L>& y) {
    op %= kOpCount;
    if (op >= kCopyAssign && !kHasCursor<L>) op -= kCopyAssign;
    if (op == kSubscript && !kHasIndex<L>) op = kCursorNext;
    if (x.model.size() > kBusy) op = kEraseAfterRange;
    if (op < kCopyAssign) {
      ApplyListOp(op, x, y);
    } else if constexpr (kHasCursor<L>) {
      ApplyCursorOp(op, x, y);
    }
  }

  void ApplyListOp(int op, Side<L>& x, Side<L>& y) {
    L& list = x.list;
    const std::size_t n = x.model.size();
    const std::size_t m = y.model.size();
    x.effect = CursorEffect::kReset;
    switch (op) {
      case kPushFront:
      case kEmplaceFront: {
        const Item item = NewItem();
        op_ = op == kPushFront ? "push_front" : "emplace_front";
        Call(x, [&](auto& l) {
          if (op == kPushFront) {
            l.push_front(item);
          } else if (&l.emplace_front(item.key, item.id) != &l.front()) {
            Fail(x, "emplace_front did not return the front");
          }
        });
        Insert(x.model, 0, {{item}});
        break;
      }
      case kPushBack:
      case kEmplaceBack: {
        Item item = NewItem();
        op_ = op == kPushBack ? "push_back" : "emplace_back";
        Insert(x.model, n, {{item}});
        Call(x, [&](auto& l) {
          if (op == kPushBack) {
            // NOLINTNEXTLINE(performance-move-const-arg): picks the rvalue overload
            l.push_back(std::move(item));
          } else if (&l.emplace_back(item.key, item.id) != &l.back()) {
            Fail(x, "emplace_back did not return the back");
          }
        });
        x.effect = CursorEffect::kKeep;
        break;
      }
      case kPopFront: {
        op_ = "pop_front";
        Call(x, [&](auto& l) { l.pop_front(); });
        if (n > 0) x.model.erase(x.model.begin());
        x.effect = CursorEffect::kLost;
        break;
      }
      case kInsertAfter:
      case kEmplaceAfter: {
        const std::size_t pos = in_.Below(n + 1);
        const Item item = NewItem();
        op_ = op == kInsertAfter ? "insert_after(pos, item)" : "emplace_after";
        const_iterator it;
        Call(x, [&](auto& l) {
          it = op == kInsertAfter ? l.insert_after(At(list, pos), item)
                                  : l.emplace_after(At(list, pos), item.key, item.id);
        });
        Insert(x.model, pos, {{item}});
        ExpectAt(x, it, pos + 1);
        break;
      }
      case kInsertAfterN: {
        const std::size_t pos = in_.Below(n + 1);
        const std::size_t count = in_.Below(4);
        const Item item = NewItem();
        op_ = "insert_after(pos, n, item)";
        const_iterator it;
        Call(x, [&](auto& l) {
          it = l.insert_after(At(list, pos), static_cast<size_type>(count), item);
        });
        Insert(x.model, pos, Model(count, Entry{item}));
        ExpectAt(x, it, pos + count);
        break;
      }
      case kInsertAfterRange: {
        const std::size_t pos = in_.Below(n + 1);
        const std::vector<Item> items = NewItems(4);
        op_ = "insert_after(pos, first, last)";
        const_iterator it;
        Call(x, [&](auto& l) { it = l.insert_after(At(list, pos), items.begin(), items.end()); });
        Insert(x.model, pos, Fresh(items));
        ExpectAt(x, it, pos + items.size());
        break;
      }
      case kInsertAfterOtherList: {
        const std::size_t pos = in_.Below(n + 1);
        const std::size_t first = in_.Below(m + 1);
        const std::size_t last = in_.Between(first, m);
        op_ = "insert_after(pos, the other list's items)";
        const_iterator it;
        Call(x, [&](auto& l) {
          it = l.insert_after(At(list, pos), std::next(y.list.cbegin(), Offset(first)),
                              std::next(y.list.cbegin(), Offset(last)));
        });
        Model copies;
        for (std::size_t i = first; i < last; ++i) copies.push_back({y.model[i].item});
        Insert(x.model, pos, copies);
        ExpectAt(x, it, pos + copies.size());
        break;
      }
      case kEraseAfter: {
        if (n == 0) return ApplyListOp(kPushBack, x, y);
        const std::size_t pos = in_.Below(n);
        op_ = "erase_after(pos)";
        const_iterator it;
        Call(x, [&](auto& l) { it = l.erase_after(At(list, pos)); });
        x.model.erase(x.model.begin() + Offset(pos));
        ExpectAt(x, it, pos + 1);
        break;
      }
      case kEraseAfterRange: {
        const std::size_t first = in_.Below(n + 1);
        const std::size_t last = in_.Between(first + 1, n + 1);
        op_ = "erase_after(first, last)";
        const_iterator it;
        Call(x, [&](auto& l) { it = l.erase_after(At(list, first), At(list, last)); });
        x.model.erase(x.model.begin() + Offset(first), x.model.begin() + Offset(last - 1));
        ExpectAt(x, it, first + 1);
        break;
      }
      case kResize: {
        const std::size_t to = in_.Below(n + 4);
        const bool with_value = in_.Flag();
        const Item item = NewItem();
        op_ = with_value ? "resize(n, item)" : "resize(n)";
        Call(x, [&](auto& l) {
          if (with_value) {
            l.resize(static_cast<size_type>(to), item);
          } else {
            l.resize(static_cast<size_type>(to));
          }
        });
        x.model.resize(std::min(to, n));
        while (x.model.size() < to) x.model.push_back({with_value ? item : Item()});
        if (to > n) x.effect = CursorEffect::kResetOrKeep;
        break;
      }
      case kClear: {
        op_ = "clear";
        Call(x, [&](auto& l) { l.clear(); });
        x.model.clear();
        break;
      }
      case kAssignN: {
        const std::size_t count = in_.Below(5);
        const Item item = NewItem();
        op_ = "assign(n, item)";
        Call(x, [&](auto& l) { l.assign(static_cast<size_type>(count), item); });
        x.model.assign(count, Entry{item});
        break;
      }
      case kAssignRange: {
        const std::vector<Item> items = NewItems(5);
        const bool from_list = in_.Flag();
        op_ = from_list ? "assign({...})" : "assign(first, last)";
        Call(x, [&](auto& l) {
          if (from_list && items.size() >= 2) {
            l.assign({items[0], items[1]});
          } else {
            l.assign(items.begin(), items.end());
          }
        });
        x.model = Fresh(from_list && items.size() >= 2
                            ? std::vector<Item>(items.begin(), items.begin() + 2)
                            : items);
        break;
      }
      case kSwap: {
        y.effect = CursorEffect::kReset;
        const bool member = in_.Flag();
        op_ = member ? "swap(other)" : "swap(a, b)";
        Call(x, y, [&](auto& l, auto& other) {
          if (member) {
            l.swap(other);
          } else {
            swap(l, other);
          }
        });
        std::swap(x.model, y.model);
        break;
      }
      case kMoveAssign: {
        y.effect = CursorEffect::kReset;
        op_ = "operator=(std::move(other))";
        Call(x, y, [&](auto& l, auto& other) { l = std::move(other); });
        x.model = std::move(y.model);
        y.model.clear();
        break;
      }
      case kMoveConstruct: {
        y.effect = CursorEffect::kReset;
        const bool with_allocator = in_.Flag();
        op_ = with_allocator ? "operator=(L(std::move(other), allocator))"
                             : "operator=(L(std::move(other)))";
        list = with_allocator ? L(std::move(y.list), list.get_allocator()) : L(std::move(y.list));
        x.model = std::move(y.model);
        y.model.clear();
        break;
      }
      case kCopyConstruct: {
        y.effect = CursorEffect::kKeep;
        const bool with_allocator = in_.Flag();
        op_ = with_allocator ? "operator=(L(other, allocator))" : "operator=(L(other))";
        list = with_allocator ? L(y.list, list.get_allocator()) : L(y.list);
        x.model.clear();
        for (const Entry& entry : y.model) x.model.push_back({entry.item});
        break;
      }
      case kSpliceWhole: {
        y.effect = CursorEffect::kReset;
        const std::size_t pos = in_.Below(n + 1);
        const bool rvalue = in_.Flag();
        op_ = "splice_after(pos, other)";
        Call(x, y, [&](auto& l, auto& other) {
          if (rvalue) {
            l.splice_after(At(list, pos), std::move(other));
          } else {
            l.splice_after(At(list, pos), other);
          }
        });
        Insert(x.model, pos, y.model);
        y.model.clear();
        break;
      }
      case kSpliceOne: {
        if (m == 0) return ApplyListOp(kSpliceWhole, x, y);
        y.effect = CursorEffect::kReset;
        const std::size_t pos = in_.Below(n + 1);
        const std::size_t it = in_.Below(m);
        op_ = "splice_after(pos, other, it)";
        Call(x, y,
             [&](auto& l, auto& other) { l.splice_after(At(list, pos), other, At(y.list, it)); });
        Insert(x.model, pos, {y.model[it]});
        y.model.erase(y.model.begin() + Offset(it));
        break;
      }
      case kSpliceRange: {
        y.effect = CursorEffect::kReset;
        const std::size_t pos = in_.Below(n + 1);
        const std::size_t first = in_.Below(m + 1);
        const std::size_t last = in_.Between(first + 1, m + 1);
        op_ = "splice_after(pos, other, first, last)";
        Call(x, y, [&](auto& l, auto& other) {
          l.splice_after(At(list, pos), other, At(y.list, first), At(y.list, last));
        });
        Insert(x.model, pos,
               Model(y.model.begin() + Offset(first), y.model.begin() + Offset(last - 1)));
        y.model.erase(y.model.begin() + Offset(first), y.model.begin() + Offset(last - 1));
        break;
      }
      case kSpliceOneWithin: {
        if (n == 0) return ApplyListOp(kSpliceWhole, x, y);
        const std::size_t pos = in_.Below(n + 1);
        const std::size_t it = in_.Below(n);
        op_ = "splice_after(pos, itself, it)";
        Call(x, [&](auto& l) { l.splice_after(At(list, pos), l, At(list, it)); });
        if (pos != it && pos != it + 1) MoveWithin(x.model, pos, it, it + 1);
        break;
      }
      case kSpliceRangeWithin: {
        const std::size_t first = in_.Below(n + 1);
        const std::size_t last = in_.Between(first + 1, n + 1);
        // pos anywhere but among the moved items, positions first+1 .. last-1
        std::size_t pos = in_.Below(n + 1 - (last - 1 - first));
        if (pos > first) pos += last - 1 - first;
        op_ = "splice_after(pos, itself, first, last)";
        Call(x,
             [&](auto& l) { l.splice_after(At(list, pos), l, At(list, first), At(list, last)); });
        MoveWithin(x.model, pos, first, last - 1);
        break;
      }
      case kMerge: {
        const unsigned form = in_.Byte();
        const bool with_itself = (form & 4U) != 0;
        const bool with_comp = (form & 1U) != 0;
        if (with_itself) {
          op_ = "merge(itself)";
          Call(x, [&](auto& l) {
            if (with_comp) {
              l.merge(l, Greater());
            } else {
              l.merge(l);
            }
          });
          break;
        }
        // Both sorted first, by the comparison the merge uses.
        y.effect = CursorEffect::kReset;
        const bool rvalue = (form & 2U) != 0;
        op_ = "sort both, then merge(other)";
        Call(x, y, [&](auto& l, auto& other) {
          if (with_comp) {
            l.sort(Greater());
            other.sort(Greater());
            if (rvalue) {
              l.merge(std::move(other), Greater());
            } else {
              l.merge(other, Greater());
            }
          } else {
            l.sort();
            other.sort();
            if (rvalue) {
              l.merge(std::move(other));
            } else {
              l.merge(other);
            }
          }
        });
        if (with_comp) {
          SortModel(x.model, Greater());
          SortModel(y.model, Greater());
          x.model = MergedModel(x.model, y.model, Greater());
        } else {
          SortModel(x.model, std::less<>());
          SortModel(y.model, std::less<>());
          x.model = MergedModel(x.model, y.model, std::less<>());
        }
        y.model.clear();
        break;
      }
      case kSort: {
        const bool with_comp = in_.Flag();
        op_ = with_comp ? "sort(greater)" : "sort()";
        Call(x, [&](auto& l) {
          if (with_comp) {
            l.sort(Greater());
          } else {
            l.sort();
          }
        });
        if (with_comp) {
          SortModel(x.model, Greater());
        } else {
          SortModel(x.model, std::less<>());
        }
        break;
      }
      case kReverse: {
        op_ = "reverse";
        Call(x, [&](auto& l) { l.reverse(); });
        std::reverse(x.model.begin(), x.model.end());
        break;
      }
      case kUnique: {
        const bool with_pred = in_.Flag();
        op_ = with_pred ? "unique(same half)" : "unique()";
        std::size_t removed = 0;
        Call(x, [&](auto& l) { removed = with_pred ? l.unique(SameHalf()) : l.unique(); });
        const auto kept = std::unique(
            x.model.begin(), x.model.end(), [with_pred](const Entry& a, const Entry& b) {
              return with_pred ? SameHalf()(a.item, b.item) : a.item.key == b.item.key;
            });
        ExpectCount(x, removed, static_cast<std::size_t>(x.model.end() - kept));
        x.model.erase(kept, x.model.end());
        break;
      }
      case kRemove: {
        // Sometimes an item of the list itself, which remove must not read
        // after destroying it.
        const bool own = n > 0 && in_.Flag();
        const std::size_t at = in_.Below(n);
        const Item value = own ? x.model[at].item : NewItem();
        const bool free_function = in_.Flag();
        op_ = free_function ? "Tallox::erase(list, value)" : "remove(value)";
        std::size_t removed = 0;
        Call(x, [&](auto& l) {
          const Item& target = own ? *std::next(l.begin(), Offset(at)) : value;
          removed = free_function ? Tallox::erase(l, target) : l.remove(target);
        });
        const auto kept = std::remove_if(x.model.begin(), x.model.end(),
                                         [&value](const Entry& e) { return e.item == value; });
        ExpectCount(x, removed, static_cast<std::size_t>(x.model.end() - kept));
        x.model.erase(kept, x.model.end());
        break;
      }
      case kRemoveIf: {
        const bool free_function = in_.Flag();
        op_ = free_function ? "Tallox::erase_if(list, odd)" : "remove_if(odd)";
        std::size_t removed = 0;
        Call(x, [&](auto& l) {
          removed = free_function ? Tallox::erase_if(l, IsOdd()) : l.remove_if(IsOdd());
        });
        const auto kept = std::remove_if(x.model.begin(), x.model.end(),
                                         [](const Entry& e) { return IsOdd()(e.item); });
        ExpectCount(x, removed, static_cast<std::size_t>(x.model.end() - kept));
        x.model.erase(kept, x.model.end());
        break;
      }
      case kWriteFrontAndBack: {
        if (n == 0) return ApplyListOp(kPushBack, x, y);
        x.effect = CursorEffect::kKeep;
        const Item first = NewItem();
        const Item last = NewItem();
        op_ = "front() = item, back() = item";
        list.front() = first;
        list.back() = last;
        x.model.front().item = first;
        x.model.back().item = last;
        break;
      }
      case kCompare: {
        x.effect = CursorEffect::kKeep;
        op_ = "compare with the other list";
        const Base& a = x.list;
        const Base& b = y.list;
        const auto keys = [](const Model& model) {
          std::vector<int> result;
          for (const Entry& entry : model) result.push_back(entry.item.key);
          return result;
        };
        const std::vector<int> ka = keys(x.model);
        const std::vector<int> kb = keys(y.model);
        if ((a == b) != (ka == kb) || (a != b) != (ka != kb) || (a < b) != (ka < kb) ||
            (a > b) != (ka > kb) || (a <= b) != (ka <= kb) || (a >= b) != (ka >= kb)) {
          Fail(x, "a comparison is wrong");
        }
        break;
      }
      default:
        Fail(x, "unknown operation");
    }
  }

  void ApplyCursorOp(int op, Side<L>& x, Side<L>& y) {
    L& list = x.list;
    const std::size_t n = x.model.size();
    const std::size_t p = x.cursor;
    x.effect = CursorEffect::kKeep;
    switch (op) {
      case kCopyAssign: {
        x.effect = CursorEffect::kReset;
        y.effect = CursorEffect::kReset;
        op_ = "operator=(other)";
        list = y.list;
        x.model.clear();
        for (const Entry& entry : y.model) x.model.push_back({entry.item});
        break;
      }
      case kCursorReset:
        op_ = "Reset";
        list.Reset();
        x.cursor = 0;
        break;
      case kCursorNext: {
        op_ = "Next";
        if (list.Next() != (p < n)) Fail(x, "Next() returned the wrong answer");
        if (p < n) x.cursor = p + 1;
        break;
      }
      case kCursorWrite: {
        if (p == 0) return ApplyCursorOp(kCursorNext, x, y);
        const Item item = NewItem();
        op_ = "Get() = item";
        list.Get() = item;
        x.model[p - 1].item = item;
        break;
      }
      case kCursorInsert:
      case kCursorEmplace: {
        Item item = NewItem();
        op_ = op == kCursorInsert ? "Insert" : "Emplace";
        Insert(x.model, p, {{item}});
        if (op == kCursorInsert) {
          if (in_.Flag()) {
            list.Insert(static_cast<const Item&>(item));
          } else {
            // NOLINTNEXTLINE(performance-move-const-arg): picks the rvalue overload
            list.Insert(std::move(item));
          }
        } else if (!Same(list.Emplace(item.key, item.id), x.model[p].item)) {
          Fail(x, "Emplace returned another item");
        }
        break;
      }
      case kCursorRemove:
        op_ = "Remove";
        list.Remove();
        if (p < n) x.model.erase(x.model.begin() + Offset(p));
        break;
      case kSubscript:
        if constexpr (kHasIndex<L>) {
          const int i = static_cast<int>(in_.Below(n + 4)) - 2;
          op_ = "operator[]";
          const bool read_only = in_.Flag();
          try {
            const Item& item = read_only ? static_cast<const L&>(list)[i] : list[i];
            if (i < 0 || static_cast<std::size_t>(i) >= n) Fail(x, "no SubscriptError");
            if (&item != x.model[static_cast<std::size_t>(i)].node) {
              Fail(x, "operator[] gave another item");
            }
            x.cursor = static_cast<std::size_t>(i) + 1;
          } catch (const Tallox::SubscriptError& error) {
            if (i >= 0 && static_cast<std::size_t>(i) < n) Fail(x, "SubscriptError in range");
            if (error.index() != i) Fail(x, "SubscriptError carries another position");
          }
        }
        break;
      default:
        Fail(x, "unknown operation");
    }
  }

  Input& in_;
  std::string name_;
  Side<L> a_;
  Side<L> b_;
  int step_ = 0;
  int last_id_ = 0;
  const char* op_ = "";
  bool through_base_ = false;
};

template <class L>
void RunOn(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  Program<L>(input, ListName<L>()).Run();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RunOn<Tallox::List<Item>>(data, size);
  RunOn<Tallox::CursorList<Item>>(data, size);
  RunOn<Tallox::IndexedList<Item>>(data, size);
  RunOn<Tallox::List<Item, TalloxTest::FancyAllocator<Item>>>(data, size);
  RunOn<Tallox::CursorList<Item, TalloxTest::FancyAllocator<Item>>>(data, size);
  RunOn<Tallox::IndexedList<Item, TalloxTest::FancyAllocator<Item>>>(data, size);
  return 0;
}
