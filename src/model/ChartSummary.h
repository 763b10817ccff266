// SPDX-License-Identifier: MIT
#pragma once

// What a definition does over the whole chart: for each range how many
// squares show its colour and how many more it covers but loses to a higher
// range, and how many stay white. Counted from the model's own range tests.

#include "cylinderwirkungTypes.h"

#include <array>
#include <cstdint>

struct TRangeCount {
    bool Verwenden = false;
    int64_t Decides = 0; // squares in the range's colour
    int64_t Covers = 0;  // squares the range covers, Decides among them
    // At index M - 1, the squares it covers that range M decides.
    std::array<int64_t, kRangeCount> LostTo{};

    friend bool operator==(const TRangeCount&, const TRangeCount&) = default;
};

struct TChartSummary {
    std::array<TRangeCount, kRangeCount> Ranges{}; // range I at index I - 1
    int64_t Squares = 0;
    int64_t White = 0;
    int64_t Overlapping = 0; // squares more than one enabled range covers

    friend bool operator==(const TChartSummary&, const TChartSummary&) = default;
};

// The chart the model paints, counted square by square in effect but column
// by column in fact: a few range tests per column and range.
TChartSummary SummarizeChart(const TCylinderwirkung& Model);
