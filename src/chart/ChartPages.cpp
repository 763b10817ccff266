// SPDX-License-Identifier: MIT
#include "ChartPages.h"

#include "ChartGeometry.h"

#include <algorithm>
#include <cmath>

using namespace ChartGeometry;

namespace {

// Shrinks but never enlarges: a width of 1000 in a room of 800 gives 0.8, one of 500 gives 1. A
// width of 0 is never divided by.
double FitScale(double Width, double Room) {
    return Width > Room && Width > 0 ? Room / Width : 1.0;
}

// The whole groups that fit into Room below the cylinder labels, and one
// when none does.
int32_t GroupsThatFit(double Room, double Scale) {
    // Dividing by Scale turns the page's room into chart pixels, the unit of kTopMargin and
    // kGroupPitch.
    const double Groups = std::floor((Room / Scale - kTopMargin) / kGroupPitch);
    return Groups >= 1 ? int32_t(std::min<double>(Groups, INT32_MAX)) : 1;
}

} // namespace

TChartPageLayout LayOutChartPages(int32_t ChartWidth, int32_t SphGroups, int32_t HeaderWidth,
                                  int32_t HeaderHeight, int32_t FooterHeight,
                                  const TPageSpace& Page) {
    TChartPageLayout Layout;
    Layout.Scale = FitScale(ChartWidth, Page.Width);
    Layout.HeaderScale = FitScale(HeaderWidth, Page.Width);
    const double Room = Page.Height - FooterHeight;
    int32_t First = 0;
    // The body runs once even without groups, which gives the single page {0, 0}. GroupsThatFit
    // returns at least 1, so First advances on every further pass.
    do {
        const double Above = Layout.Pages.empty() ? HeaderHeight * Layout.HeaderScale : 0;
        const int32_t End = std::min(SphGroups, First + GroupsThatFit(Room - Above, Layout.Scale));
        Layout.Pages.push_back({First, End});
        First = End;
    } while (First < SphGroups);
    return Layout;
}
