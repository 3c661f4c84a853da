// SPDX-License-Identifier: BSL-1.0

// These tests are the libc++ build's, and it must say so: a build that fell
// back to another standard library would pass them without proving anything.

#include <gtest/gtest.h>

#include <version>

TEST(StandardLibraryTest, IsLibcxx) {
#if defined(_LIBCPP_VERSION)
  SUCCEED();
#else
  FAIL() << "built against another standard library than libc++";
#endif
}
