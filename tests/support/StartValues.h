// SPDX-License-Identifier: MIT
#pragma once

// The model as the window fills it: from its start texts, and after the
// typing that gives the largest chart the field limits allow.

#include "Definition.h"
#include "cylinderwirkungTypes.h"

#include <array>
#include <cstdint>

// The window's start texts, range I at index I - 1.
inline constexpr std::array<TRange, kWindowRangeCount> kStartRanges{{
    {2, 5, 0, 2, 100, 100, true},
    {0, 2, 0, 2, 100, 100, true},
    {-3, -0.0, 0, 2, 0, 100, true},
}};

// Range I as given, but on or off as Verwenden says.
void SetRange(TCylinderwirkung& Model, int32_t I, TRange Range, bool Verwenden = true);

// In the window's order: the window's ranges from the start texts, plus notation,
// the test prescription 0.00/0.00, the extents.
void SetStartValues(TCylinderwirkung& Model);
// The same with range 1 from sphere -100 with cylinders up to 20 and range 2
// up to sphere 100.
void SetMaxValues(TCylinderwirkung& Model);

// The start texts and those of the largest chart, as a definition file
// holds them.
TDefinition StartDefinition();
TDefinition LargestDefinition();
