// SPDX-License-Identifier: MIT
#pragma once

// How a chart is laid out on pages of paper: at its own size when it fits the
// page's width, scaled down to fit otherwise, split between sphere groups,
// never through one. Every page starts with the cylinder labels and ends
// with room for its number; the first holds the header above them.

#include <cstdint>
#include <vector>

// Sizes in the chart's logical pixels at its own size (96 to the inch).
struct TPageSpace {
    double Width = 0;
    double Height = 0;
};

struct TChartPageLayout {
    // The chart's pixels to the page's: 1, or less when the chart is wider
    // than the page.
    double Scale = 1;
    // The header's, 1 or less in the same way.
    double HeaderScale = 1;
    // The sphere groups each page holds, half-open, in order.
    struct TGroups {
        int32_t First;
        int32_t End;
        friend bool operator==(const TGroups&, const TGroups&) = default;
    };
    std::vector<TGroups> Pages;
};

// At least one group on every page, however small it is, and one page for a
// chart without groups.
TChartPageLayout LayOutChartPages(int32_t ChartWidth, int32_t SphGroups, int32_t HeaderWidth,
                                  int32_t HeaderHeight, int32_t FooterHeight,
                                  const TPageSpace& Page);
