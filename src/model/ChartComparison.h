// SPDX-License-Identifier: MIT
#pragma once

// What a change of a definition does to its chart, against a reference
// definition: the chart covers both definitions' extents, and each of its
// squares has the range that decides it in the reference and in the
// definition now, found as the chart and its summary find it, from the runs
// of rows each range covers. A square stands for the same prescription in
// both, its cylinder signed with the notation of the definition now.

#include "ChartSummary.h"
#include "cylinderwirkungTypes.h"

#include <array>
#include <cstdint>
#include <vector>

// Squares that went from range From to range To; 0 is white, no range.
struct TMove {
    int32_t From = 0;
    int32_t To = 0;
    int64_t Squares = 0;

    friend bool operator==(const TMove&, const TMove&) = default;
};

// Squares moved, by the range they came from and the one they went to, 0
// being white.
using TMoveCounts = std::array<std::array<int64_t, kRangeCount + 1>, kRangeCount + 1>;

class TChartComparison {
public:
    // The reference is copied, and its extents calculated.
    explicit TChartComparison(const TCylinderwirkung& Reference);

    const TCylinderwirkung& Reference() const { return FReference; }

    // Widens Now's extents, as its CalcExtents left them, to cover the
    // reference's too: a square only the reference's chart has still shows.
    void CoverReference(TCylinderwirkung& Now) const;

    // Compares every square of Now's chart, whose extents cover the
    // reference's; Runs has summarized Now. What it finds is kept until the
    // next call, which counts again only the columns whose runs changed.
    void Compare(const TCylinderwirkung& Now, const TChartSummarizer& Runs);
    // The same, with Now's runs found here.
    void Compare(const TCylinderwirkung& Now);

    // The range that decides the square of column K, row J in the reference,
    // 0 for white; K and J within the chart compared last.
    int32_t DecidingBefore(int64_t K, int64_t J) const;
    // Column K's runs in the reference, on the chart compared last.
    const TColumnRuns& RunsBefore(int64_t K) const { return FRunsBefore[size_t(K)]; }

    // Largest first; of equal ones, by From, then by To. None when no square
    // changed.
    const std::vector<TMove>& Moves() const { return FMoves; }
    // The squares whose deciding range changed.
    int64_t Changed() const;

private:
    // Where the reference's runs were found for: the rows, the columns and
    // the sign of the cylinders of the chart compared.
    struct TGrid {
        double MaxSph = 0;
        int64_t Rows = -1;
        int64_t Columns = -1;
        bool PlusCylinder = false;

        friend bool operator==(const TGrid&, const TGrid&) = default;
    };
    // True when the grid changed, and with it every column's runs.
    bool Align(const TCylinderwirkung& Now);

    // The reference as given, its extents calculated.
    TCylinderwirkung FReference;
    // The reference on the grid of the chart compared.
    TCylinderwirkung FAligned;
    TGrid FGrid;
    std::vector<TColumnRuns> FRunsBefore;
    // Each column's runs now as last counted, and the moves of all of them.
    std::vector<TColumnRuns> FRunsNow;
    TMoveCounts FCounts{};
    std::vector<TMove> FMoves;
};
