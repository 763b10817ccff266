// SPDX-License-Identifier: MIT
#include "ChartChanges.h"

#include "ChartGeometry.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// How many pixels that did not change a stale rectangle may take in with
// its neighbours, where squares are narrower than kOwnRectangleSquare
// pixels. From there up a stale square keeps a rectangle of its own: joined
// with its neighbours' and the squares between, it would be a block with its
// white, its grid and more fills than the rectangles it saves.
constexpr int64_t kSparePixels = 32;

TChartPainter ZoomedPainter(const TCylinderwirkung& Model, TChartZoom Zoom) {
    TChartPainter Painter(Model);
    Painter.SetZoom(Zoom);
    return Painter;
}

int64_t AreaOf(const TRect& R) {
    return int64_t(R.Right - R.Left) * (R.Bottom - R.Top);
}

TRect Around(const TRect& A, const TRect& B) {
    return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
            std::max(A.Bottom, B.Bottom)};
}

// The rectangle around the stale ones, which do not overlap, where they
// fill a quarter of it at least. Qt cuts rectangles of different heights
// side by side into bands, each with a piece of every rectangle it
// crosses, and clips a paint of them line by line with a list of spans
// for every piece: a whole column's run that moved several rows makes
// dozens, and painting the pixels between costs less than that.
void Coarsen(std::vector<TRect>& Rects) {
    if (Rects.size() < 2)
        return;
    TRect All = Rects.front();
    int64_t Area = 0;
    for (const TRect& R : Rects) {
        All = Around(All, R);
        Area += AreaOf(R);
    }
    if (4 * Area >= AreaOf(All))
        Rects.assign(1, All);
}

// Stale rectangles that follow each other, column by column, become the
// rectangle around them while it holds no more than Spare pixels that none
// of them does: each rectangle costs Qt's region and the paint far more than
// painting a few squares again between them. A key's band of single squares
// across the columns becomes a few rectangles. Where two merged ones would
// overlap, nothing is merged: a paint takes rectangles that do not.
void MergeNeighbours(std::vector<TRect>& Rects, int64_t Spare) {
    if (Rects.size() < 2)
        return;
    std::vector<TRect> Merged;
    TRect Current = Rects.front();
    int64_t Covered = AreaOf(Current);
    for (size_t I = 1; I < Rects.size(); ++I) {
        const TRect& R = Rects[I];
        const TRect Both = Around(Current, R);
        if (AreaOf(Both) - Covered - AreaOf(R) <= Spare) {
            Current = Both;
            Covered += AreaOf(R);
        } else {
            Merged.push_back(Current);
            Current = R;
            Covered = AreaOf(R);
        }
    }
    Merged.push_back(Current);
    for (size_t I = 0; I < Merged.size(); ++I)
        for (size_t J = I + 1; J < Merged.size(); ++J)
            if (RectsIntersect(Merged[I], Merged[J]))
                return;
    Rects = std::move(Merged);
}

} // namespace

TChartChanges::TChartChanges(TChartSummarizer& Runs) : FRuns(Runs) {}

TChartChanges::TStale TChartChanges::Track(const TCylinderwirkung& Now, const TRect& Visible,
                                           TChartZoom Zoom) {
    // Costs nothing more where the summary of Now was asked for already.
    FRuns.Summarize(Now);
    FNowRuns.resize(size_t(Now.GetColumnCount()));
    for (size_t K = 0; K < FNowRuns.size(); ++K)
        FNowRuns[K] = FRuns.ColumnRuns(int64_t(K));
    const TChartPainter NowPainter = ZoomedPainter(Now, Zoom);
    TStale Stale;
    if (!FShown || ZoomedPainter(*FShown, FZoom).Layout() != NowPainter.Layout())
        Stale.All = true;
    else
        NowPainter.ChangedSquares(*FShown, FShownRuns, FNowRuns, Visible, Stale.Rects);
    MergeNeighbours(Stale.Rects,
                    Zoom.Length(ChartGeometry::kSquare) < kOwnRectangleSquare ? kSparePixels : 0);
    Coarsen(Stale.Rects);
    std::swap(FShownRuns, FNowRuns);
    FShown = Now;
    FZoom = Zoom;
    return Stale;
}
