// SPDX-License-Identifier: MIT
#include "ChartSummary.h"

#include "cylinderwirkungTypes.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

namespace {

// The first row in [Low, High) where Holds becomes true, High when it never
// does; Holds must be false on a prefix of the rows and true on the rest.
// Searched outwards from Guess, where the change was in the column before:
// from one column to the next it moves by a row or so.
template <typename PredFn>
int64_t FirstRowWhere(int64_t Low, int64_t High, int64_t Guess, PredFn Holds) {
    const auto At = [&](int64_t J) { return J >= High || Holds(J); };
    Guess = std::clamp(Guess, Low, High);
    int64_t From = Low; // the change lies in [From, To]
    int64_t To = High;
    if (At(Guess)) {
        To = Guess;
        for (int64_t Step = 1; Guess - Step >= Low; Step *= 2) {
            if (!At(Guess - Step)) {
                From = Guess - Step + 1;
                break;
            }
            To = Guess - Step;
        }
    } else {
        From = Guess + 1;
        for (int64_t Step = 1; Guess + Step < High; Step *= 2) {
            if (At(Guess + Step)) {
                To = Guess + Step;
                break;
            }
            From = Guess + Step + 1;
        }
    }
    while (From < To) {
        const int64_t Mid = From + (To - From) / 2;
        if (At(Mid))
            To = Mid;
        else
            From = Mid + 1;
    }
    return From;
}

// The rows of one column that range I covers. They are one run: along a
// column the cylinder, and with it the cylinder tests and the transposition,
// stay the same, while the sphere falls from row to row (never rises, as
// every rounding step keeps the order, and stays put when it is NaN or
// infinite). So does the effective sphere, the sphere plus a fixed part of
// the cylinder, however large or negative the percentage: the lower sphere
// test holds on the upper rows down to some row, the upper sphere test from
// some row on. Both ends are found with the range test itself, near Near,
// the run of the column before.
TRows CoveredRows(const TCylinderwirkung& M, int32_t I, double Cyl, int64_t Rows,
                  const TRows& Near) {
    if (Rows == 0)
        return {};
    const TRangeTests Top = M.ClassifyRange(I, M.GetRowSph(0), Cyl);
    if (!Top.Verwenden || !Top.CylVonMet || !Top.CylBisMet)
        return {};
    const auto Test = [&](int64_t J) { return M.ClassifyRange(I, M.GetRowSph(J), Cyl); };
    const int64_t End =
        FirstRowWhere(0, Rows, Near.End, [&](int64_t J) { return !Test(J).SphVonMet; });
    const int64_t First =
        FirstRowWhere(0, End, Near.First, [&](int64_t J) { return Test(J).SphBisMet; });
    return {First, End};
}

} // namespace

TRows CoveredRows(const TCylinderwirkung& M, int32_t I, double Cyl, const TRows& Near) {
    return CoveredRows(M, I, Cyl, M.GetRowCount(), Near);
}

TColumnRuns CoveredRuns(const TCylinderwirkung& M, double Cyl, const TColumnRuns& Near) {
    TColumnRuns Runs;
    const int64_t Rows = M.GetRowCount();
    for (int32_t I = 1; I <= int32_t(Runs.size()); ++I)
        Runs[size_t(I - 1)] = CoveredRows(M, I, Cyl, Rows, Near[size_t(I - 1)]);
    return Runs;
}

TColumnRuns MiddleRuns(const TCylinderwirkung& M) {
    TColumnRuns Runs;
    Runs.fill(TRows{M.GetRowCount() / 2, M.GetRowCount() / 2});
    return Runs;
}

TCoverage CoverageOfRow(const TColumnRuns& Runs, int64_t J) {
    TCoverage Coverage;
    for (int32_t I = 1; I <= int32_t(Runs.size()); ++I)
        if (Runs[size_t(I - 1)].Holds(J)) {
            Coverage.Deciding = I;
            ++Coverage.Covering;
        }
    return Coverage;
}

namespace {

constexpr int32_t kRanges = kRangeCount;
static_assert(std::tuple_size_v<TColumnRuns> == size_t(kRanges));

// Adds one column's squares to S; Covered holds each range's run of rows.
void CountColumn(const TColumnRuns& Covered, int64_t Rows, TChartSummary& S) {
    // Between two cuts every row is covered by the same ranges.
    std::array<int64_t, 2 * kRanges + 2> Cuts{0, Rows};
    size_t CutCount = 2;
    for (const TRows& Run : Covered)
        if (Run.End > Run.First) {
            Cuts[CutCount++] = Run.First;
            Cuts[CutCount++] = Run.End;
        }
    if (CutCount == 2) {
        S.White += Rows;
        return;
    }
    std::sort(Cuts.begin(), Cuts.begin() + std::ptrdiff_t(CutCount));
    for (size_t C = 0; C + 1 < CutCount; ++C) {
        const int64_t From = Cuts[C];
        const int64_t Count = Cuts[C + 1] - From;
        if (Count == 0)
            continue;
        const TCoverage Coverage = CoverageOfRow(Covered, From);
        const int32_t Deciding = Coverage.Deciding;
        if (Deciding == 0) {
            S.White += Count;
            continue;
        }
        S.Overlapping += Coverage.Covering > 1 ? Count : 0;
        S.Ranges[size_t(Deciding - 1)].Decides += Count;
        for (int32_t I = 1; I <= Deciding; ++I) {
            TRangeCount& R = S.Ranges[size_t(I - 1)];
            if (!Covered[size_t(I - 1)].Holds(From))
                continue;
            R.Covers += Count;
            if (I < Deciding)
                R.LostTo[size_t(Deciding - 1)] += Count;
        }
    }
}

bool SameBits(double A, double B) {
    return std::bit_cast<uint64_t>(A) == std::bit_cast<uint64_t>(B);
}

} // namespace

TChartSummary SummarizeChart(const TCylinderwirkung& M) {
    return TChartSummarizer().Summarize(M);
}

bool TChartSummarizer::TFoundFrom::Same(const TFoundFrom& O) const {
    const TRange& A = Range;
    const TRange& B = O.Range;
    return SameBits(A.SphVon, B.SphVon) && SameBits(A.SphBis, B.SphBis) &&
           SameBits(A.CylVon, B.CylVon) && SameBits(A.CylBis, B.CylBis) &&
           A.CylWirkVon == B.CylWirkVon && A.CylWirkBis == B.CylWirkBis &&
           A.Verwenden == B.Verwenden && SameBits(MaxSph, O.MaxSph) && Rows == O.Rows &&
           Columns == O.Columns && PlusCylinder == O.PlusCylinder;
}

const std::vector<TRows>& TChartSummarizer::RunsOf(const TCylinderwirkung& M, int32_t I) {
    TRangeRuns& Kept = FRanges[size_t(I - 1)];
    const TFoundFrom From{M.GetRange(I), M.GetMaxSph(), M.GetRowCount(), M.GetColumnCount(),
                          M.GetPlusCylinder()};
    if (Kept.Found && Kept.From.Same(From))
        return Kept.Columns;
    Kept.Found = true;
    Kept.From = From;
    Kept.Columns.assign(size_t(From.Columns), TRows{});
    if (!From.Range.Verwenden)
        return Kept.Columns; // covers nothing
    // The last run found, where the next column's is looked for.
    TRows Near{From.Rows / 2, From.Rows / 2};
    for (int64_t K = 0; K < From.Columns; ++K) {
        const TRows Run = CoveredRows(M, I, M.GetColumnCyl(K), From.Rows, Near);
        Kept.Columns[size_t(K)] = Run;
        if (Run.End > Run.First)
            Near = Run;
    }
    return Kept.Columns;
}

TChartSummary TChartSummarizer::Summarize(const TCylinderwirkung& M) {
    TChartSummary S;
    std::array<const std::vector<TRows>*, kRanges> Runs{};
    for (int32_t I = 1; I <= kRanges; ++I) {
        S.Ranges[size_t(I - 1)].Verwenden = M.GetVerwenden(I);
        Runs[size_t(I - 1)] = &RunsOf(M, I);
    }
    const int64_t Columns = M.GetColumnCount();
    const int64_t Rows = M.GetRowCount();
    S.Squares = Columns * Rows;
    for (int64_t K = 0; K < Columns; ++K) {
        TColumnRuns Covered;
        for (size_t I = 0; I < Covered.size(); ++I)
            Covered[I] = (*Runs[I])[size_t(K)];
        CountColumn(Covered, Rows, S);
    }
    return S;
}
