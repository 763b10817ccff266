// SPDX-License-Identifier: MIT
#include "ChartChanges.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

TChartPainter ZoomedPainter(const TCylinderwirkung& Model, TChartZoom Zoom) {
    TChartPainter Painter(Model);
    Painter.SetZoom(Zoom);
    return Painter;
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
    TRect Around = Rects.front();
    int64_t Area = 0;
    for (const TRect& R : Rects) {
        Around = {std::min(Around.Left, R.Left), std::min(Around.Top, R.Top),
                  std::max(Around.Right, R.Right), std::max(Around.Bottom, R.Bottom)};
        Area += int64_t(R.Right - R.Left) * (R.Bottom - R.Top);
    }
    if (4 * Area >= int64_t(Around.Right - Around.Left) * (Around.Bottom - Around.Top))
        Rects.assign(1, Around);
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
    Coarsen(Stale.Rects);
    std::swap(FShownRuns, FNowRuns);
    FShown = Now;
    FZoom = Zoom;
    return Stale;
}
