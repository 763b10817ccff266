// SPDX-License-Identifier: MIT
// The geometry the painter uses, held against the tests' own account of it,
// which a few literal coordinates pin down.
#include "ChartGeometry.h"

#include "ChartOracle.h"
#include "StartValues.h"
#include "cylinderwirkungTypes.h"

#include <gtest/gtest.h>

namespace {

using namespace ChartGeometry;

class Oracle : public ::testing::Test {
protected:
    void SetUp() override { SetStartValues(M); }
    TCylinderwirkung M; // sphere 6.75 down to -6, cylinder 0 to 3
};

TEST_F(Oracle, PlacesTheStartChartWhereItsPictureHasIt) {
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

TEST_F(Oracle, ChartEndsAGroupAfterTheLastSquares) {
    EXPECT_EQ(M.GetChartWidth(), CellRect(M, 0, M.GetMaxCyl()).Left + kSquare + 44);
    EXPECT_EQ(M.GetChartHeight(), CellRect(M, M.GetMinSph(), 0).Bottom + 5);
    EXPECT_EQ(kMaxChartWidth, 1272);
    EXPECT_EQ(kMaxChartHeight, 12538);
}

// Every pixel of the largest chart and a little beyond, held against a
// search of all squares there.
TEST(Geometry, FindsTheSquareUnderEveryPixelAndNoneInTheGaps) {
    const auto Covering = [](auto Start, int64_t Count, int64_t P) -> int64_t {
        for (int64_t I = 0; I < Count; ++I)
            if (Start(I) <= P && P < Start(I) + kSquare)
                return I;
        return -1;
    };
    for (int64_t X = -2; X < kMaxChartWidth + 20; ++X)
        ASSERT_EQ(ColumnAt(X), Covering(ColumnX, 4 * 30, X)) << "x " << X;
    for (int64_t Y = -2; Y < kMaxChartHeight + 20; ++Y)
        ASSERT_EQ(RowAt(Y), Covering(RowY, 4 * 240, Y)) << "y " << Y;
    EXPECT_EQ(ColumnAt(ColumnX(5) + kSquare), -1) << "the gap after a square";
    EXPECT_EQ(RowAt(RowY(3) + kSquare + 2), -1) << "the wider gap after a group";
}

} // namespace
