// SPDX-License-Identifier: MIT
#pragma once

// Why a prescription has its colour, in the window's words: the tests of every
// enabled range and the range that decides. Plain text, one line per thought,
// for tooltips and for screen readers alike.

#include <cstdint>
#include <string>

class TCylinderwirkung;
struct TChartSummary;

// A chart square, given as the chart shows it: the cylinder signed with the
// model's notation.
std::string ExplainSquare(const TCylinderwirkung& Model, double Sph, double Cyl);

// The model's test prescription, which is the one the window displays: in
// the model's notation and with two decimals, also off the quarter grid. The
// prescription as typed is mentioned where it reads otherwise.
std::string ExplainTestwert(const TCylinderwirkung& Model, double TypedSph, double TypedCyl);

// What the whole chart shows, line by line: for ranges 1 to Ranges, and any
// other enabled one, the squares it shows and covers, and which higher
// ranges take its covered squares; the white squares; a warning for each
// enabled range that shows nowhere.
std::string ExplainChart(const TChartSummary& Summary, int32_t Ranges);
