// SPDX-License-Identifier: MIT
#include "ChartPages.h"

#include "ChartGeometry.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ChartGeometry;

namespace {

struct TPagesCase {
    const char* Name;
    int32_t ChartWidth;
    int32_t SphGroups;
    int32_t HeaderWidth;
    int32_t HeaderHeight;
    TPageSpace Page;
};

// A4 at Qt's default margins is about 718 x 1058 pixels at 96 to the inch.
constexpr TPageSpace kA4{718, 1058};
constexpr int32_t kFooter = 20;

const std::vector<TPagesCase>& PageCases() {
    static const std::vector<TPagesCase> Cases{
        {"StartChartOnA4", 264, 13, 480, 110, kA4},
        {"LargestChartOnA4", kMaxChartWidth, 222, 480, 110, kA4},
        {"LargestChartOnA4Landscape", kMaxChartWidth, 222, 480, 110, {1058, 718}},
        {"HeaderWiderThanThePage", 264, 13, 900, 110, kA4},
        {"ExactlyThePageWide", 718, 40, 480, 110, kA4},
        {"NoGroups", 264, 0, 480, 110, kA4},
        {"PageSmallerThanAGroup", 264, 7, 480, 110, {300, 80}},
    };
    return Cases;
}

class ChartPagesTest : public ::testing::TestWithParam<TPagesCase> {};

// The chart's own size while it fits, else the page's width exactly; the
// header likewise, on its own.
TEST_P(ChartPagesTest, ScalesOnlyWhatIsWiderThanThePage) {
    const TPagesCase& C = GetParam();
    const TChartPageLayout L =
        LayOutChartPages(C.ChartWidth, C.SphGroups, C.HeaderWidth, C.HeaderHeight, kFooter, C.Page);
    if (C.ChartWidth <= C.Page.Width)
        EXPECT_EQ(L.Scale, 1.0);
    else
        EXPECT_DOUBLE_EQ(C.ChartWidth * L.Scale, C.Page.Width);
    if (C.HeaderWidth <= C.Page.Width)
        EXPECT_EQ(L.HeaderScale, 1.0);
    else
        EXPECT_DOUBLE_EQ(C.HeaderWidth * L.HeaderScale, C.Page.Width);
}

// Every group once, in order, none split; each page as full as it can be and
// no fuller than its room, unless not even one group fits.
TEST_P(ChartPagesTest, SplitsBetweenGroupsAndFillsEachPage) {
    const TPagesCase& C = GetParam();
    const TChartPageLayout L =
        LayOutChartPages(C.ChartWidth, C.SphGroups, C.HeaderWidth, C.HeaderHeight, kFooter, C.Page);
    ASSERT_FALSE(L.Pages.empty());
    int32_t Next = 0;
    for (size_t P = 0; P < L.Pages.size(); ++P) {
        const TChartPageLayout::TGroups& G = L.Pages[P];
        SCOPED_TRACE(P);
        EXPECT_EQ(G.First, Next);
        Next = G.End;
        const double Above = P == 0 ? C.HeaderHeight * L.HeaderScale : 0;
        const auto Taken = [&](int32_t Groups) {
            return Above + ChartHeight(Groups) * L.Scale + kFooter;
        };
        const int32_t Groups = G.End - G.First;
        if (C.SphGroups == 0)
            continue;
        EXPECT_GE(Groups, 1);
        if (Groups > 1) {
            EXPECT_LE(Taken(Groups), C.Page.Height);
        }
        if (P + 1 < L.Pages.size()) {
            EXPECT_GT(Taken(Groups + 1), C.Page.Height) << "room for another group";
        }
    }
    EXPECT_EQ(Next, C.SphGroups);
}

INSTANTIATE_TEST_SUITE_P(Pages, ChartPagesTest, ::testing::ValuesIn(PageCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ChartPages, TheStartChartTakesOnePageAndTheLargestSeveral) {
    EXPECT_EQ(LayOutChartPages(264, 13, 480, 110, kFooter, kA4).Pages.size(), 1U);
    const TChartPageLayout Largest = LayOutChartPages(kMaxChartWidth, 222, 480, 110, kFooter, kA4);
    EXPECT_GT(Largest.Pages.size(), 5U);
    // Scaled down, more groups go on a page than at the chart's own size.
    EXPECT_GT(Largest.Pages[1].End - Largest.Pages[1].First, (1058 - kFooter) / kGroupPitch);
}

TEST(ChartPages, AChartWithoutGroupsStillHasAPageForItsHeader) {
    const TChartPageLayout L = LayOutChartPages(40, 0, 480, 110, kFooter, kA4);
    EXPECT_EQ(L.Pages, (std::vector<TChartPageLayout::TGroups>{{0, 0}}));
}

} // namespace
