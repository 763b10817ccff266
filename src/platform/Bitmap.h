// SPDX-License-Identifier: MIT
#pragma once

// An off-screen picture in logical pixels with a canvas of its own.

#include "Canvas.h"

#include <QImage>
#include <cstdint>
#include <memory>

class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Every change of size or ratio starts again from white.
    int32_t GetWidth() const { return FWidth; }
    int32_t GetHeight() const { return FHeight; }
    void SetWidth(int32_t Width);
    void SetHeight(int32_t Height);

    // With ratio 2 the image holds twice the pixels in each direction, so
    // that it stays sharp on such a screen; sizes stay logical.
    double GetDevicePixelRatio() const { return FRatio; }
    void SetDevicePixelRatio(double Ratio);

    TCanvas& Canvas() { return *FCanvas; }

    // The pixels, with everything drawn so far; null while a side is 0.
    const QImage& Image() const;

private:
    void Recreate();

    int32_t FWidth = 0;
    int32_t FHeight = 0;
    double FRatio = 1.0;
    QImage FImage;
    std::unique_ptr<TCanvas> FCanvas;
};
