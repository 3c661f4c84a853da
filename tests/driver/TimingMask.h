// SPDX-License-Identifier: BSL-1.0

#pragma once

// MaskTimings applies the transcript's timing mask, the sed script that
// TALLOX_TIMING_MASK names (tests/driver/mask_timings.sed), to a text, by
// running sed over it. The transcript check and the program scripts apply
// the same script, so the rule is written once.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace TalloxTest {

// The text with each line's timing figure masked. Throws std::runtime_error
// when sed cannot be run or fails.
inline std::string MaskTimings(const std::string& text) {
  const char* const directory = std::getenv("TMPDIR");
  std::string path = std::string(directory != nullptr ? directory : "/tmp") + "/mask_XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) throw std::runtime_error("MaskTimings: no temporary file");
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  std::string masked;
  int status = -1;
  if (written) {
    const std::string command = "sed -E -f '" TALLOX_TIMING_MASK "' '" + path + "'";
    if (FILE* sed = popen(command.c_str(), "r")) {
      char chunk[4096];
      for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, sed)) > 0;) {
        masked.append(chunk, got);
      }
      status = pclose(sed);
    }
  }
  unlink(path.c_str());
  if (status != 0) throw std::runtime_error("MaskTimings: sed failed on " TALLOX_TIMING_MASK);
  return masked;
}

}  // namespace TalloxTest
