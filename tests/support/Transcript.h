#pragma once

// Helpers for comparing what the driver's tests write.

#include <cctype>
#include <string>
#include <string_view>

namespace TalloxTest {

// The banner line that opens every test's output.
inline std::string Banner(std::string_view name) {
  return "\n========== " + std::string(name) + " ==========\n";
}

// Replaces the number in each "Time: <digits> ms.\n" of the stress test's
// timing lines by N, since timings vary from run to run. Anything else,
// a negative figure included, stays as it is and so shows in a comparison.
inline std::string MaskTimings(const std::string& text) {
  static const std::string kBefore = "Time: ";
  static const std::string kAfter = " ms.\n";
  std::string masked;
  std::string::size_type from = 0;
  for (;;) {
    const std::string::size_type at = text.find(kBefore, from);
    if (at == std::string::npos) break;
    const std::string::size_type digits = at + kBefore.size();
    std::string::size_type end = digits;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    masked.append(text, from, digits - from);
    if (end > digits && text.compare(end, kAfter.size(), kAfter) == 0) {
      masked += "N";
    } else {
      masked.append(text, digits, end - digits);
    }
    from = end;
  }
  masked.append(text, from);
  return masked;
}

}  // namespace TalloxTest
