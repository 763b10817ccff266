// SPDX-License-Identifier: MIT
#pragma once

// Why a prescription has its colour, in the window's words: the tests of every
// enabled range and the range that decides. Plain text, one line per thought,
// for tooltips and for screen readers alike.

#include <string>

class TCylinderwirkung;

// A chart square, given as the chart shows it: the cylinder signed with the
// model's notation.
std::string ExplainSquare(const TCylinderwirkung& Model, double Sph, double Cyl);

// The test prescription as typed, also off the quarter grid.
std::string ExplainTestwert(const TCylinderwirkung& Model, double Sph, double Cyl);
