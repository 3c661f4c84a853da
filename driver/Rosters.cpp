// SPDX-License-Identifier: BSL-1.0

#include "driver/Rosters.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

struct Row {
  const char* lastName;
  const char* firstName;
  float salary;
  std::int32_t years;
};

// The people of both rosters. A constant table, so it is ready before any
// roster is built from it.
constexpr std::array<Row, kRosterSize> kRows = {{
    {"Morlaw", "Ozrel", 80000, 10},
    {"Trefolk", "Drusk", 90000, 12},
    {"Pellum", "Ebbly", 50000, 4},
    {"Kalverton", "Yulk", 50000, 4},
    {"Wendrik", "Okko", 40000, 1},
    {"Skorrow", "Vartel", 80000, 10},
    {"Da.Corvell", "Pelgrov", 90000, 12},
    {"Gusterline", "Nuvette", 120000, 8},
    {"Plim-Arrow", "Wulfo", 250000, 22},
    {"Venkett", "Glimbo", 60000, 5},
    {"Zelnotter", "Gaspo", 60000, 5},
    {"Cobblewit", "Sorvath", 50000, 2},
    {"Yarrowby", "Glimbo", 60000, 3},
    {"Lindqvast", "Quillam", 85000, 3},
    {"Quoam", "Tornip", 95000, 8},
    {"Narvel", "Ubrex", 45000, 1},
    {"Kestrovi", "Hapsel", 15000, 7},
}};

// Builds each record of a roster in place by its constructor, from the first
// row to the last.
template <class Record, std::size_t... Index>
std::array<Record, kRosterSize> MakeRoster(std::index_sequence<Index...> /*rows*/) {
  return {{Record(kRows[Index].lastName, kRows[Index].firstName, kRows[Index].salary,
                  kRows[Index].years)...}};
}

}  // namespace

// Both rosters are defined in this one file, so kPersonRoster is built before
// kDynamicRoster.
const std::array<Person, kRosterSize> kPersonRoster =
    MakeRoster<Person>(std::make_index_sequence<kRosterSize>());
const std::array<DynamicPerson, kRosterSize> kDynamicRoster =
    MakeRoster<DynamicPerson>(std::make_index_sequence<kRosterSize>());
