// SPDX-License-Identifier: BSL-1.0

#pragma once

#include <cstdint>

// Real time elapsed since the program started, in whole milliseconds, read
// from a monotonic clock (not processor time).
std::int64_t ElapsedMilliseconds();

// A source of the time in whole milliseconds, such as ElapsedMilliseconds.
using Clock = std::int64_t (*)();
