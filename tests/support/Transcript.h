// SPDX-License-Identifier: BSL-1.0

#pragma once

// Helpers for comparing what the driver's tests write.

#include <string>
#include <string_view>

namespace TalloxTest {

// The banner line that opens every test's output.
inline std::string Banner(std::string_view name) {
  return "\n========== " + std::string(name) + " ==========\n";
}

}  // namespace TalloxTest
