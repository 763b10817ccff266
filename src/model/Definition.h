// SPDX-License-Identifier: MIT
#pragma once

// What a user defines in the window, as its inputs show it: the notation,
// the test value's two texts, and each window range's check box and six
// field texts exactly as they stand. A definition file holds one of these.

#include "cylinderwirkungTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// A range's fields, one for each of TRange's values but Verwenden, in that order.
inline constexpr size_t kRangeFieldCount = 6;

// What the file and the messages call a field, and how many decimals the
// field shows; the window gives its fields these decimals.
struct TFieldKind {
    const char* Key;  // its name in the file
    const char* Name; // its German name after the range's
    int32_t Decimals;
};

inline constexpr std::array<TFieldKind, kRangeFieldCount> kRangeFields{{
    {"sphVon", "Sphäre von", 2},
    {"sphBis", "Sphäre bis", 2},
    {"zylVon", "Zylinder von", 2},
    {"zylBis", "Zylinder bis", 2},
    {"zylWirkVon", "Zylinderwirkung von", 0},
    {"zylWirkBis", "Zylinderwirkung bis", 0},
}};
inline constexpr TFieldKind kTestSphField{"sph", "Testwert, Sphäre", 2};
inline constexpr TFieldKind kTestCylField{"zyl", "Testwert, Zylinder", 2};

// Texts are UTF-8.
struct TRangeTexts {
    bool Verwenden = false;
    std::array<std::string, kRangeFieldCount> Fields; // in kRangeFields' order

    friend bool operator==(const TRangeTexts&, const TRangeTexts&) = default;
};

struct TDefinition {
    bool PlusCylinder = true;
    std::string TestSph;
    std::string TestCyl;
    std::array<TRangeTexts, kWindowRangeCount> Ranges{}; // range I at index I - 1

    friend bool operator==(const TDefinition&, const TDefinition&) = default;
};
