// SPDX-License-Identifier: BSL-1.0

#pragma once

// Checked preconditions.
//
// Defining TALLOX_HARDENED as 1 before the first include of a list header
// turns on every check of a precondition that costs constant time, in any
// build type: front() and back() of an empty list, Get() with no successful
// Next() since the last Reset(), dereferencing or incrementing end(), end()
// as the position of insert_after, emplace_after, erase_after or
// splice_after, and erase_after or splice_after with nothing after the
// given position. Debug builds (no NDEBUG) check the same. With the checks
// off they compile to nothing.
//
// A failed check calls the precondition handler with what was violated and
// where. The default handler writes that to standard error and aborts; a
// program may install its own with SetPreconditionHandler. A handler must
// not return: if it does, the program aborts.
//
// Every program that includes the lists must be built with the same
// setting, or the lists' inline functions differ between its parts.

#include <atomic>
#include <cstdio>
#include <cstdlib>

#if !defined(TALLOX_HARDENED)
#define TALLOX_HARDENED 0
#endif
#if TALLOX_HARDENED || !defined(NDEBUG)
#define TALLOX_CHECKS_PRECONDITIONS 1
#else
#define TALLOX_CHECKS_PRECONDITIONS 0
#endif

namespace Tallox {

// What a failed check reports: the condition that was false, the broken
// precondition in words, and the place of the check.
struct PreconditionFailure {
  const char* condition;
  const char* message;
  const char* file;
  int line;
};

using PreconditionHandler = void (*)(const PreconditionFailure& failure);

namespace detail {

inline void WriteAndAbort(const PreconditionFailure& failure) noexcept {
  std::fprintf(stderr, "%s:%d: Tallox precondition failed: %s (%s)\n", failure.file, failure.line,
               failure.message, failure.condition);
  std::abort();
}

inline std::atomic<PreconditionHandler>& CurrentPreconditionHandler() noexcept {
  static std::atomic<PreconditionHandler> handler{&WriteAndAbort};
  return handler;
}

// Out of line and cold, so that a check costs its test and branch alone.
[[noreturn]] [[gnu::cold]] [[gnu::noinline]] inline void FailPrecondition(const char* condition,
                                                                          const char* message,
                                                                          const char* file,
                                                                          int line) noexcept {
  CurrentPreconditionHandler().load()(PreconditionFailure{condition, message, file, line});
  std::abort();
}

}  // namespace detail

// Installs `handler` (null: the default one) and returns the one it replaces.
// Safe to call from any thread.
inline PreconditionHandler SetPreconditionHandler(PreconditionHandler handler) noexcept {
  return detail::CurrentPreconditionHandler().exchange(handler != nullptr ? handler
                                                                          : &detail::WriteAndAbort);
}

}  // namespace Tallox

// Checks a precondition in every build: for mistakes whose result would be
// memory freed into the wrong allocator.
#define TALLOX_REQUIRE(condition, message)                                         \
  do {                                                                             \
    if (__builtin_expect(!(condition), 0)) {                                       \
      ::Tallox::detail::FailPrecondition(#condition, message, __FILE__, __LINE__); \
    }                                                                              \
  } while (false)

// Checks a precondition where the checks are on; nothing otherwise.
#if TALLOX_CHECKS_PRECONDITIONS
#define TALLOX_PRECONDITION(condition, message) TALLOX_REQUIRE(condition, message)
#else
#define TALLOX_PRECONDITION(condition, message) \
  do {                                          \
  } while (false)
#endif
