// SPDX-License-Identifier: MIT
#pragma once

// Which part of a chart on screen a change of its model leaves stale: the
// squares whose look changed, or everything when the layout did. The
// squares' looks come from the painter, so that what is repainted is exactly
// what a whole paint would show differently.

#include "ChartPainter.h"
#include "ChartSummary.h"
#include "cylinderwirkungTypes.h"

#include <array>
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

    // Compares Now with the model given last over the squares reaching into
    // Visible (coordinates of the chart at Zoom), and keeps a copy of Now
    // for the next call. The first call and a new zoom find everything stale.
    TStale Track(const TCylinderwirkung& Now, const TRect& Visible, TChartZoom Zoom = {});

private:
    // What the runs of every range depend on besides the range itself.
    struct TRunsLayout {
        int64_t Rows = 0;
        int64_t Columns = 0;
        double TopSph = 0;
        bool PlusCylinder = true;

        friend bool operator==(const TRunsLayout&, const TRunsLayout&) = default;
    };
    // The runs of rows each range covers in every column of a model's chart,
    // and the ranges they were found for: a key changes one range, whose
    // runs alone are searched anew.
    struct TRuns {
        TRunsLayout Layout;
        std::array<TRange, kRangeCount> Ranges{};
        std::vector<TColumnRuns> Columns;
    };
    static void Update(TRuns& Runs, const TCylinderwirkung& Model);

    std::optional<TCylinderwirkung> FShown;
    TChartZoom FZoom;
    TRuns FShownRuns;
    TRuns FNowRuns;
};
