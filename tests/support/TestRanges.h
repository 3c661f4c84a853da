// SPDX-License-Identifier: BSL-1.0

#pragma once

// Ranges for the tests of the lists' range members, where the lists have
// them (TALLOX_RANGE_MEMBERS):
//
// - SinglePassRange: an input range over a vector's items and nothing more:
//   its iterator is move-only, its sentinel is std::default_sentinel_t, and
//   its reference is chosen (const T& copies the items, T&& moves them). It
//   is sized only when asked to be. It counts in a PassCounts how often
//   begin() and size() are called and how often its iterator is read and
//   stepped, and whether size() came after begin(), which a sized range that
//   is not forward does not allow.
// - Moved(items): a view of a vector whose items are rvalues, in C++20.

#include "containers/FromRange.h"

#if TALLOX_RANGE_MEMBERS

#include <cstddef>
#include <iterator>
#include <ranges>
#include <utility>
#include <vector>

namespace TalloxTest {

struct PassCounts {
  int begins = 0;
  int sizes = 0;
  std::size_t reads = 0;
  std::size_t steps = 0;
  bool sized_after_begin = false;
};

template <class T, class Reference = const T&, bool kSized = false>
class SinglePassRange {
 public:
  class Iterator {
   public:
    using iterator_concept = std::input_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    Iterator(Iterator&&) noexcept = default;
    Iterator& operator=(Iterator&&) noexcept = default;
    Iterator(const Iterator&) = delete;
    Iterator& operator=(const Iterator&) = delete;
    ~Iterator() = default;

    Reference operator*() const {
      ++counts_->reads;
      return static_cast<Reference>(*item_);
    }
    Iterator& operator++() {
      ++counts_->steps;
      ++item_;
      return *this;
    }
    void operator++(int) { ++*this; }

    friend bool operator==(const Iterator& it, std::default_sentinel_t /*end*/) {
      return it.item_ == it.end_;
    }

   private:
    friend class SinglePassRange;
    Iterator(T* item, T* end, PassCounts* counts) noexcept
        : item_(item), end_(end), counts_(counts) {}

    T* item_;
    T* end_;
    PassCounts* counts_;
  };

  SinglePassRange(std::vector<T>& items, PassCounts& counts) noexcept
      : items_(&items), counts_(&counts) {}

  Iterator begin() {
    ++counts_->begins;
    return Iterator(items_->data(), items_->data() + items_->size(), counts_);
  }
  std::default_sentinel_t end() const noexcept { return {}; }
  std::size_t size() const requires kSized {
    ++counts_->sizes;
    if (counts_->begins != 0) counts_->sized_after_begin = true;
    return items_->size();
  }

 private:
  std::vector<T>* items_;
  PassCounts* counts_;
};

// The items of `items` as rvalues, so that a list made from them moves them.
template <class T>
auto Moved(std::vector<T>& items) {
  return items | std::views::transform([](T& item) -> T&& { return std::move(item); });
}

}  // namespace TalloxTest

#endif
