// SPDX-License-Identifier: MIT
#include "ChartSummary.h"

#include "cylinderwirkungTypes.h"

#include <algorithm>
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

TChartSummary SummarizeChart(const TCylinderwirkung& M) {
    TChartSummary S;
    constexpr int32_t kRanges = int32_t(std::tuple_size_v<decltype(S.Ranges)>);
    for (int32_t I = 1; I <= kRanges; ++I)
        S.Ranges[size_t(I - 1)].Verwenden = M.GetVerwenden(I);
    const int64_t Columns = M.GetColumnCount();
    const int64_t Rows = M.GetRowCount();
    S.Squares = Columns * Rows;

    std::array<TRows, kRanges> Covered;
    // Each range's last run found, where the next column's is looked for.
    std::array<TRows, kRanges> Near;
    Near.fill(TRows{Rows / 2, Rows / 2});
    std::vector<int64_t> Cuts;
    for (int64_t K = 0; K < Columns; ++K) {
        const double Cyl = M.GetColumnCyl(K);
        Cuts.assign({0, Rows});
        for (int32_t I = 1; I <= kRanges; ++I) {
            TRows& Run = Covered[size_t(I - 1)];
            Run = CoveredRows(M, I, Cyl, Rows, Near[size_t(I - 1)]);
            if (Run.End > Run.First)
                Near[size_t(I - 1)] = Run;
            Cuts.push_back(Run.First);
            Cuts.push_back(Run.End);
        }
        std::ranges::sort(Cuts);
        // Between two cuts every row is covered by the same ranges.
        for (size_t C = 0; C + 1 < Cuts.size(); ++C) {
            const int64_t From = Cuts[C];
            const int64_t Count = Cuts[C + 1] - From;
            if (Count == 0)
                continue;
            int32_t Deciding = 0;
            int32_t Covering = 0;
            for (int32_t I = 1; I <= kRanges; ++I)
                if (Covered[size_t(I - 1)].Holds(From)) {
                    Deciding = I;
                    ++Covering;
                }
            if (Deciding == 0) {
                S.White += Count;
                continue;
            }
            S.Overlapping += Covering > 1 ? Count : 0;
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
    return S;
}
