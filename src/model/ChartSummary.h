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
};

// The rows of one column, of cylinder Cyl, that each range covers (range I at
// index I - 1): one run each, found with the range test itself, looked for
// near Near, the runs of a column nearby. A square's deciding range is the
// highest whose run holds its row.
using TColumnRuns = std::array<TRows, kRangeCount>;
TColumnRuns CoveredRuns(const TCylinderwirkung& Model, double Cyl, const TColumnRuns& Near);
// Where a search starts without a column nearby.
TColumnRuns MiddleRuns(const TCylinderwirkung& Model);
// The deciding range of row J and the number of ranges that cover it.
TCoverage CoverageOfRow(const TColumnRuns& Runs, int64_t J);

// The chart the model paints, counted square by square in effect but column
// by column in fact: a few range tests per column and range.
TChartSummary SummarizeChart(const TCylinderwirkung& Model);

// SummarizeChart edit after edit: each range's runs are kept with what they
// were found from, so that an edit of one range searches that range's runs
// only, and an edit of nothing they depend on counts nothing again. Every
// summary equals SummarizeChart's of the same model.
class TChartSummarizer {
public:
    // Kept until the next call.
    const TChartSummary& Summarize(const TCylinderwirkung& Model);
    // Column K's runs, as the last Summarize found them.
    const TColumnRuns& ColumnRuns(int64_t K) const { return FColumnRuns[size_t(K)]; }

private:
    // What a part of one range's runs was found from: the range's limits,
    // and where the chart's rows and columns lie. Doubles count by their
    // bits; what a part does not depend on stays 0.
    struct TFoundFrom {
        uint64_t Limit = 0; // a sphere test's
        int32_t Percent = 0;
        uint64_t CylVon = 0;
        uint64_t CylBis = 0;
        bool Verwenden = false;
        uint64_t MaxSph = 0;
        int64_t Rows = 0;
        int64_t Columns = 0;
        bool PlusCylinder = false;

        friend bool operator==(const TFoundFrom&, const TFoundFrom&) = default;
    };
    // One number per column, and what they were found from.
    struct TKept {
        std::optional<TFoundFrom> From;
        std::vector<int64_t> Columns;
    };
    // For each column: whether the range's cylinder tests pass (1) or not (0);
    // where they do, the row where its lower sphere test stops holding and
    // the row where its upper one starts to. An edit of one limit finds
    // only what depends on it again.
    struct TRangeParts {
        TKept Cylinders;
        TKept LowerEnds;
        TKept UpperStarts;
    };

    // Finds Kept anew, column by column, unless it was found from From;
    // true when it did.
    // Find(K, Guess) gives column K's number, or none where there is none,
    // looked for near Guess: the number found for it before, moved as far as
    // the column before moved, or where there is none, that of the column
    // before.
    template <typename FindFn>
    static bool Refresh(TKept& Kept, const TFoundFrom& From, int64_t Columns, int64_t Guess,
                        FindFn Find);
    // Brings range I's parts up to date; true when any was found anew.
    bool Update(const TCylinderwirkung& Model, int32_t I);
    // Column K's runs from the parts as they are, into Covered: written in
    // place, as a copy of them returned stalls on reading it back.
    void FindRuns(int64_t K, TColumnRuns& Covered) const;

    std::array<TRangeParts, kRangeCount> FRanges;
    // Every column's runs, made from the parts once for all who read them.
    std::vector<TColumnRuns> FColumnRuns;
    // Counted from the parts as they are; none before the first summary.
    std::optional<TChartSummary> FSummary;
};
