// SPDX-License-Identifier: BSL-1.0

// Must not compile: copying a list of items that can only be moved. The
// build of this file is a test that passes when the compiler refuses it
// with the lists' own message. LIST and COPY are set by the test.

#include <memory>
#include <utility>

#include "containers/IndexedList.h"

using Items = Tallox::LIST<std::unique_ptr<int>>;

int main() {
  Items source;
  source.push_back(std::make_unique<int>(1));
  COPY;
  return 0;
}
