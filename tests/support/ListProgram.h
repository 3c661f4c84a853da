// SPDX-License-Identifier: BSL-1.0

#pragma once

// A program of list operations on two lists of one type, A and B, each with
// a model: a std::vector of the items it must hold, in order, with the
// address of each item's node once the list has shown it, and the cursor's
// position (0 before the first item, k on the k-th). Each step applies one
// operation, of every one that adds, removes or relinks items, the
// cursor's, operator[], swaps, moves, copies, assignments and comparisons;
// after it both lists must validate() and hold exactly their model's items,
// each relinked node where the model put it, and each cursor must stand
// where the model says. An operation that changes a list's chain resets its
// cursor (either is allowed when the chain stayed as it was, and when
// resize only appended); push_back, emplace_back and the cursor's own
// operations keep it on its node; after pop_front the program calls Reset,
// as the lists' rule asks. Operations of List are called directly or
// through a List&. Compiled where the lists have their range members, the
// program has those too, with ranges of several kinds (TestRanges.h), the
// list itself among them; append_range keeps the cursor.
//
// Items carry a key, which is all that comparisons and equality look at,
// and an id, so that the order of equal keys (sort and merge stability) and
// a copy in place of a relink both show.
//
// Every choice comes from a source, in a fixed order, so that one source
// gives one program: Below(n), a number in [0, n) (0 when n is 0);
// Between(low, high), in [low, high]; OneIn(n), true once in n; Key(), an
// item's key in [0, 8). The first mismatch of a step goes, as text (the
// label, the step, the operation, what went wrong, and what both lists and
// their models hold), to a report: anything callable with a
// const std::string&.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ListKinds.h"
#include "StableSort.h"
#include "TestRanges.h"
#include "containers/IndexedList.h"
#if TALLOX_RANGE_MEMBERS
#include <ranges>
#endif

namespace TalloxTest::ModelCheck {

// ----- Items -----

struct Item {
  int key = 0;
  int id = 0;
  Item() = default;
  Item(int key, int id) : key(key), id(id) {}
  // Only what the lists may use: equality and less, both on the key.
  friend bool operator==(const Item& a, const Item& b) { return a.key == b.key; }
  friend bool operator<(const Item& a, const Item& b) { return a.key < b.key; }
};

inline bool Same(const Item& a, const Item& b) { return a.key == b.key && a.id == b.id; }

inline std::ostream& operator<<(std::ostream& out, const Item& item) {
  return out << item.key << '#' << item.id;
}

// Descending order of keys, for the comparator forms.
struct Greater {
  bool operator()(const Item& a, const Item& b) const { return b.key < a.key; }
};
// Keys with the same half are equivalent, for unique(pred).
struct SameHalf {
  bool operator()(const Item& a, const Item& b) const { return a.key / 2 == b.key / 2; }
};
struct IsOdd {
  bool operator()(const Item& item) const { return item.key % 2 != 0; }
};

// ----- Models -----

struct Entry {
  Item item;
  const Item* node = nullptr;  // the item's address in the list, once seen
};

enum class CursorEffect {
  kKeep,   // the model's position is right
  kReset,  // reset, or kept where the chain did not change
  kResetOrKeep,
  kLost,  // undefined until Reset (pop_front); the step resets it
};

template <class L>
struct Side {
  Side(const char* name, L list) : name(name), list(std::move(list)) {}
  const char* name;
  L list;
  std::vector<Entry> model;
  std::size_t cursor = 0;
  CursorEffect effect = CursorEffect::kKeep;
  std::vector<const Item*> chain_before;  // node addresses before the step
};

inline std::vector<const Item*> NodesOf(const std::vector<Entry>& model) {
  std::vector<const Item*> nodes;
  nodes.reserve(model.size());
  for (const Entry& entry : model) nodes.push_back(entry.node);
  return nodes;
}

template <class It>
std::vector<Entry> Fresh(It first, It last) {
  std::vector<Entry> entries;
  for (; first != last; ++first) entries.push_back({*first, nullptr});
  return entries;
}

// The standard's merge, which keeps the first range's items before equal
// ones of the second.
template <class Compare>
std::vector<Entry> MergedModel(const std::vector<Entry>& a, const std::vector<Entry>& b,
                               Compare comp) {
  std::vector<Entry> merged;
  std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(merged),
             [&comp](const Entry& x, const Entry& y) { return comp(x.item, y.item); });
  return merged;
}

template <class Compare>
void SortModel(std::vector<Entry>& model, Compare comp) {
  TalloxTest::StableSort(model.begin(), model.end(),
                         [&comp](const Entry& x, const Entry& y) { return comp(x.item, y.item); });
}

// Model of splice_after within one sequence: moves the entries [from, to)
// (zero-based) to after position `pos`, which is not among them.
inline void MoveWithin(std::vector<Entry>& model, std::size_t pos, std::size_t from,
                       std::size_t to) {
  std::vector<Entry> moved(model.begin() + static_cast<std::ptrdiff_t>(from),
                           model.begin() + static_cast<std::ptrdiff_t>(to));
  model.erase(model.begin() + static_cast<std::ptrdiff_t>(from),
              model.begin() + static_cast<std::ptrdiff_t>(to));
  const std::size_t at = pos <= from ? pos : pos - (to - from);
  model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), moved.begin(), moved.end());
}

template <class Predicate>
std::size_t RemoveFromModel(std::vector<Entry>& model, Predicate pred) {
  const std::size_t before = model.size();
  model.erase(std::remove_if(model.begin(), model.end(),
                             [&pred](const Entry& entry) { return pred(entry.item); }),
              model.end());
  return before - model.size();
}

template <class Predicate>
std::size_t UniqueInModel(std::vector<Entry>& model, Predicate pred) {
  const std::size_t before = model.size();
  model.erase(std::unique(model.begin(), model.end(),
                          [&pred](const Entry& x, const Entry& y) { return pred(x.item, y.item); }),
              model.end());
  return before - model.size();
}

inline bool ModelLess(const std::vector<Entry>& a, const std::vector<Entry>& b) {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](const Entry& x, const Entry& y) { return x.item.key < y.item.key; });
}

inline bool ModelEqual(const std::vector<Entry>& a, const std::vector<Entry>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const Entry& x, const Entry& y) { return x.item.key == y.item.key; });
}

// ----- The program -----

template <class L, class Source, class Report>
class ListProgram {
 public:
  using Base = Tallox::List<Item, typename L::allocator_type>;
  using size_type = typename L::size_type;
  using const_iterator = typename L::const_iterator;

  // Two empty lists with copies of `alloc`, or default-constructed ones.
  // `label` opens the report.
  ListProgram(Source& source, Report report, std::string label,
              const typename L::allocator_type& alloc)
      : source_(source),
        report_(std::move(report)),
        label_(std::move(label)),
        a_("A", L(alloc)),
        b_("B", L(alloc)) {}
  ListProgram(Source& source, Report report, std::string label)
      : source_(source),
        report_(std::move(report)),
        label_(std::move(label)),
        a_("A", L()),
        b_("B", L()) {}

  // One step: an operation on one list, chosen by the source (on the other
  // too, for those that take two), then the checks of both. Returns false
  // on the first mismatch, once report(text) has had it; every later call
  // returns false too.
  bool Step() {
    if (!error_.empty()) return false;
    const bool a_first = source_.OneIn(2);
    Side<L>& x = a_first ? a_ : b_;
    Side<L>& y = a_first ? b_ : a_;
    for (Side<L>* side : {&x, &y}) {
      side->effect = CursorEffect::kKeep;
      side->chain_before = NodesOf(side->model);
    }
    op_.str("");
    Apply(x, y);
    for (Side<L>* side : {&x, &y}) {
      if (!error_.empty()) break;
      Check(*side);
    }
    if (!error_.empty()) {
      report_(Text());
      return false;
    }
    ++step_;
    return true;
  }

 private:
  // ----- Checking -----

  void Fail(const Side<L>& side, const std::string& what) {
    if (error_.empty()) error_ = std::string(side.name) + ": " + what;
  }

  void Check(Side<L>& side) {
    L& list = side.list;
    if constexpr (kHasCursor<L>) {
      // The rule after pop_front: Reset before anything reads the cursor.
      if (side.effect == CursorEffect::kLost) {
        list.Reset();
        side.cursor = 0;
        side.effect = CursorEffect::kKeep;
      }
    }
    if (!list.validate()) return Fail(side, "validate() is false");
    if (list.size() != side.model.size()) {
      return Fail(side, "size() is " + std::to_string(list.size()) + ", the model has " +
                            std::to_string(side.model.size()));
    }
    if (list.empty() != side.model.empty()) return Fail(side, "empty() is wrong");
    std::size_t i = 0;
    for (const Item& item : static_cast<const L&>(list)) {
      if (i == side.model.size()) return Fail(side, "more items than size()");
      Entry& entry = side.model[i];
      if (!Same(item, entry.item)) {
        std::ostringstream what;
        what << "item " << i << " is " << item << ", the model has " << entry.item;
        return Fail(side, what.str());
      }
      if (entry.node != nullptr && entry.node != &item) {
        return Fail(side, "item " + std::to_string(i) + " is not the node it was");
      }
      entry.node = &item;
      ++i;
    }
    if (i != side.model.size()) return Fail(side, "fewer items than size()");
    if (!list.empty()) {
      const L& read_only = list;
      if (&list.front() != side.model.front().node || &read_only.front() != &list.front()) {
        return Fail(side, "front() is wrong");
      }
      if (&list.back() != side.model.back().node || &read_only.back() != &list.back()) {
        return Fail(side, "back() is wrong");
      }
    }
    if constexpr (kHasCursor<L>) CheckCursor(side);
  }

  // Finds where the cursor stands by where Next lands, which reads only the
  // cursor's node, compares that with what the step allows, and puts the
  // cursor back there.
  void CheckCursor(Side<L>& side) {
    const L& list = side.list;  // the cursor works on a read-only list
    std::vector<std::size_t> allowed;
    switch (side.effect) {
      case CursorEffect::kKeep:
        allowed = {side.cursor};
        break;
      case CursorEffect::kReset:
        allowed = {0};
        if (NodesOf(side.model) == side.chain_before) allowed.push_back(side.cursor);
        break;
      case CursorEffect::kResetOrKeep:
        allowed = {0, side.cursor};
        break;
      case CursorEffect::kLost:  // reset by Check
        break;
    }
    std::size_t actual = side.model.size();
    if (list.Next()) {
      const Item* landed = &list.Get();
      actual = side.model.size() + 1;
      for (std::size_t i = 0; i < side.model.size(); ++i) {
        if (side.model[i].node == landed) actual = i;
      }
      if (actual > side.model.size()) return Fail(side, "the cursor is on no node of the list");
    }
    if (std::find(allowed.begin(), allowed.end(), actual) == allowed.end()) {
      return Fail(side, "the cursor is at " + std::to_string(actual) + ", expected " +
                            std::to_string(allowed.front()));
    }
    list.Reset();
    for (std::size_t i = 0; i < actual; ++i) list.Next();
    side.cursor = actual;
    if (actual > 0 && &list.Get() != side.model[actual - 1].node) {
      return Fail(side, "Get() is not the cursor's node");
    }
  }

  // The report: the label, the step, the operation and what went wrong,
  // then what each list holds and what its model has.
  std::string Text() const {
    std::ostringstream out;
    out << label_ << ", step " << step_ << ", " << op_.str() << ": " << error_;
    for (const Side<L>* side : {&a_, &b_}) {
      out << "\n  " << side->name << " holds";
      for (const Item& item : side->list) out << ' ' << item;
      out << "\n  " << side->name << " model";
      for (const Entry& entry : side->model) out << ' ' << entry.item;
      out << ", cursor " << side->cursor;
    }
    return out.str();
  }

  // ----- Helpers for the operations -----

  Item NewItem() { return {source_.Key(), ++last_id_}; }

  std::vector<Item> NewItems(std::size_t most) {
    std::vector<Item> items(source_.Below(most + 1));
    for (Item& item : items) item = NewItem();
    return items;
  }

  // An iterator at position k: 0 is before_begin, k the k-th item, size()+1
  // end.
  static const_iterator At(const L& list, std::size_t k) {
    return std::next(list.cbefore_begin(), static_cast<std::ptrdiff_t>(k));
  }

  // The position of `it` in the sense of At; size()+2 if it is none.
  static std::size_t PositionOf(const L& list, const_iterator it) {
    std::size_t k = 0;
    for (const_iterator walk = list.cbefore_begin(); k <= list.size(); ++walk, ++k) {
      if (walk == it) return k;
    }
    return it == list.cend() ? list.size() + 1 : list.size() + 2;
  }

  void ExpectPosition(Side<L>& side, const_iterator it, std::size_t expected, const char* what) {
    const std::size_t got = PositionOf(side.list, it);
    if (got != expected) {
      Fail(side, std::string(what) + " is at " + std::to_string(got) + ", expected " +
                     std::to_string(expected));
    }
  }

  void ExpectCount(Side<L>& side, std::size_t got, std::size_t expected, const char* what) {
    if (got != expected) {
      Fail(side, std::string(what) + " returned " + std::to_string(got) + ", expected " +
                     std::to_string(expected));
    }
  }

  // Calls `f` with the list itself or with the List& it is, as the source
  // chooses.
  template <class F>
  void Call(Side<L>& side, F f) {
    if (source_.OneIn(2)) {
      op_ << " (through List&)";
      f(static_cast<Base&>(side.list));
    } else {
      f(side.list);
    }
  }
  template <class F>
  void Call(Side<L>& x, Side<L>& y, F f) {
    if (source_.OneIn(2)) {
      op_ << " (through List&)";
      f(static_cast<Base&>(x.list), static_cast<Base&>(y.list));
    } else {
      f(x.list, y.list);
    }
  }

  // Before an operation that moves nodes between the lists: a list with an
  // allocator of its own (a copy's pool) moves its items into the other's,
  // so that the two share one again. Its items are in new nodes then, and
  // its cursor is reset.
  void SharePool(Side<L>& x, Side<L>& y) {
    if (x.list.get_allocator() == y.list.get_allocator()) return;
    op_ << "(" << x.name << " moved to " << y.name << "'s allocator) ";
    x.list = L(std::move(x.list), y.list.get_allocator());
    x.model = Fresh(x.list.begin(), x.list.end());
    x.chain_before.clear();
    x.cursor = 0;
  }

  void Insert(Side<L>& side, std::size_t pos, std::vector<Entry> entries) {
    side.model.insert(side.model.begin() + static_cast<std::ptrdiff_t>(pos), entries.begin(),
                      entries.end());
  }

#if TALLOX_RANGE_MEMBERS
  // Calls use(range) with a range the source chooses and returns the entries
  // of the items it holds: new items in a vector, in a single-pass range
  // with move-only iterators or in a forward view with no size; the first
  // items of `other`, through a view with a sized sentinel; or the items of
  // `self`'s own list.
  template <class Use>
  std::vector<Entry> WithRange(Side<L>& self, Side<L>& other, Use use) {
    std::vector<Item> items = NewItems(4);
    switch (source_.Below(5)) {
      case 0:
        op_ << items.size() << " from a vector";
        use(items);
        return Fresh(items.begin(), items.end());
      case 1: {
        op_ << items.size() << " from a single-pass range";
        TalloxTest::PassCounts counts;
        use(TalloxTest::SinglePassRange<Item>(items, counts));
        if (counts.begins != 1 || counts.reads != items.size()) {
          Fail(self, "the single-pass range was not read once, whole");
        }
        return Fresh(items.begin(), items.end());
      }
      case 2:
        op_ << items.size() << " from take_while";
        use(items | std::views::take_while([](const Item&) { return true; }));
        return Fresh(items.begin(), items.end());
      case 3: {
        const std::size_t k = source_.Below(other.model.size() + 1);
        op_ << "the first " << k << " of " << other.name;
        std::vector<Entry> entries;
        for (std::size_t i = 0; i < k; ++i) entries.push_back({other.model[i].item});
        use(other.list | std::views::take(static_cast<std::ptrdiff_t>(k)));
        return entries;
      }
      default: {
        op_ << "itself";
        std::vector<Entry> entries;
        for (const Entry& entry : self.model) entries.push_back({entry.item});
        use(self.list);
        return entries;
      }
    }
  }
#endif

  // ----- The operations -----

  enum Op {
    kPushFrontCopy,
    kPushFrontMove,
    kEmplaceFront,
    kPushBackCopy,
    kPushBackMove,
    kEmplaceBack,
    kPopFront,
    kInsertAfterCopy,
    kInsertAfterMove,
    kInsertAfterN,
    kInsertAfterRange,
    kInsertAfterOtherList,
    kInsertAfterInitializerList,
    kEmplaceAfter,
    kEraseAfter,
    kEraseAfterRange,
    kResize,
    kResizeWithValue,
    kClear,
    kSwap,
    kAssignN,
    kAssignRange,
    kAssignInitializerList,
    kAssignOperatorInitializerList,
    kMoveAssign,
    kConstructAndMove,
    kSpliceWhole,
    kSpliceOne,
    kSpliceRange,
    kSpliceOneWithin,
    kSpliceRangeWithin,
    kMerge,
    kMergeWithItself,
    kSort,
    kReverse,
    kUnique,
    kRemove,
    kRemoveIf,
    kErase,
    kEraseIf,
    kCompare,
    kWriteFrontAndBack,
#if TALLOX_RANGE_MEMBERS
    kConstructFromRangeAndMove,
    kAssignRangeMember,
    kPrependRange,
    kAppendRange,
    kInsertRangeAfter,
#endif
    // CursorList and IndexedList only
    kCopyAssign,
    kCursorReset,
    kCursorNext,
    kCursorWrite,
    kCursorInsertCopy,
    kCursorInsertMove,
    kCursorEmplace,
    kCursorRemove,
    // IndexedList only
    kSubscript,
    kOpCount
  };

  static constexpr std::size_t kBusy = 24;  // beyond this many items, shrink

  void Apply(Side<L>& x, Side<L>& y) {
    int op = kOpCount;
    while (op == kOpCount) {
      op = static_cast<int>(source_.Below(kOpCount));
      if (op >= kCopyAssign && !kHasCursor<L>) op = kOpCount;
      if (op == kSubscript && !kHasIndex<L>) op = kOpCount;
    }
    if (x.model.size() + y.model.size() > 2 * kBusy && source_.OneIn(2)) {
      op = source_.OneIn(2) ? kEraseAfterRange : kResize;
    }
    op_ << x.name << ".";
    Apply(op, x, y);
  }

  void Apply(int op, Side<L>& x, Side<L>& y) {
    L& list = x.list;
    const std::size_t n = x.model.size();
    const std::size_t m = y.model.size();
    x.effect = CursorEffect::kReset;
    switch (op) {
      case kPushFrontCopy: {
        const Item item = NewItem();
        op_ << "push_front(const " << item << "&)";
        Call(x, [&](auto& l) { l.push_front(item); });
        Insert(x, 0, {{item}});
        break;
      }
      case kPushFrontMove: {
        Item item = NewItem();
        op_ << "push_front(" << item << "&&)";
        Insert(x, 0, {{item}});
        // NOLINTNEXTLINE(performance-move-const-arg): picks the rvalue overload
        Call(x, [&](auto& l) { l.push_front(std::move(item)); });
        break;
      }
      case kEmplaceFront: {
        const Item item = NewItem();
        op_ << "emplace_front(" << item << ")";
        Call(x, [&](auto& l) {
          Item& made = l.emplace_front(item.key, item.id);
          if (&made != &l.front()) Fail(x, "emplace_front did not return the front");
        });
        Insert(x, 0, {{item}});
        break;
      }
      case kPushBackCopy: {
        const Item item = NewItem();
        op_ << "push_back(const " << item << "&)";
        Call(x, [&](auto& l) { l.push_back(item); });
        Insert(x, n, {{item}});
        x.effect = CursorEffect::kKeep;
        break;
      }
      case kPushBackMove: {
        Item item = NewItem();
        op_ << "push_back(" << item << "&&)";
        Insert(x, n, {{item}});
        // NOLINTNEXTLINE(performance-move-const-arg): picks the rvalue overload
        Call(x, [&](auto& l) { l.push_back(std::move(item)); });
        x.effect = CursorEffect::kKeep;
        break;
      }
      case kEmplaceBack: {
        const Item item = NewItem();
        op_ << "emplace_back(" << item << ")";
        Call(x, [&](auto& l) {
          Item& made = l.emplace_back(item.key, item.id);
          if (&made != &l.back()) Fail(x, "emplace_back did not return the back");
        });
        Insert(x, n, {{item}});
        x.effect = CursorEffect::kKeep;
        break;
      }
      case kPopFront: {
        op_ << "pop_front()";
        Call(x, [&](auto& l) { l.pop_front(); });
        if (n > 0) x.model.erase(x.model.begin());
        x.effect = CursorEffect::kLost;
        break;
      }
      case kInsertAfterCopy:
      case kInsertAfterMove:
      case kEmplaceAfter: {
        const std::size_t pos = source_.Below(n + 1);
        Item item = NewItem();
        op_ << (op == kEmplaceAfter ? "emplace_after(" : "insert_after(") << pos << ", " << item
            << (op == kInsertAfterMove ? "&&)" : ")");
        Insert(x, pos, {{item}});
        const_iterator it;
        Call(x, [&](auto& l) {
          if (op == kInsertAfterCopy) it = l.insert_after(At(list, pos), item);
          // NOLINTNEXTLINE(performance-move-const-arg): picks the rvalue overload
          if (op == kInsertAfterMove) it = l.insert_after(At(list, pos), std::move(item));
          // NOLINTNEXTLINE(bugprone-use-after-move): Item copies
          if (op == kEmplaceAfter) it = l.emplace_after(At(list, pos), item.key, item.id);
        });
        ExpectPosition(x, it, pos + 1, "the returned iterator");
        break;
      }
      case kInsertAfterN: {
        const std::size_t pos = source_.Below(n + 1);
        const auto count = static_cast<size_type>(source_.Below(4));
        const Item item = NewItem();
        op_ << "insert_after(" << pos << ", " << count << ", " << item << ")";
        const_iterator it;
        Call(x, [&](auto& l) { it = l.insert_after(At(list, pos), count, item); });
        Insert(x, pos, std::vector<Entry>(count, Entry{item}));
        ExpectPosition(x, it, pos + count, "the returned iterator");
        break;
      }
      case kInsertAfterRange:
      case kInsertAfterInitializerList: {
        const std::size_t pos = source_.Below(n + 1);
        const std::vector<Item> items = NewItems(4);
        op_ << "insert_after(" << pos << ", " << items.size()
            << (op == kInsertAfterRange ? " from a range)" : " from an initializer list)");
        const_iterator it;
        if (op == kInsertAfterRange) {
          Call(x, [&](auto& l) { it = l.insert_after(At(list, pos), items.begin(), items.end()); });
        } else {
          // An initializer list of up to three items, from the same draws.
          const std::vector<Item> some(
              items.begin(),
              items.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(items.size(), 3)));
          switch (some.size()) {
            case 0:
              Call(x, [&](auto& l) { it = l.insert_after(At(list, pos), {}); });
              break;
            case 1:
              Call(x, [&](auto& l) { it = l.insert_after(At(list, pos), {some[0]}); });
              break;
            case 2:
              Call(x, [&](auto& l) { it = l.insert_after(At(list, pos), {some[0], some[1]}); });
              break;
            default:
              Call(x, [&](auto& l) {
                it = l.insert_after(At(list, pos), {some[0], some[1], some[2]});
              });
              break;
          }
          Insert(x, pos, Fresh(some.begin(), some.end()));
          ExpectPosition(x, it, pos + some.size(), "the returned iterator");
          break;
        }
        Insert(x, pos, Fresh(items.begin(), items.end()));
        ExpectPosition(x, it, pos + items.size(), "the returned iterator");
        break;
      }
      case kInsertAfterOtherList: {
        const std::size_t pos = source_.Below(n + 1);
        const std::size_t first = source_.Below(m + 1);
        const std::size_t last = source_.Between(first, m);
        op_ << "insert_after(" << pos << ", " << y.name << " items [" << first << ", " << last
            << "))";
        const_iterator it;
        Call(x, [&](auto& l) {
          it = l.insert_after(At(list, pos), std::next(y.list.cbegin(), first),
                              std::next(y.list.cbegin(), last));
        });
        std::vector<Entry> copies;
        for (std::size_t i = first; i < last; ++i) copies.push_back({y.model[i].item});
        Insert(x, pos, copies);
        ExpectPosition(x, it, pos + copies.size(), "the returned iterator");
        break;
      }
      case kEraseAfter: {
        if (n == 0) return Apply(kPushBackCopy, x, y);
        const std::size_t pos = source_.Below(n);
        op_ << "erase_after(" << pos << ")";
        typename L::iterator it;
        Call(x, [&](auto& l) { it = l.erase_after(At(list, pos)); });
        x.model.erase(x.model.begin() + static_cast<std::ptrdiff_t>(pos));
        ExpectPosition(x, it, pos + 1, "the returned iterator");
        break;
      }
      case kEraseAfterRange: {
        const std::size_t first = source_.Below(n + 1);
        const std::size_t last = source_.Between(first + 1, n + 1);
        op_ << "erase_after(" << first << ", " << last << ")";
        typename L::iterator it;
        Call(x, [&](auto& l) { it = l.erase_after(At(list, first), At(list, last)); });
        x.model.erase(x.model.begin() + static_cast<std::ptrdiff_t>(first),
                      x.model.begin() + static_cast<std::ptrdiff_t>(last - 1));
        ExpectPosition(x, it, first + 1, "the returned iterator");
        break;
      }
      case kResize:
      case kResizeWithValue: {
        const std::size_t to = n > kBusy ? source_.Below(kBusy / 2) : source_.Below(n + 4);
        const Item item = NewItem();
        if (op == kResize) {
          op_ << "resize(" << to << ")";
          Call(x, [&](auto& l) { l.resize(static_cast<size_type>(to)); });
        } else {
          op_ << "resize(" << to << ", " << item << ")";
          Call(x, [&](auto& l) { l.resize(static_cast<size_type>(to), item); });
        }
        x.model.resize(std::min(to, n));
        while (x.model.size() < to) x.model.push_back({op == kResize ? Item() : item});
        // Growing only appends, as push_back does; a cursor kept on its node
        // is as good as a reset one.
        if (to > n) x.effect = CursorEffect::kResetOrKeep;
        break;
      }
      case kClear: {
        op_ << "clear()";
        Call(x, [&](auto& l) { l.clear(); });
        x.model.clear();
        break;
      }
      case kSwap: {
        y.effect = CursorEffect::kReset;
        const int form = static_cast<int>(source_.Below(2));
        op_ << (form == 0 ? "swap(" : "swap via Tallox::swap(") << y.name << ")";
        Call(x, y, [&](auto& l, auto& other) {
          if (form == 0) {
            l.swap(other);
          } else {
            swap(l, other);
          }
        });
        std::swap(x.model, y.model);
        break;
      }
      case kAssignN: {
        const auto count = static_cast<size_type>(source_.Below(5));
        const Item item = NewItem();
        op_ << "assign(" << count << ", " << item << ")";
        Call(x, [&](auto& l) { l.assign(count, item); });
        x.model.assign(count, Entry{item});
        break;
      }
      case kAssignRange: {
        const std::vector<Item> items = NewItems(5);
        op_ << "assign(" << items.size() << " from a range)";
        Call(x, [&](auto& l) { l.assign(items.begin(), items.end()); });
        x.model = Fresh(items.begin(), items.end());
        break;
      }
      case kAssignInitializerList:
      case kAssignOperatorInitializerList: {
        const Item first = NewItem();
        const Item second = NewItem();
        if (op == kAssignInitializerList) {
          op_ << "assign({" << first << ", " << second << "})";
          Call(x, [&](auto& l) { l.assign({first, second}); });
        } else {
          op_ << "operator=({" << first << ", " << second << "})";
          Call(x, [&](auto& l) { l = {first, second}; });
        }
        x.model = {{first}, {second}};
        break;
      }
      case kMoveAssign: {
        y.effect = CursorEffect::kReset;
        op_ << "operator=(std::move(" << y.name << "))";
        Call(x, y, [&](auto& l, auto& other) { l = std::move(other); });
        x.model = std::move(y.model);
        y.model.clear();
        break;
      }
      case kConstructAndMove: {
        // Each constructor, its result moved into the list.
        const int form = static_cast<int>(source_.Below(8));
        const auto count = static_cast<size_type>(source_.Below(4));
        const Item item = NewItem();
        const std::vector<Item> items = NewItems(4);
        const auto alloc = list.get_allocator();
        switch (form) {
          case 0:
            op_ << "operator=(L(" << count << ", allocator))";
            list = L(count, alloc);
            x.model.assign(count, Entry{Item()});
            break;
          case 1:
            op_ << "operator=(L(" << count << ", " << item << ", allocator))";
            list = L(count, item, alloc);
            x.model.assign(count, Entry{item});
            break;
          case 2:
            op_ << "operator=(L(" << items.size() << " from a range, allocator))";
            list = L(items.begin(), items.end(), alloc);
            x.model = Fresh(items.begin(), items.end());
            break;
          case 3:
            op_ << "operator=(L({" << item << "}, allocator))";
            list = L({item}, alloc);
            x.model = {{item}};
            break;
          case 4:
            // A copy whose allocator asks for it (a pool) gets an allocator
            // of its own, and the list keeps it until an operation moves
            // nodes between the two lists (SharePool).
            op_ << "operator=(L(" << y.name << "))";
            list = L(y.list);
            x.model = Fresh(y.list.begin(), y.list.end());
            break;
          case 5:
            op_ << "operator=(L(" << y.name << ", allocator))";
            list = L(y.list, alloc);
            x.model = Fresh(y.list.begin(), y.list.end());
            break;
          case 6:
            // Equal allocators: the nodes themselves move.
            SharePool(x, y);
            y.effect = CursorEffect::kReset;
            op_ << "operator=(L(std::move(" << y.name << "), allocator))";
            list = L(std::move(y.list), list.get_allocator());
            x.model = std::move(y.model);
            y.model.clear();
            break;
          default:
            y.effect = CursorEffect::kReset;
            op_ << "operator=(L(std::move(" << y.name << ")))";
            list = L(std::move(y.list));
            x.model = std::move(y.model);
            y.model.clear();
            break;
        }
        break;
      }
      case kSpliceWhole: {
        SharePool(x, y);
        y.effect = CursorEffect::kReset;
        const std::size_t pos = source_.Below(n + 1);
        const bool rvalue = source_.OneIn(2);
        op_ << "splice_after(" << pos << ", " << (rvalue ? "std::move(" : "") << y.name
            << (rvalue ? "))" : ")");
        Call(x, y, [&](auto& l, auto& other) {
          if (rvalue) {
            l.splice_after(At(list, pos), std::move(other));
          } else {
            l.splice_after(At(list, pos), other);
          }
        });
        Insert(x, pos, y.model);
        y.model.clear();
        break;
      }
      case kSpliceOne: {
        SharePool(x, y);
        if (m == 0) return Apply(kSpliceWhole, x, y);
        y.effect = CursorEffect::kReset;
        const std::size_t pos = source_.Below(n + 1);
        const std::size_t it = source_.Below(m);
        const bool rvalue = source_.OneIn(2);
        op_ << "splice_after(" << pos << ", " << y.name << (rvalue ? "&&" : "") << ", " << it
            << ")";
        Call(x, y, [&](auto& l, auto& other) {
          if (rvalue) {
            l.splice_after(At(list, pos), std::move(other), At(y.list, it));
          } else {
            l.splice_after(At(list, pos), other, At(y.list, it));
          }
        });
        Insert(x, pos, {y.model[it]});
        y.model.erase(y.model.begin() + static_cast<std::ptrdiff_t>(it));
        break;
      }
      case kSpliceRange: {
        SharePool(x, y);
        y.effect = CursorEffect::kReset;
        const std::size_t pos = source_.Below(n + 1);
        const std::size_t first = source_.Below(m + 1);
        const std::size_t last = source_.Between(first + 1, m + 1);
        const bool rvalue = source_.OneIn(2);
        op_ << "splice_after(" << pos << ", " << y.name << (rvalue ? "&&" : "") << ", " << first
            << ", " << last << ")";
        Call(x, y, [&](auto& l, auto& other) {
          if (rvalue) {
            l.splice_after(At(list, pos), std::move(other), At(y.list, first), At(y.list, last));
          } else {
            l.splice_after(At(list, pos), other, At(y.list, first), At(y.list, last));
          }
        });
        Insert(x, pos,
               std::vector<Entry>(y.model.begin() + static_cast<std::ptrdiff_t>(first),
                                  y.model.begin() + static_cast<std::ptrdiff_t>(last - 1)));
        y.model.erase(y.model.begin() + static_cast<std::ptrdiff_t>(first),
                      y.model.begin() + static_cast<std::ptrdiff_t>(last - 1));
        break;
      }
      case kSpliceOneWithin: {
        if (n == 0) return Apply(kSpliceWhole, x, y);
        const std::size_t pos = source_.Below(n + 1);
        const std::size_t it = source_.Below(n);
        op_ << "splice_after(" << pos << ", itself, " << it << ")";
        Call(x, [&](auto& l) { l.splice_after(At(list, pos), l, At(list, it)); });
        if (pos != it && pos != it + 1) MoveWithin(x.model, pos, it, it + 1);
        break;
      }
      case kSpliceRangeWithin: {
        const std::size_t first = source_.Below(n + 1);
        const std::size_t last = source_.Between(first + 1, n + 1);
        // pos anywhere but among the moved items, positions first+1 .. last-1
        std::size_t pos = source_.Below(n + 1 - (last - 1 - first));
        if (pos > first) pos += last - 1 - first;
        op_ << "splice_after(" << pos << ", itself, " << first << ", " << last << ")";
        Call(x,
             [&](auto& l) { l.splice_after(At(list, pos), l, At(list, first), At(list, last)); });
        MoveWithin(x.model, pos, first, last - 1);
        break;
      }
      case kMerge: {
        SharePool(x, y);
        // Both sorted first, by the comparison the merge uses.
        y.effect = CursorEffect::kReset;
        const int form = static_cast<int>(source_.Below(4));
        const bool with_comp = form >= 2;
        const bool rvalue = form % 2 == 1;
        op_ << "sort both, then merge(" << (rvalue ? "std::move(" : "") << y.name
            << (rvalue ? ")" : "") << (with_comp ? ", greater)" : ")");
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
      case kMergeWithItself: {
        op_ << "merge(itself)";
        Call(x, [&](auto& l) {
          if (source_.OneIn(2)) {
            l.merge(l);
          } else {
            l.merge(l, Greater());
          }
        });
        break;
      }
      case kSort: {
        const bool with_comp = source_.OneIn(2);
        op_ << (with_comp ? "sort(greater)" : "sort()");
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
        op_ << "reverse()";
        Call(x, [&](auto& l) { l.reverse(); });
        std::reverse(x.model.begin(), x.model.end());
        break;
      }
      case kUnique: {
        const bool with_pred = source_.OneIn(2);
        op_ << (with_pred ? "unique(same half)" : "unique()");
        std::size_t removed = 0;
        Call(x, [&](auto& l) { removed = with_pred ? l.unique(SameHalf()) : l.unique(); });
        const std::size_t expected = with_pred ? UniqueInModel(x.model, SameHalf())
                                               : UniqueInModel(x.model, std::equal_to<>());
        ExpectCount(x, removed, expected, "unique");
        break;
      }
      case kRemove:
      case kErase: {
        // Sometimes an item of the list itself, which remove must not read
        // after destroying it.
        const bool own = n > 0 && source_.OneIn(2);
        const std::size_t at = source_.Below(n);
        const Item value = own ? x.model[at].item : NewItem();
        std::size_t removed = 0;
        op_ << (op == kRemove ? "remove(" : "Tallox::erase(") << value
            << (own ? ", an item of the list)" : ")");
        Call(x, [&](auto& l) {
          const Item& target = own ? *std::next(l.begin(), at) : value;
          removed = op == kRemove ? l.remove(target) : Tallox::erase(l, target);
        });
        const std::size_t expected =
            RemoveFromModel(x.model, [&value](const Item& item) { return item.key == value.key; });
        ExpectCount(x, removed, expected, op == kRemove ? "remove" : "erase");
        break;
      }
      case kRemoveIf:
      case kEraseIf: {
        std::size_t removed = 0;
        op_ << (op == kRemoveIf ? "remove_if(odd)" : "Tallox::erase_if(odd)");
        Call(x, [&](auto& l) {
          removed = op == kRemoveIf ? l.remove_if(IsOdd()) : Tallox::erase_if(l, IsOdd());
        });
        ExpectCount(x, removed, RemoveFromModel(x.model, IsOdd()), "remove_if");
        break;
      }
      case kCompare: {
        x.effect = CursorEffect::kKeep;
        op_ << "compare with " << y.name;
        const Base& a = x.list;
        const Base& b = y.list;
        const bool less = ModelLess(x.model, y.model);
        const bool greater = ModelLess(y.model, x.model);
        const bool equal = ModelEqual(x.model, y.model);
        if ((a == b) != equal || (a != b) == equal || (a < b) != less || (a > b) != greater ||
            (a <= b) == greater || (a >= b) == less) {
          Fail(x, "a comparison is wrong");
        }
        break;
      }
      case kWriteFrontAndBack: {
        if (n == 0) return Apply(kPushBackCopy, x, y);
        x.effect = CursorEffect::kKeep;
        const Item first = NewItem();
        const Item last = NewItem();
        op_ << "front() = " << first << ", back() = " << last;
        list.front() = first;
        list.back() = last;
        x.model.front().item = first;
        x.model.back().item = last;
        break;
      }
#if TALLOX_RANGE_MEMBERS
      case kConstructFromRangeAndMove: {
        const auto alloc = list.get_allocator();
        op_ << "operator=(L(from_range, ";
        x.model = WithRange(x, y, [&](auto&& range) {
          list = L(Tallox::from_range, std::forward<decltype(range)>(range), alloc);
        });
        op_ << ", allocator))";
        break;
      }
      case kAssignRangeMember: {
        op_ << "assign_range(";
        std::vector<Entry> entries = WithRange(x, y, [&](auto&& range) {
          Call(x, [&](auto& l) { l.assign_range(std::forward<decltype(range)>(range)); });
        });
        op_ << ")";
        x.model = std::move(entries);
        break;
      }
      case kPrependRange:
      case kAppendRange: {
        op_ << (op == kPrependRange ? "prepend_range(" : "append_range(");
        std::vector<Entry> entries = WithRange(x, y, [&](auto&& range) {
          Call(x, [&](auto& l) {
            if (op == kPrependRange) {
              l.prepend_range(std::forward<decltype(range)>(range));
            } else {
              l.append_range(std::forward<decltype(range)>(range));
            }
          });
        });
        op_ << ")";
        Insert(x, op == kPrependRange ? 0 : n, std::move(entries));
        // Appending leaves the cursor on its node, as push_back does.
        if (op == kAppendRange) x.effect = CursorEffect::kKeep;
        break;
      }
      case kInsertRangeAfter: {
        const std::size_t pos = source_.Below(n + 1);
        op_ << "insert_range_after(" << pos << ", ";
        const_iterator it;
        std::vector<Entry> entries = WithRange(x, y, [&](auto&& range) {
          Call(x, [&](auto& l) {
            it = l.insert_range_after(At(list, pos), std::forward<decltype(range)>(range));
          });
        });
        op_ << ")";
        const std::size_t inserted = entries.size();
        Insert(x, pos, std::move(entries));
        ExpectPosition(x, it, pos + inserted, "the returned iterator");
        break;
      }
#endif
      default:
        if constexpr (kHasCursor<L>) ApplyCursorOp(op, x, y);
        break;
    }
  }

  void ApplyCursorOp(int op, Side<L>& x, Side<L>& y) {
    L& list = x.list;
    const std::size_t n = x.model.size();
    const std::size_t p = x.cursor;
    x.effect = CursorEffect::kKeep;
    switch (op) {
      case kCopyAssign: {
        y.effect = CursorEffect::kReset;
        op_ << "operator=(" << y.name << ")";
        list = y.list;
        x.model = Fresh(y.list.begin(), y.list.end());
        x.effect = CursorEffect::kReset;
        break;
      }
      case kCursorReset:
        op_ << "Reset()";
        list.Reset();
        x.cursor = 0;
        break;
      case kCursorNext: {
        op_ << "Next()";
        const bool moved = list.Next();
        if (moved != (p < n)) Fail(x, "Next() returned the wrong answer");
        if (p < n) x.cursor = p + 1;
        break;
      }
      case kCursorWrite: {
        if (p == 0) return ApplyCursorOp(kCursorNext, x, y);
        const Item item = NewItem();
        op_ << "Get() = " << item;
        list.Get() = item;
        x.model[p - 1].item = item;
        break;
      }
      case kCursorInsertCopy:
      case kCursorInsertMove:
      case kCursorEmplace: {
        Item item = NewItem();
        op_ << (op == kCursorEmplace ? "Emplace(" : "Insert(") << item
            << (op == kCursorInsertMove ? "&&)" : ")");
        Insert(x, p, {{item}});
        if (op == kCursorInsertCopy) list.Insert(static_cast<const Item&>(item));
        // NOLINTNEXTLINE(performance-move-const-arg): picks the rvalue overload
        if (op == kCursorInsertMove) list.Insert(std::move(item));
        if (op == kCursorEmplace) {
          // NOLINTNEXTLINE(bugprone-use-after-move): Item copies; this is not after a move
          Item& made = list.Emplace(item.key, item.id);
          if (!Same(made, x.model[p].item)) Fail(x, "Emplace returned another item");
        }
        break;
      }
      case kCursorRemove:
        op_ << "Remove()";
        list.Remove();
        if (p < n) x.model.erase(x.model.begin() + static_cast<std::ptrdiff_t>(p));
        break;
      case kSubscript:
        if constexpr (kHasIndex<L>) {
          const int i = static_cast<int>(source_.Below(n + 4)) - 2;
          op_ << "operator[](" << i << ")";
          const bool read_only = source_.OneIn(2);
          try {
            const Item& item = read_only ? static_cast<const L&>(list)[i] : list[i];
            if (i < 0 || static_cast<std::size_t>(i) >= n) {
              Fail(x, "no SubscriptError");
            } else {
              if (&item != x.model[static_cast<std::size_t>(i)].node) {
                Fail(x, "operator[] gave another item");
              }
              x.cursor = static_cast<std::size_t>(i) + 1;
            }
          } catch (const Tallox::SubscriptError& error) {
            if (i >= 0 && static_cast<std::size_t>(i) < n) Fail(x, "SubscriptError in range");
            if (error.index() != i) Fail(x, "SubscriptError carries another position");
          }
        }
        break;
      default:
        Fail(x, "unknown operation");
        break;
    }
  }

  Source& source_;
  Report report_;
  std::string label_;
  Side<L> a_;
  Side<L> b_;
  int step_ = 0;
  int last_id_ = 0;
  std::ostringstream op_;
  std::string error_;
};

}  // namespace TalloxTest::ModelCheck
