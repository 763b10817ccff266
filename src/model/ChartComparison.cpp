// SPDX-License-Identifier: MIT
#include "ChartComparison.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace {

using TMoveCounts = std::array<std::array<int64_t, kRangeCount + 1>, kRangeCount + 1>;

// Adds Counts times Sign to Total.
void AddCounts(const TMoveCounts& Counts, int64_t Sign, TMoveCounts& Total) {
    for (size_t From = 0; From < Counts.size(); ++From)
        for (size_t To = 0; To < Counts[From].size(); ++To)
            Total[From][To] += Sign * Counts[From][To];
}

// Adds the moves of one column. Between two ends of runs, of either
// definition, every row is covered alike in each: the ends are swept in row
// order with the ranges covering in each, and the highest decides, as in
// CoverageOfRow. Twenty ends at most: an insertion sort, as the summary's.
void CountColumn(const TColumnRuns& Before, const TColumnRuns& Now, int64_t Rows,
                 TMoveCounts& Counts) {
    struct TEnd {
        int64_t Row;
        uint32_t Before; // the range's bit in the reference
        uint32_t Now;    // and now
    };
    std::array<TEnd, 4 * kRangeCount> Ends; // the first EndCount
    size_t EndCount = 0;
    const auto Add = [&](const TRows& Run, uint32_t BeforeBit, uint32_t NowBit) {
        if (Run.End <= Run.First)
            return;
        Ends[EndCount++] = {std::clamp<int64_t>(Run.First, 0, Rows), BeforeBit, NowBit};
        Ends[EndCount++] = {std::clamp<int64_t>(Run.End, 0, Rows), BeforeBit, NowBit};
    };
    for (size_t I = 0; I < Before.size(); ++I) {
        Add(Before[I], 1u << I, 0);
        Add(Now[I], 0, 1u << I);
    }
    for (size_t I = 1; I < EndCount; ++I)
        for (size_t J = I; J > 0 && Ends[J - 1].Row > Ends[J].Row; --J)
            std::swap(Ends[J - 1], Ends[J]);
    uint32_t CoveringBefore = 0;
    uint32_t CoveringNow = 0;
    int64_t Row = 0; // rows before it are counted
    for (size_t E = 0; E < EndCount; ++E) {
        if (Ends[E].Row > Row) {
            const auto From = size_t(std::bit_width(CoveringBefore));
            const auto To = size_t(std::bit_width(CoveringNow));
            if (From != To)
                Counts[From][To] += Ends[E].Row - Row;
            Row = Ends[E].Row;
        }
        CoveringBefore ^= Ends[E].Before;
        CoveringNow ^= Ends[E].Now;
    }
}

std::vector<TMove> SortedMoves(const TMoveCounts& Counts) {
    std::vector<TMove> Moves;
    for (int32_t From = 0; From <= kRangeCount; ++From)
        for (int32_t To = 0; To <= kRangeCount; ++To)
            if (const int64_t Squares = Counts[size_t(From)][size_t(To)]; Squares > 0)
                Moves.push_back({From, To, Squares});
    // Stable: equal counts keep their order by From and To.
    std::ranges::stable_sort(Moves, std::greater{}, &TMove::Squares);
    return Moves;
}

} // namespace

TChartComparison::TChartComparison(const TCylinderwirkung& Reference)
    : FReference(Reference), FAligned(Reference) {
    FReference.CalcExtents();
}

void TChartComparison::CoverReference(TCylinderwirkung& Now) const {
    Now.SetMinSph(std::min(Now.GetMinSph(), FReference.GetMinSph()));
    Now.SetMaxSph(std::max(Now.GetMaxSph(), FReference.GetMaxSph()));
    Now.SetMaxCyl(std::max(Now.GetMaxCyl(), FReference.GetMaxCyl()));
}

// The reference's ranges are tested at the squares of Now's chart: its
// extents and notation become Now's. The notation re-signs the cylinder
// limits only, which the tests take by their magnitudes.
bool TChartComparison::Align(const TCylinderwirkung& Now) {
    const TGrid Grid{Now.GetMaxSph(), Now.GetRowCount(), Now.GetColumnCount(),
                     Now.GetPlusCylinder()};
    if (Grid == FGrid)
        return false;
    FGrid = Grid;
    FAligned.SetPlusCylinder(Now.GetPlusCylinder());
    FAligned.SetMinSph(Now.GetMinSph());
    FAligned.SetMaxSph(Now.GetMaxSph());
    FAligned.SetMaxCyl(Now.GetMaxCyl());
    TChartSummarizer Runs;
    Runs.Summarize(FAligned);
    FRunsBefore.resize(size_t(Grid.Columns));
    for (int64_t K = 0; K < Grid.Columns; ++K)
        FRunsBefore[size_t(K)] = Runs.ColumnRuns(K);
    return true;
}

void TChartComparison::Recount(int64_t K, const TColumnRuns& Now) {
    TMoveCounts& Column = FColumnCounts[size_t(K)];
    AddCounts(Column, -1, FCounts);
    Column = {};
    CountColumn(FRunsBefore[size_t(K)], Now, FGrid.Rows, Column);
    AddCounts(Column, 1, FCounts);
    FRunsNow[size_t(K)] = Now;
}

// A key moves the runs of a few columns: the others keep their counts.
void TChartComparison::Compare(const TCylinderwirkung& Now, const TChartSummarizer& Runs) {
    const bool All = Align(Now);
    if (All) {
        FRunsNow.assign(size_t(FGrid.Columns), TColumnRuns{});
        FColumnCounts.assign(size_t(FGrid.Columns), TMoveCounts{});
        FCounts = {};
    }
    for (int64_t K = 0; K < FGrid.Columns; ++K)
        if (const TColumnRuns& Column = Runs.ColumnRuns(K); All || Column != FRunsNow[size_t(K)])
            Recount(K, Column);
    FMoves = SortedMoves(FCounts);
}

void TChartComparison::Compare(const TCylinderwirkung& Now) {
    TChartSummarizer Runs;
    Runs.Summarize(Now);
    Compare(Now, Runs);
}

int32_t TChartComparison::DecidingBefore(int64_t K, int64_t J) const {
    return CoverageOfRow(FRunsBefore[size_t(K)], J).Deciding;
}

int64_t TChartComparison::Changed() const {
    int64_t Squares = 0;
    for (const TMove& Move : FMoves)
        Squares += Move.Squares;
    return Squares;
}
