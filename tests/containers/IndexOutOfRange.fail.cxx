// SPDX-License-Identifier: BSL-1.0

// Built with -DINDEX=n: a position out of range in a constant expression
// throws SubscriptError, which makes the expression not constant, so the
// static_assert does not compile. In range, it compiles.

#include "containers/IndexedList.h"

constexpr int At(int i) {
  const Tallox::IndexedList<int> list{10, 11, 12};
  return list[i];
}

static_assert(At(INDEX) >= 10);
