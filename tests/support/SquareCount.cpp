// SPDX-License-Identifier: MIT
#include "SquareCount.h"

#include "cylinderwirkungTypes.h"

#include <cstddef>
#include <cstdint>

// Builds the chart's summary by classifying each square by itself and adding up the results. Range
// numbers start at 1 and are stored at index I - 1; a Deciding of 0 means a white square.
TChartSummary CountEverySquare(const TCylinderwirkung& M) {
    TChartSummary S;
    S.Squares = M.GetColumnCount() * M.GetRowCount();
    for (int32_t I = 1; I <= int32_t(S.Ranges.size()); ++I)
        S.Ranges[std::size_t(I - 1)].Verwenden = M.GetVerwenden(I);
    for (int64_t K = 0; K < M.GetColumnCount(); ++K)
        for (int64_t J = 0; J < M.GetRowCount(); ++J) {
            const TClassification C = M.Classify(M.GetRowSph(J), M.GetColumnCyl(K));
            if (C.Deciding == 0)
                ++S.White;
            else
                ++S.Ranges[std::size_t(C.Deciding - 1)].Decides;
            int32_t Covering = 0;
            for (int32_t I = 1; I <= int32_t(S.Ranges.size()); ++I) {
                if (!C.Ranges[std::size_t(I - 1)].Covers())
                    continue;
                ++Covering;
                ++S.Ranges[std::size_t(I - 1)].Covers;
                // If ranges 1 and 3 cover a square and 3 decides, Ranges[0].LostTo[2] grows. The
                // index relies on a covered square having a deciding range.
                if (I != C.Deciding)
                    ++S.Ranges[std::size_t(I - 1)].LostTo[std::size_t(C.Deciding - 1)];
            }
            S.Overlapping += Covering > 1;
        }
    return S;
}
