// SPDX-License-Identifier: MIT
#include "Bitmap.h"
#include "Canvas.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// An image without pixels counts as white, so callers check the size first.
bool AllWhite(const QImage& Image) {
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (Image.pixelColor(X, Y) != Qt::white)
                return false;
    return true;
}

TEST(Bitmap, StartsEmpty) {
    const TBitmap Bitmap;
    EXPECT_EQ(Bitmap.GetWidth(), 0);
    EXPECT_EQ(Bitmap.GetHeight(), 0);
    EXPECT_TRUE(Bitmap.Image().isNull());
}

TEST(Bitmap, IsWhiteWhenCreatedAndAfterEveryResize) {
    for (const double Ratio : {1.0, 2.0}) {
        TBitmap Bitmap;
        Bitmap.SetDevicePixelRatio(Ratio);
        // The steps change the width alone, then the height alone, then both, one shrinking and
        // the other growing. As the width is set first, the last step passes through 3 x 7 on its
        // way to 3 x 40.
        const struct {
            int32_t Width;
            int32_t Height;
        } Sizes[] = {{20, 30}, {25, 30}, {25, 7}, {3, 40}};
        for (const auto& S : Sizes) {
            Bitmap.SetWidth(S.Width);
            Bitmap.SetHeight(S.Height);
            EXPECT_EQ(Bitmap.GetWidth(), S.Width);
            EXPECT_EQ(Bitmap.GetHeight(), S.Height);
            const QImage& Image = Bitmap.Image();
            // The bitmap's size is in logical pixels and the image's in device pixels: a width of
            // 25 at ratio 2 gives 50.
            EXPECT_EQ(Image.width(), int(S.Width * Ratio));
            EXPECT_EQ(Image.height(), int(S.Height * Ratio));
            EXPECT_EQ(Image.devicePixelRatio(), Ratio);
            EXPECT_TRUE(AllWhite(Image)) << S.Width << " x " << S.Height << " at " << Ratio;
            // Dirty it, so that the next size has to start white again.
            Bitmap.Canvas().Brush.Color = clBlack;
            Bitmap.Canvas().Rectangle(0, 0, S.Width, S.Height);
            EXPECT_FALSE(AllWhite(Bitmap.Image()));
        }
    }
}

TEST(Bitmap, CanvasKeepsDrawingAfterThePixelsWereRead) {
    TBitmap Bitmap;
    Bitmap.SetWidth(10);
    Bitmap.SetHeight(10);
    // The reference is kept across the calls of Image() below. It has to stay valid and go on
    // drawing into the same pixels after they were read.
    TCanvas& Canvas = Bitmap.Canvas();
    Canvas.Pen.Color = clRed;
    // Right and bottom are exclusive, so this is the single pixel (0, 0), drawn in the pen's
    // colour.
    Canvas.Rectangle(0, 0, 1, 1);
    EXPECT_EQ(Bitmap.Image().pixelColor(0, 0), QColor(255, 0, 0));
    Canvas.Rectangle(5, 5, 6, 6);
    EXPECT_EQ(Bitmap.Image().pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(Bitmap.Image().pixelColor(5, 5), QColor(255, 0, 0));
}

// A pattern of distinct pixels in a 5 x 4 bitmap, copied onto a grey target.
TEST(Bitmap, DrawCopiesEveryPixelToItsPlace) {
    const struct {
        const char* Name;
        double Ratio;
        int32_t OriginX;
        int32_t OriginY;
    } Cases[] = {{"plain", 1, 0, 0}, {"ratio 2", 2, 0, 0}, {"target origin", 1, 4, 2}};
    for (const auto& C : Cases) {
        TBitmap Bitmap;
        Bitmap.SetDevicePixelRatio(C.Ratio);
        Bitmap.SetWidth(5);
        Bitmap.SetHeight(4);
        for (int32_t Y = 0; Y < 4; ++Y)
            for (int32_t X = 0; X < 5; ++X) {
                // X changes the lowest byte and Y the middle one, and neither overflows into the
                // next, so the 20 colours differ. The last pixel, X 4 and Y 3, gets 0x105070.
                Bitmap.Canvas().Pen.Color = static_cast<TColor>(0x102030 + 0x10 * X + 0x1000 * Y);
                Bitmap.Canvas().Rectangle(X, Y, X + 1, Y + 1);
            }

        QImage Target(int(20 * C.Ratio), int(12 * C.Ratio), QImage::Format_RGB32);
        Target.setDevicePixelRatio(C.Ratio);
        Target.fill(Qt::gray);
        {
            // The canvas is gone before the target's pixels are read, so its painting is finished
            // by then.
            TCanvas Canvas(Target);
            Canvas.SetOrigin(C.OriginX, C.OriginY);
            Canvas.Draw(7, 3, Bitmap);
        }
        int Failures = 0;
        for (int Y = 0; Y < Target.height(); ++Y)
            for (int X = 0; X < Target.width(); ++X) {
                // Works backwards from a device pixel to the bitmap's column. With origin 4,
                // target column 3 gives 3 + 4 - 7 = 0, the first one; at ratio 2, device columns
                // 14 and 15 both give 7 - 7 = 0.
                const int BX = int(X / C.Ratio) + C.OriginX - 7;
                const int BY = int(Y / C.Ratio) + C.OriginY - 3;
                const bool Inside = BX >= 0 && BX < 5 && BY >= 0 && BY < 4;
                const QColor Want =
                    Inside ? ColorToQColor(static_cast<TColor>(0x102030 + 0x10 * BX + 0x1000 * BY))
                           : QColor(Qt::gray);
                // Counts the wrong pixels, so that a broken copy gives one message for each case
                // and not hundreds.
                Failures += Target.pixelColor(X, Y) != Want;
            }
        EXPECT_EQ(Failures, 0) << C.Name;
    }
}

} // namespace
