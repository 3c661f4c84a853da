#include "driver/Rosters.h"

// Both tables are defined in this one file, so kPersonRoster is built before
// kDynamicRoster.

const std::array<Person, kRosterSize> kPersonRoster = {{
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

const std::array<DynamicPerson, kRosterSize> kDynamicRoster = {{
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
