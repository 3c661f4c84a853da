#pragma once

#include <cstdint>

// Real time elapsed since the program started, in whole milliseconds, read
// from a monotonic clock (not processor time).
std::int64_t ElapsedMilliseconds();
