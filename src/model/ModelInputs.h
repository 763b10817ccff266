// SPDX-License-Identifier: MIT
#pragma once

// How the window's inputs, read as numbers, enter the model: the one path
// from what a user typed, in the window or in a file, to what the chart
// shows.

#include "cylinderwirkungTypes.h"

#include <array>
#include <string>

// The test prescription as the window shows it under the fields: in the
// chosen notation, with two decimals.
struct TTestwertTexts {
    std::string Sph;
    std::string Cyl;
};

TTestwertTexts TestwertTexts(double Sph, double Cyl, bool PlusCylinder);

// The window's ranges, the notation and the shown test value into the model,
// in the order the window runs them, then the extents.
void TakeInputs(TCylinderwirkung& Model, const std::array<TRange, kWindowRangeCount>& Ranges,
                bool PlusCylinder, const TTestwertTexts& Testwert);
