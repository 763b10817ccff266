// SPDX-License-Identifier: MIT
#include "Pixels.h"

QImage FilledImage(int Width, int Height, double Ratio, const QColor& Fill) {
    // Sizes are cut to whole device pixels: 101 logical pixels at a ratio of 1.5 give 151, not
    // 151.5.
    QImage Image(int(Width * Ratio), int(Height * Ratio), QImage::Format_RGB32);
    Image.setDevicePixelRatio(Ratio);
    Image.fill(Fill);
    return Image;
}

QImage WhiteImage(int Width, int Height, double Ratio) {
    return FilledImage(Width, Height, Ratio, Qt::white);
}

// X and Y are device pixels; the image's ratio plays no part here.
TColor PixelAt(const QImage& Image, int X, int Y) {
    return QColorToColor(Image.pixelColor(X, Y));
}

int CountPixels(const QImage& Image, const TRect& R, TColor Color) {
    int N = 0;
    // Right and Bottom are exclusive, so an empty rectangle counts 0.
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Right; ++X)
            N += PixelAt(Image, X, Y) == Color;
    return N;
}

int CountPixels(const QImage& Image, TColor Color) {
    return CountPixels(Image, TRect{0, 0, Image.width(), Image.height()}, Color);
}

std::vector<TInkSpan> InkSpans(const QImage& Image, const TRect& Strip, bool Across) {
    std::vector<TInkSpan> Spans;
    const int First = Across ? Strip.Left : Strip.Top;
    const int End = Across ? Strip.Right : Strip.Bottom;
    const int Length = Across ? Strip.Bottom - Strip.Top : Strip.Right - Strip.Left;
    int Start = -1;
    for (int I = First; I <= End; ++I) {
        const TRect Line = Across ? TRect{I, Strip.Top, I + 1, Strip.Bottom}
                                  : TRect{Strip.Left, I, Strip.Right, I + 1};
        // A line holds ink when fewer than Length of its pixels are white. At I == End nothing is
        // counted, as that line lies outside the strip.
        const bool Inked = I < End && CountPixels(Image, Line, clWhite) < Length;
        if (Inked && Start < 0)
            Start = I;
        if (!Inked && Start >= 0) {
            Spans.push_back({Start, I});
            Start = -1;
        }
    }
    return Spans;
}
