// SPDX-License-Identifier: MIT
#pragma once

// Which part of a chart on screen a change of its model leaves stale: the
// squares whose look changed, or everything when the layout did. The
// squares' looks come from the painter, so that what is repainted is exactly
// what a whole paint would show differently.

#include "ChartPainter.h"
#include "ChartSummary.h"
#include "cylinderwirkungTypes.h"

#include <optional>
#include <vector>

class TChartChanges {
public:
    struct TStale {
        bool All = false;
        // Chart coordinates; squares of one column that follow each other
        // are one rectangle.
        std::vector<TRect> Rects;
    };

    // The runs of rows each range covers come from Runs, which the window's
    // summary keeps too: a key searches them once, for the limit it changed.
    // Runs must outlive this.
    explicit TChartChanges(TChartSummarizer& Runs);

    // Compares Now with the model given last over the squares reaching into
    // Visible (coordinates of the chart at Zoom), and keeps a copy of Now
    // for the next call. The first call and a new zoom find everything stale.
    TStale Track(const TCylinderwirkung& Now, const TRect& Visible, TChartZoom Zoom = {});
    // The next call finds everything stale, as a new reference changes
    // looks that no model tells.
    void Forget() { FShown.reset(); }

private:
    TChartSummarizer& FRuns;
    std::optional<TCylinderwirkung> FShown;
    TChartZoom FZoom;
    // Every column's runs of the shown model, and of the new one.
    std::vector<TColumnRuns> FShownRuns;
    std::vector<TColumnRuns> FNowRuns;
};
