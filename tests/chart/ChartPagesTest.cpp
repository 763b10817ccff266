// SPDX-License-Identifier: MIT
#include "ChartPages.h"

#include "ChartGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace ChartGeometry;

namespace {

struct TPagesCase {
    const char* Name;
    int32_t CylGroups;
    int32_t SphGroups;
    int32_t HeaderWidth;
    int32_t HeaderHeight;
    TPageSpace Page;
};

// A4 at Qt's default margins is about 718 x 1058 pixels at 96 to the inch.
constexpr TPageSpace kA4{718, 1058};
constexpr int32_t kFooter = 20;
// Labels of 8 points printed at 7 at the least.
constexpr double kLeast = 7.0 / 8;
// The largest chart's cylinder groups, column 0 the first.
constexpr int32_t kMostCylGroups = (kMaxChartWidth - kLeftMargin) / kGroupPitch;
// The fewest cylinder groups wider than the page.
constexpr int32_t kJustWider = [] {
    int32_t Groups = 1;
    while (ChartWidth(Groups) <= kA4.Width)
        ++Groups;
    return Groups;
}();
// The most sphere groups one A4 page holds below a header 110 pixels high.
constexpr int32_t kOnOnePage = [] {
    int32_t Groups = 0;
    while (110 + ChartHeight(Groups + 1) + kFooter <= kA4.Height)
        ++Groups;
    return Groups;
}();

const std::vector<TPagesCase>& PageCases() {
    static const std::vector<TPagesCase> Cases{
        {"StartChartOnA4", 4, 13, 480, 110, kA4},
        {"LargestChartOnA4", kMostCylGroups, 222, 480, 110, kA4},
        {"LargestChartOnA4Landscape", kMostCylGroups, 222, 480, 110, {1058, 718}},
        {"HeaderWiderThanThePage", 4, 13, 900, 110, kA4},
        {"JustWiderThanThePage", kJustWider, 40, 480, 110, kA4},
        {"NoGroups", 4, 0, 480, 110, kA4},
        {"PageSmallerThanAGroup", 4, 7, 480, 110, {60, 80}},
    };
    return Cases;
}

class ChartPagesTest : public ::testing::TestWithParam<TPagesCase> {
protected:
    TChartPageLayout Layout() const {
        const TPagesCase& C = GetParam();
        return LayOutChartPages(C.CylGroups, C.SphGroups, C.HeaderWidth, C.HeaderHeight, kFooter,
                                C.Page, kLeast);
    }
};

// The chart's own size while it fits, else the page's width exactly, but
// never below the least scale; the header likewise, on its own.
TEST_P(ChartPagesTest, ScalesOnlyWhatIsWiderThanThePageAndNoFurtherThanTheLeast) {
    const TPagesCase& C = GetParam();
    const TChartPageLayout L = Layout();
    const double Width = ChartWidth(C.CylGroups);
    if (Width <= C.Page.Width)
        EXPECT_EQ(L.Scale, 1.0);
    else
        EXPECT_DOUBLE_EQ(L.Scale, std::max(C.Page.Width / Width, kLeast));
    if (C.HeaderWidth <= C.Page.Width)
        EXPECT_EQ(L.HeaderScale, 1.0);
    else
        EXPECT_DOUBLE_EQ(L.HeaderScale, std::max(C.Page.Width / C.HeaderWidth, kLeast));
}

// Every group once each way, in order, none split, across first; each page
// as full as it can be and no fuller than its room, unless not even one
// group fits.
TEST_P(ChartPagesTest, SplitsBetweenGroupsAndFillsEachPage) {
    const TPagesCase& C = GetParam();
    const TChartPageLayout L = Layout();
    ASSERT_FALSE(L.Pages.empty());
    int32_t NextRow = 0;
    int32_t NextColumn = 0;
    for (size_t P = 0; P < L.Pages.size(); ++P) {
        const TChartPageLayout::TPage& Page = L.Pages[P];
        SCOPED_TRACE(P);
        if (NextColumn == C.CylGroups) {
            NextColumn = 0;
            NextRow = L.Pages[P - 1].Rows.End;
        }
        EXPECT_EQ(Page.Rows.First, NextRow);
        EXPECT_EQ(Page.Columns.First, NextColumn);
        NextColumn = Page.Columns.End;
        const int32_t Across = Page.Columns.End - Page.Columns.First;
        EXPECT_GE(Across, 1);
        const auto Wide = [&](int32_t Groups) { return ChartWidth(Groups) * L.Scale; };
        if (Across > 1) {
            EXPECT_LE(Wide(Across), C.Page.Width);
        }
        if (Page.Columns.End < C.CylGroups) {
            EXPECT_GT(Wide(Across + 1), C.Page.Width) << "room for another column group";
        }
        const double Above = Page.Rows.First == 0 ? C.HeaderHeight * L.HeaderScale : 0;
        const auto Taken = [&](int32_t Groups) {
            return Above + ChartHeight(Groups) * L.Scale + kFooter;
        };
        const int32_t Down = Page.Rows.End - Page.Rows.First;
        if (C.SphGroups == 0)
            continue;
        EXPECT_GE(Down, 1);
        if (Down > 1) {
            EXPECT_LE(Taken(Down), C.Page.Height);
        }
        if (Page.Rows.End < C.SphGroups) {
            EXPECT_GT(Taken(Down + 1), C.Page.Height) << "room for another group";
        }
    }
    EXPECT_EQ(NextColumn, C.CylGroups);
    EXPECT_EQ(L.Pages.back().Rows.End, C.SphGroups);
}

INSTANTIATE_TEST_SUITE_P(Pages, ChartPagesTest, ::testing::ValuesIn(PageCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The start chart's columns take one page while their rows fit it. The
// largest chart on A4 keeps its labels at 7 points at the least: its
// columns go onto a second page beside the first.
TEST(ChartPages, AChartTakesOnePageWhileItFitsAndTheLargestIsSplitBothWays) {
    ASSERT_GE(kOnOnePage, 1);
    ASSERT_LE(ChartWidth(4), kA4.Width);
    EXPECT_EQ(LayOutChartPages(4, kOnOnePage, 480, 110, kFooter, kA4, kLeast).Pages.size(), 1U);
    EXPECT_EQ(LayOutChartPages(4, kOnOnePage + 1, 480, 110, kFooter, kA4, kLeast).Pages.size(), 2U);
    const TChartPageLayout Largest =
        LayOutChartPages(kMostCylGroups, 222, 480, 110, kFooter, kA4, kLeast);
    EXPECT_GE(Largest.Scale, kLeast);
    EXPECT_EQ(Largest.Pages[0].Rows, Largest.Pages[1].Rows);
    EXPECT_EQ(Largest.Pages[1].Columns.First, Largest.Pages[0].Columns.End);
    EXPECT_GT(Largest.Pages.size(), 10U);
}

TEST(ChartPages, AChartWithoutGroupsStillHasAPageForItsHeader) {
    const TChartPageLayout L = LayOutChartPages(4, 0, 480, 110, kFooter, kA4, kLeast);
    EXPECT_EQ(L.Pages, (std::vector<TChartPageLayout::TPage>{{{0, 0}, {0, 4}}}));
}

} // namespace
