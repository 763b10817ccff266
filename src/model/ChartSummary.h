// SPDX-License-Identifier: MIT
#pragma once

// What a definition does over the whole chart: for each range how many
// squares show its colour and how many more it covers but loses to a higher
// range, and how many stay white. Counted from the model's own range tests.

#include "cylinderwirkungTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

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

// Half-open run of rows.
struct TRows {
    int64_t First = 0;
    int64_t End = 0;
    bool Holds(int64_t J) const { return First <= J && J < End; }

    friend bool operator==(const TRows&, const TRows&) = default;
};

// The rows of one column, of cylinder Cyl, that each range covers (range I at
// index I - 1): one run each, found with the range test itself, looked for
// near Near, the runs of a column nearby. A square's deciding range is the
// highest whose run holds its row.
using TColumnRuns = std::array<TRows, kRangeCount>;
TColumnRuns CoveredRuns(const TCylinderwirkung& Model, double Cyl, const TColumnRuns& Near);
// Where a search starts without a column nearby.
TColumnRuns MiddleRuns(const TCylinderwirkung& Model);
// The deciding range of row J and the number of ranges that cover it. Here,
// so that the counts of every key's changed rows inline it.
inline TCoverage CoverageOfRow(const TColumnRuns& Runs, int64_t J) {
    TCoverage Coverage;
    for (int32_t I = 1; I <= int32_t(Runs.size()); ++I)
        if (Runs[size_t(I - 1)].Holds(J)) {
            Coverage.Deciding = I;
            ++Coverage.Covering;
        }
    return Coverage;
}

// The chart the model paints, counted square by square in effect but column
// by column in fact: a few range tests per column and range.
TChartSummary SummarizeChart(const TCylinderwirkung& Model);

// SummarizeChart edit after edit: every column's runs are kept, and the
// next search of each starts where they were. A model equal to the last one
// counts nothing again. Every summary equals SummarizeChart's of the same
// model.
class TChartSummarizer {
public:
    // Kept until the next call.
    const TChartSummary& Summarize(const TCylinderwirkung& Model);
    // Column K's runs, as the last Summarize found them.
    const TColumnRuns& ColumnRuns(int64_t K) const { return FColumnRuns[size_t(K)]; }

private:
    // Every column's runs, found once for all who read them.
    std::vector<TColumnRuns> FColumnRuns;
    // The model they were found from; none before the first summary.
    std::optional<TCylinderwirkung> FModel;
    TChartSummary FSummary;
};
