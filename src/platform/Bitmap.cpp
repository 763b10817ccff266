// SPDX-License-Identifier: MIT
#include "Bitmap.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace {

// Larger images cannot be allocated anyway; staying below keeps the pixel
// count from overflowing int.
constexpr double kMaxPixels = 1 << 20;

// Rounds up so that a fraction still gets its pixel: 101 at ratio 1.25 is 126.25, so 127. Zero,
// NaN and anything above kMaxPixels give 0, which Recreate takes as no image.
int PixelCount(int32_t Logical, double Ratio) {
    const double Pixels = std::ceil(double(Logical) * Ratio);
    return Pixels > 0 && Pixels <= kMaxPixels ? int(Pixels) : 0;
}

} // namespace

TBitmap::TBitmap() : FCanvas(std::make_unique<TCanvas>(FImage)) {}

TBitmap::~TBitmap() = default;

void TBitmap::SetWidth(int32_t Width) {
    FWidth = std::max(0, Width);
    Recreate();
}

void TBitmap::SetHeight(int32_t Height) {
    FHeight = std::max(0, Height);
    Recreate();
}

void TBitmap::SetDevicePixelRatio(double Ratio) {
    FRatio = Ratio > 0 ? Ratio : 1.0;
    Recreate();
}

const QImage& TBitmap::Image() const {
    FCanvas->EndPaint();
    return FImage;
}

void TBitmap::Recreate() {
    // Painting must end before the image under it is replaced.
    FCanvas->EndPaint();
    const int W = PixelCount(FWidth, FRatio);
    const int H = PixelCount(FHeight, FRatio);
    // After SetWidth alone the height is still 0, so the image stays null until both are set.
    if (W == 0 || H == 0) {
        FImage = QImage();
        return;
    }
    FImage = QImage(W, H, QImage::Format_RGB32);
    FImage.setDevicePixelRatio(FRatio);
    // A new QImage's pixels are uninitialised; earlier drawing is lost with each resize.
    FImage.fill(Qt::white);
}
