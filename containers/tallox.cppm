// SPDX-License-Identifier: BSL-1.0

// The library as a C++20 module: `import tallox;` gives the public interface
// of the headers, which stay the one source of the code: this unit includes
// them in its global module fragment and exports their names. What stands
// behind the lists (Tallox::detail, ListAlgorithms, NodePool,
// PoolBlockCache) is reachable through their types but not exported.
//
// Macros do not cross a module boundary: TALLOX_HARDENED and NDEBUG take
// effect where this unit is compiled, not where it is imported, and
// TALLOX_RANGE_MEMBERS and the other macros of Config.h are not seen by an
// importer. The GDB entry of GdbAutoLoad.h is top-level asm, which Clang 19
// emits from no module unit: a program that imports the module has no
// .debug_gdb_scripts entry, and loads the printers with tallox-gdb.py.

module;

#include "Config.h"
#include "CursorList.h"
#include "FromRange.h"
#include "IndexedList.h"
#include "List.h"
#include "PoolAllocator.h"
#include "Preconditions.h"
#include "SubscriptError.h"

export module tallox;

export namespace Tallox {

// The lists, and their links and nodes (head() returns the sentinel link).
using Tallox::BasicListLink;
using Tallox::BasicListNode;
using Tallox::CursorList;
using Tallox::IndexedList;
using Tallox::List;
using Tallox::ListLink;
using Tallox::ListNode;

// The non-member functions, found by argument-dependent lookup only where
// they are exported.
using Tallox::erase;
using Tallox::erase_if;
using Tallox::swap;
using Tallox::operator==;
#if TALLOX_THREE_WAY_COMPARISON
using Tallox::operator<=>;
#else
using Tallox::operator!=;
using Tallox::operator<;
using Tallox::operator>;
using Tallox::operator<=;
using Tallox::operator>=;
#endif

using Tallox::from_range;
using Tallox::from_range_t;
using Tallox::SubscriptError;

// The checked preconditions.
using Tallox::PreconditionFailure;
using Tallox::PreconditionHandler;
using Tallox::SetPreconditionHandler;

// The node pool and the pooled lists.
using Tallox::PoolAllocator;
namespace pool {
using Tallox::pool::CachedBytes;
using Tallox::pool::CursorList;
using Tallox::pool::IndexedList;
using Tallox::pool::List;
using Tallox::pool::ReleaseCachedBlocks;
}  // namespace pool

}  // namespace Tallox
