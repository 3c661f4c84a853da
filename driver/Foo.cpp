// SPDX-License-Identifier: BSL-1.0

#include "driver/Foo.h"

// Each record written also flushes the stream, because std::endl does.
std::ostream& operator<<(std::ostream& out, const Foo& foo) {
  return out << "a=" << foo.GetA() << ", b=" << foo.GetB() << std::endl;
}
