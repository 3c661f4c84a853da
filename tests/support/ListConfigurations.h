// SPDX-License-Identifier: BSL-1.0

#pragma once

// The table of list configurations that one test body runs over: each list
// of the family with std::allocator, with FancyAllocator, whose pointer is a
// class, and with PoolAllocator, whose nodes come from a pool of the list's
// own (lists meant to splice or merge share one by being built with one
// allocator). A configuration gives the list type for an item type and
// names itself. ListKinds.h, included here, tells the kinds of list apart.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FancyAllocator.h"
#include "ListKinds.h"
#include "containers/IndexedList.h"
#include "containers/PoolAllocator.h"

namespace TalloxTest {

struct StandardAllocation {
  static constexpr const char* kName = "";
  static constexpr const char* kTitle = "StandardAllocator";
  template <class T>
  using Allocator = std::allocator<T>;
};

struct FancyAllocation {
  static constexpr const char* kName = "WithFancyPointers";
  static constexpr const char* kTitle = "FancyPointers";
  template <class T>
  using Allocator = FancyAllocator<T>;
};

struct PoolAllocation {
  static constexpr const char* kName = "WithPool";
  static constexpr const char* kTitle = "Pool";
  template <class T>
  using Allocator = Tallox::PoolAllocator<T>;
};

template <template <class, class> class ListTemplate>
struct ListName;
template <>
struct ListName<Tallox::List> {
  static constexpr const char* kName = "List";
};
template <>
struct ListName<Tallox::CursorList> {
  static constexpr const char* kName = "CursorList";
};
template <>
struct ListName<Tallox::IndexedList> {
  static constexpr const char* kName = "IndexedList";
};

template <template <class, class> class ListTemplate, class Allocation>
struct ListConfiguration {
  template <class T>
  using Allocator = typename Allocation::template Allocator<T>;
  template <class T>
  using List = ListTemplate<T, Allocator<T>>;
  template <class T, class OtherAllocator>
  using ListWith = ListTemplate<T, OtherAllocator>;
  static std::string Name() {
    return std::string(ListName<ListTemplate>::kName) + Allocation::kName;
  }
};

template <class Allocation>
using EveryList = ::testing::Types<ListConfiguration<Tallox::List, Allocation>,
                                   ListConfiguration<Tallox::CursorList, Allocation>,
                                   ListConfiguration<Tallox::IndexedList, Allocation>>;

using ListConfigurations =
    ::testing::Types<ListConfiguration<Tallox::List, StandardAllocation>,
                     ListConfiguration<Tallox::CursorList, StandardAllocation>,
                     ListConfiguration<Tallox::IndexedList, StandardAllocation>,
                     ListConfiguration<Tallox::List, FancyAllocation>,
                     ListConfiguration<Tallox::CursorList, FancyAllocation>,
                     ListConfiguration<Tallox::IndexedList, FancyAllocation>,
                     ListConfiguration<Tallox::List, PoolAllocation>,
                     ListConfiguration<Tallox::CursorList, PoolAllocation>,
                     ListConfiguration<Tallox::IndexedList, PoolAllocation>>;

// The lists with a cursor, with each allocator.
using CursorListConfigurations =
    ::testing::Types<ListConfiguration<Tallox::CursorList, StandardAllocation>,
                     ListConfiguration<Tallox::IndexedList, StandardAllocation>,
                     ListConfiguration<Tallox::CursorList, FancyAllocation>,
                     ListConfiguration<Tallox::IndexedList, FancyAllocation>,
                     ListConfiguration<Tallox::CursorList, PoolAllocation>,
                     ListConfiguration<Tallox::IndexedList, PoolAllocation>>;

// The allocations alone, for tests of one list type.
using Allocations = ::testing::Types<StandardAllocation, FancyAllocation, PoolAllocation>;
struct AllocationNames {
  template <class A>
  static std::string GetName(int) {
    return A::kTitle;
  }
};

// The name generator for typed tests over configurations that name
// themselves.
struct ConfigurationNames {
  template <class C>
  static std::string GetName(int) {
    return C::Name();
  }
};

}  // namespace TalloxTest
