// SPDX-License-Identifier: MIT
// The geometry the painter uses, held against the tests' own account of it,
// which a few literal coordinates pin down.
#include "ChartGeometry.h"

#include "ChartOracle.h"
#include "StartValues.h"
#include "cylinderwirkungTypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace {

using namespace ChartGeometry;

class Oracle : public ::testing::Test {
protected:
    void SetUp() override { SetStartValues(M); }
    TCylinderwirkung M; // sphere 6.75 down to -6, cylinder 0 to 3
};

// The one test of the square's size itself: at 12 pixels, the start chart is
// 264 by 778 and its squares and labels stand where its picture has them,
// and the largest chart is 1272 by 12538. Every other test derives its pixels
// from the geometry, so that another size fails only here.
TEST_F(Oracle, TwelvePixelSquaresMakeTheStartChart264By778AsItsPictureShows) {
    EXPECT_EQ(kSquare, 12);
    EXPECT_EQ(M.GetChartWidth(), 264);
    EXPECT_EQ(M.GetChartHeight(), 778);
    const struct {
        double Sph;
        double Cyl;
        TRect Square;
    } Cases[] = {
        {6.75, 0, {40, 50, 52, 62}},    {6.5, 0.25, {57, 63, 69, 75}},
        {6, 1, {96, 89, 108, 101}},     {5.75, 1.25, {113, 106, 125, 118}},
        {0, 0, {40, 425, 52, 437}},     {-6, 3, {208, 761, 220, 773}},
        {-6, -3, {208, 761, 220, 773}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(CellRect(M, C.Sph, C.Cyl), C.Square) << C.Sph << "/" << C.Cyl;
    EXPECT_EQ(SphLabelAnchor(M, 6).X, 1);
    EXPECT_EQ(SphLabelAnchor(M, 6).Y, 89);
    EXPECT_EQ(CylLabelAnchor(M, 2).X, 152);
    EXPECT_EQ(CylLabelAnchor(M, 2).Y, 45);
    EXPECT_EQ(kMaxChartWidth, 1272);
    EXPECT_EQ(kMaxChartHeight, 12538);
}

TEST_F(Oracle, AgreesWithTheGeometryOnEveryColumnAndRow) {
    const int Columns = 4 * int(M.GetMaxCyl()) + 1;
    const int Rows = 4 * M.GetSphGroupCount();
    for (int K = 0; K < Columns; ++K) {
        const TRect Square = CellRect(M, M.GetMaxSph(), K * 0.25);
        EXPECT_EQ(Square.Left, ColumnX(K)) << "column " << K;
        EXPECT_EQ(Square.Right - Square.Left, kSquare);
    }
    for (int J = 0; J < Rows; ++J) {
        const TRect Square = CellRect(M, M.GetMaxSph() + 0.75 - J * 0.25, 0);
        EXPECT_EQ(Square.Top, RowY(J)) << "row " << J;
        EXPECT_EQ(Square.Bottom - Square.Top, kSquare);
    }
    EXPECT_EQ(CylLabelAnchor(M, 1).X, ColumnX(4));
    EXPECT_EQ(CylLabelAnchor(M, 1).Y, kCylLabelY);
    EXPECT_EQ(SphLabelAnchor(M, 5).X, kSphLabelX);
    EXPECT_EQ(SphLabelAnchor(M, 5).Y, RowY(7));
}

// The chart ends where the next whole cylinder's squares would start, and
// where the row below its lowest would: a group's gap after the last row.
// So does the largest chart, whose size the geometry holds.
TEST_F(Oracle, ChartEndsAGroupAfterTheLastSquares) {
    TCylinderwirkung Largest;
    SetMaxValues(Largest);
    for (const TCylinderwirkung* Chart : {&M, &Largest}) {
        EXPECT_EQ(Chart->GetChartWidth(), CellRect(*Chart, 0, Chart->GetMaxCyl() + 1).Left);
        EXPECT_EQ(Chart->GetChartHeight(), CellRect(*Chart, Chart->GetMinSph() - 0.25, 0).Top);
        EXPECT_EQ(Chart->GetChartWidth(), WidthOfGroups(int32_t(Chart->GetMaxCyl()) + 1));
        EXPECT_EQ(Chart->GetChartHeight(), HeightOfGroups(Chart->GetSphGroupCount()));
    }
    EXPECT_EQ(Largest.GetChartWidth(), kMaxChartWidth);
    EXPECT_EQ(Largest.GetChartHeight(), kMaxChartHeight);
}

// Every pixel of the largest chart and a little beyond, held against a walk
// over all squares there, for the chart's group gap and for others: the
// search must not lean on the gap it has today.
TEST(Geometry, FindsTheSquareUnderEveryPixelAndNoneInTheGaps) {
    constexpr int64_t Columns = 4 * (int64_t(kHighestMaxCyl) + 2);
    constexpr int64_t Rows = 4 * (int64_t(kHighestMaxSph - kLowestMinSph) + 2);
    for (const int64_t Gap : {int64_t(kGroupGap), int64_t(0), int64_t(1), int64_t(8),
                              int64_t(kPitch), int64_t(2 * kPitch + 3)}) {
        const auto Column = [Gap](int64_t K) { return ColumnX(K, Gap); };
        const auto Row = [Gap](int64_t J) { return RowY(J, Gap); };
        // The last item starting at or before P, and the one covering it.
        const auto Walk = [](auto Start, int64_t Count, int64_t P) {
            int64_t Last = -1;
            while (Last + 1 < Count && Start(Last + 1) <= P)
                ++Last;
            return std::pair{Last, Last >= 0 && P < Start(Last) + kSquare ? Last : -1};
        };
        for (int64_t X = -2 * kGroupPitch; X < Column(Columns - 4); ++X) {
            const auto [Last, Covering] = Walk(Column, Columns, X);
            ASSERT_EQ(LastColumnFrom(X, Gap), Last) << "x " << X << ", gap " << Gap;
            ASSERT_EQ(ColumnAt(X, Gap), Covering) << "x " << X << ", gap " << Gap;
        }
        for (int64_t Y = -2 * kGroupPitch; Y < Row(Rows - 4); ++Y) {
            const auto [Last, Covering] = Walk(Row, Rows, Y);
            ASSERT_EQ(LastRowFrom(Y, Gap), Last) << "y " << Y << ", gap " << Gap;
            ASSERT_EQ(RowAt(Y, Gap), Covering) << "y " << Y << ", gap " << Gap;
        }
    }
    EXPECT_EQ(ColumnAt(ColumnX(5) + kSquare), -1) << "the gap after a square";
    EXPECT_EQ(RowAt(RowY(3) + kSquare + 2), -1) << "the wider gap after a group";
}

} // namespace
