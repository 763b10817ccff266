// SPDX-License-Identifier: MIT
#include "ChartPages.h"

#include "ChartGeometry.h"

#include <algorithm>
#include <cmath>

using namespace ChartGeometry;

namespace {

// Splits a chart into pages by choosing the scales first, then counting the whole groups that fit
// at that scale, and then walking bands of rows, each cut into pages from left to right. For a
// room of 800 and a least scale of 0.5, a width of 1000 gives 0.8, and 2000 gives 0.5 and more
// than one page across.
double FitScale(double Width, double Room, double Least) {
    return Width > Room && Width > 0 ? std::max(Room / Width, Least) : 1.0;
}

// The whole groups that fit into Room beside or below the labels' margin,
// and one when none does.
int32_t GroupsThatFit(double Room, double Scale, int32_t Margin) {
    const double Groups = std::floor((Room / Scale - Margin) / kGroupPitch);
    // One at the least also keeps the loops below moving forward.
    return Groups >= 1 ? int32_t(std::min<double>(Groups, INT32_MAX)) : 1;
}

} // namespace

TChartPageLayout LayOutChartPages(int32_t CylGroups, int32_t SphGroups, int32_t HeaderWidth,
                                  int32_t HeaderHeight, int32_t FooterHeight,
                                  const TPageSpace& Page, double LeastScale) {
    TChartPageLayout Layout;
    Layout.Scale = FitScale(double(ChartWidth(CylGroups)), Page.Width, LeastScale);
    Layout.HeaderScale = FitScale(HeaderWidth, Page.Width, LeastScale);
    const int32_t Across = GroupsThatFit(Page.Width, Layout.Scale, kLeftMargin);
    const double Room = Page.Height - FooterHeight;
    int32_t First = 0;
    do {
        // Only the first band gives up height to the header, and all its pages hold the same rows.
        const double Above = Layout.Pages.empty() ? HeaderHeight * Layout.HeaderScale : 0;
        const int32_t End =
            std::min(SphGroups, First + GroupsThatFit(Room - Above, Layout.Scale, kTopMargin));
        int32_t Column = 0;
        // Runs once even without groups, which gives a page with an empty span.
        do {
            const int32_t ColumnEnd = std::min(CylGroups, Column + Across);
            Layout.Pages.push_back({{First, End}, {Column, ColumnEnd}});
            Column = ColumnEnd;
        } while (Column < CylGroups);
        First = End;
    } while (First < SphGroups);
    return Layout;
}
