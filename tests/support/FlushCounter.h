// SPDX-License-Identifier: BSL-1.0

#pragma once

#include <sstream>

namespace TalloxTest {

// A string buffer that counts how often its stream is flushed.
struct FlushCounter : std::stringbuf {
  int flushes = 0;

  int sync() override {
    ++flushes;
    return std::stringbuf::sync();
  }
};

}  // namespace TalloxTest
