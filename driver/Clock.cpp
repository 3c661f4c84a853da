// SPDX-License-Identifier: BSL-1.0

#include "driver/Clock.h"

#include <chrono>

namespace {

using SteadyClock = std::chrono::steady_clock;

// Taken during static initialisation, before the entry point runs.
const SteadyClock::time_point kProgramStart = SteadyClock::now();

}  // namespace

std::int64_t ElapsedMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - kProgramStart)
      .count();
}
