// SPDX-License-Identifier: BSL-1.0

#pragma once

#include <array>

#include "driver/DynamicPerson.h"
#include "driver/Person.h"

// The two rosters hold the same people in the same order. Both are built
// during static initialisation, kPersonRoster first, each from the first row
// to the last, and destroyed in the reverse order at exit.
inline constexpr int kRosterSize = 17;

extern const std::array<Person, kRosterSize> kPersonRoster;
extern const std::array<DynamicPerson, kRosterSize> kDynamicRoster;
