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

// Adds Sign times the moves of one column. Between two ends of runs, of
// either definition, every row is covered alike in each: the ends are swept
// in row order with the ranges covering in each, and the highest decides, as
// in CoverageOfRow. Twenty ends at most: an insertion sort, as the summary's.
void CountColumn(const TColumnRuns& Before, const TColumnRuns& Now, int64_t Rows, int64_t Sign,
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
                Counts[From][To] += Sign * (Ends[E].Row - Row);
            Row = Ends[E].Row;
        }
        CoveringBefore ^= Ends[E].Before;
        CoveringNow ^= Ends[E].Now;
    }
}

// Up to this many rows whose coverage may have changed are looked at one by
// one; a column with more is swept again, before and after.
constexpr int64_t kRowsOneByOne = 8;

// Adjusts Counts for a column whose runs went from Was to Now. Only rows
// that one run of the two holds and the other not can be decided otherwise:
// they lie between the run's old and new ends, whether either is empty or
// they lie apart. A key moves one end by a row or two: those rows alone.
void CountChange(const TColumnRuns& Before, const TColumnRuns& Was, const TColumnRuns& Now,
                 int64_t Rows, TMoveCounts& Counts) {
    std::array<TRows, 2 * kRangeCount> Spans; // the first SpanCount
    size_t SpanCount = 0;
    int64_t Suspects = 0;
    const auto Suspect = [&](int64_t A, int64_t B) {
        const TRows Span{std::clamp<int64_t>(std::min(A, B), 0, Rows),
                         std::clamp<int64_t>(std::max(A, B), 0, Rows)};
        if (Span.End > Span.First) {
            Spans[SpanCount++] = Span;
            Suspects += Span.End - Span.First;
        }
    };
    for (size_t R = 0; R < Now.size(); ++R)
        if (Now[R] != Was[R]) {
            Suspect(Now[R].First, Was[R].First);
            Suspect(Now[R].End, Was[R].End);
        }
    if (Suspects > kRowsOneByOne) {
        CountColumn(Before, Was, Rows, -1, Counts);
        CountColumn(Before, Now, Rows, 1, Counts);
        return;
    }
    // Ten spans at most, mostly one or two.
    for (size_t I = 1; I < SpanCount; ++I)
        for (size_t S = I; S > 0 && Spans[S - 1].First > Spans[S].First; --S)
            std::swap(Spans[S - 1], Spans[S]);
    int64_t Next = 0; // rows before it are counted
    for (size_t S = 0; S < SpanCount; ++S)
        for (int64_t J = std::max(Spans[S].First, Next); J < Spans[S].End; ++J) {
            Next = J + 1;
            const auto Old = size_t(CoverageOfRow(Was, J).Deciding);
            const auto New = size_t(CoverageOfRow(Now, J).Deciding);
            if (Old == New)
                continue;
            const auto From = size_t(CoverageOfRow(Before, J).Deciding);
            if (From != Old)
                --Counts[From][Old];
            if (From != New)
                ++Counts[From][New];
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

// A key moves a limit by a quarter: the runs of a few columns, or one end of
// every column's run, by a row or two. The totals change by what those rows
// do; the other columns keep their counts.
void TChartComparison::Compare(const TCylinderwirkung& Now, const TChartSummarizer& Runs) {
    if (Align(Now)) {
        FCounts = {};
        FRunsNow.resize(size_t(FGrid.Columns));
        for (int64_t K = 0; K < FGrid.Columns; ++K) {
            FRunsNow[size_t(K)] = Runs.ColumnRuns(K);
            CountColumn(FRunsBefore[size_t(K)], FRunsNow[size_t(K)], FGrid.Rows, 1, FCounts);
        }
    } else {
        for (int64_t K = 0; K < FGrid.Columns; ++K)
            if (const TColumnRuns& Column = Runs.ColumnRuns(K); Column != FRunsNow[size_t(K)]) {
                CountChange(FRunsBefore[size_t(K)], FRunsNow[size_t(K)], Column, FGrid.Rows,
                            FCounts);
                FRunsNow[size_t(K)] = Column;
            }
    }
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
