// SPDX-License-Identifier: MIT
#pragma once

// How a chart is laid out on pages of paper: at its own size when it fits the
// page's width, scaled down to fit otherwise, but never so far that its
// labels become too small to read; then its columns are split onto further
// pages between cylinder groups, and its rows between sphere groups, never
// through one. Every page starts with the cylinder labels of its columns,
// the sphere labels beside its rows, and ends with room for its number; the
// first holds the header above them.

#include <cstdint>
#include <vector>

// Sizes in the chart's logical pixels at its own size (96 to the inch).
struct TPageSpace {
    double Width = 0;
    double Height = 0;
};

struct TChartPageLayout {
    // The chart's pixels to the page's: 1, or less when the chart is wider
    // than the page, down to the least scale.
    double Scale = 1;
    // The header's, 1 or less in the same way.
    double HeaderScale = 1;
    // Whole groups, half-open, in order.
    struct TGroups {
        int32_t First;
        int32_t End;
        friend bool operator==(const TGroups&, const TGroups&) = default;
    };
    // The sphere groups (rows) and cylinder groups (columns, column 0 the
    // first) a page holds; across first, then down.
    struct TPage {
        TGroups Rows;
        TGroups Columns;
        friend bool operator==(const TPage&, const TPage&) = default;
    };
    std::vector<TPage> Pages;
};

// At least one group each way on every page, however small it is, and one
// page for a chart without sphere groups. LeastScale keeps the labels
// readable: the chart and the header are never scaled below it.
TChartPageLayout LayOutChartPages(int32_t CylGroups, int32_t SphGroups, int32_t HeaderWidth,
                                  int32_t HeaderHeight, int32_t FooterHeight,
                                  const TPageSpace& Page, double LeastScale);
