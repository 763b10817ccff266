// SPDX-License-Identifier: MIT
#include "PixelWriter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

namespace {

// Checks that a TPixelWriter reads and writes an image's pixels in the painter's own coordinates,
// and refuses what it cannot handle. A writer comes from TPixelWriter::For, which yields nothing
// for a painter it does not suit, so each test asserts that it got one before using it. Fill, Read
// and Copy succeed only for an area inside a single rectangle of the clip, and the tests look at
// the image itself to see where pixels did or did not change.
constexpr QRgb kRed = 0xffff0000u;
constexpr QRgb kBlue = 0xff0000ffu;

// An image with a painter clipped to two rectangles side by side, and
// moved by (2, 1).
struct TClippedImage {
    TClippedImage() {
        Image.fill(kBlue);
        Painter.translate(2, 1);
        // Set after the move, so the clip moves too: in the image it covers columns 2 to 11 and 22
        // to 31, rows 1 to 10.
        Painter.setClipRegion(QRegion(0, 0, 10, 10) + QRegion(20, 0, 10, 10));
    }

    // Declared before Painter, so that it exists when the painter begins on it and is destroyed
    // after it.
    QImage Image{40, 20, QImage::Format_RGB32};
    QPainter Painter{&Image};
};

TEST(PixelWriter, ReadsWhatItWroteAndTellsWhetherItStillHolds) {
    TClippedImage T;
    std::optional<TPixelWriter> Writer = TPixelWriter::For(T.Painter, true);
    ASSERT_TRUE(Writer);
    const std::optional<QImage> Before = Writer->Read(QRect(1, 1, 5, 4));
    ASSERT_TRUE(Before);
    EXPECT_EQ(Before->size(), QSize(5, 4));
    EXPECT_TRUE(Writer->Holds(*Before, QPoint(1, 1)));
    // One pixel inside the area of Before is enough to make Holds fail until Copy puts the old
    // pixels back.
    ASSERT_TRUE(Writer->Fill(QRect(3, 2, 1, 1), kRed));
    EXPECT_EQ(T.Image.pixel(5, 3), kRed) << "moved with the painter";
    EXPECT_FALSE(Writer->Holds(*Before, QPoint(1, 1)));
    ASSERT_TRUE(Writer->Copy(*Before, QPoint(1, 1)));
    EXPECT_TRUE(Writer->Holds(*Before, QPoint(1, 1)));
    EXPECT_EQ(T.Image.pixel(5, 3), kBlue);
}

// Whatever reaches out of one rectangle of the clip is left to the painter.
TEST(PixelWriter, TouchesNothingAcrossTheClip) {
    TClippedImage T;
    std::optional<TPixelWriter> Writer = TPixelWriter::For(T.Painter, true);
    ASSERT_TRUE(Writer);
    const QImage Red = [] {
        QImage I(15, 2, QImage::Format_RGB32);
        I.fill(kRed);
        return I;
    }();
    // The first spans the gap between both rectangles, the second runs past the lower right corner
    // of the left one, the third starts a column before it. Red, 15 wide, crosses an edge from
    // each of these corners too.
    for (const QRect& R : {QRect(5, 0, 20, 2), QRect(8, 8, 4, 4), QRect(-1, 0, 3, 3)}) {
        SCOPED_TRACE(R.x());
        EXPECT_FALSE(Writer->Fill(R, kRed));
        EXPECT_FALSE(Writer->Read(R));
        EXPECT_FALSE(Writer->Copy(Red, R.topLeft()));
    }
    EXPECT_EQ(T.Image.pixelColor(0, 0), QColor(kBlue));
    // Row 2 of the image is the painter's row 1, which the first and third areas cross; a partial
    // write would show here.
    for (int X = 0; X < T.Image.width(); ++X)
        ASSERT_EQ(T.Image.pixel(X, 2), kBlue) << X;
}

// Clips that Qt cuts into bands of one to many rectangles: each of their
// rectangles holds what lies in it, asked for in any order.
TEST(PixelWriter, FindsTheRectangleOfTheClipThatHoldsEach) {
    std::mt19937 Random(5);
    const auto Upto = [&Random](int N) { return int(Random() % unsigned(N)); };
    for (int Round = 0; Round < 30; ++Round) {
        SCOPED_TRACE(Round);
        QImage Image(80, 80, QImage::Format_RGB32);
        QPainter Painter(&Image);
        QRegion Clip;
        // The far edges reach 59 + 15 = 74 at most, so the clip stays inside the 80-pixel image.
        for (int R = 0; R < 12; ++R)
            Clip += QRect(Upto(60), Upto(60), 1 + Upto(15), 1 + Upto(15));
        Painter.setClipRegion(Clip);
        std::optional<TPixelWriter> Writer = TPixelWriter::For(Painter, true);
        ASSERT_TRUE(Writer);
        std::vector<QRect> Rects(Clip.begin(), Clip.end());
        std::shuffle(Rects.begin(), Rects.end(), Random);
        for (const QRect& R : Rects) {
            EXPECT_TRUE(Writer->Fill(R, kRed)) << R.x() << ", " << R.y();
            // The rectangles of a region never overlap, so no other one can hold this larger area,
            // even where neighbours cover its border.
            EXPECT_FALSE(Writer->Fill(R.adjusted(-1, -1, 1, 1), kRed)) << "beyond it";
        }
    }
}

TEST(PixelWriter, IsNoneForAPainterThatDoesNotWritePixelsStraight) {
    QImage Image(10, 10, QImage::Format_RGB32);
    QPainter Scaled(&Image);
    Scaled.scale(2, 2);
    EXPECT_FALSE(TPixelWriter::For(Scaled, true));
    // Each obstacle is undone before the next is tried, so that a refusal has one cause.
    Scaled.resetTransform();
    Scaled.setOpacity(0.5);
    EXPECT_FALSE(TPixelWriter::For(Scaled, true));
    Scaled.setOpacity(1);
    EXPECT_FALSE(TPixelWriter::For(Scaled, false)) << "begun elsewhere, unclipped";
    EXPECT_TRUE(TPixelWriter::For(Scaled, true));
}

} // namespace
