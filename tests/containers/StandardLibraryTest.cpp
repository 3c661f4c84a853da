// SPDX-License-Identifier: BSL-1.0

// Built into the unit tests of a build against libc++, which must say so: a
// build that fell back to another standard library would pass the other
// tests without proving anything.

#include <gtest/gtest.h>

#include <version>

TEST(StandardLibraryTest, IsLibcxx) {
#if defined(_LIBCPP_VERSION)
  SUCCEED();
#else
  FAIL() << "built against another standard library than libc++";
#endif
}
