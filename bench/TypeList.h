// SPDX-License-Identifier: BSL-1.0

#pragma once

// A compile-time table of types, and a loop over it: the benchmarks keep their
// operations, item types and containers in such tables, so that every binary
// walks the same entries.

template <class... Types>
struct TypeList {};

// Names one entry of a table inside the loop's body.
template <class T>
struct TypeTag {
  using type = T;
};

// Calls `body(TypeTag<T>{})` for each type T of the table, in order.
template <class... Types, class Body>
void ForEachType(TypeList<Types...> /*table*/, Body&& body) {
  (body(TypeTag<Types>{}), ...);
}
