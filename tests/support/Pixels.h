// SPDX-License-Identifier: MIT
#pragma once

// Pictures for the tests to draw on, and what they ask of the pixels.

#include "Canvas.h"
#include "PrintRect.h"

#include <QColor>
#include <QImage>

#include <vector>

// Width x Height logical pixels at Ratio device pixels each, all of one colour.
QImage FilledImage(int Width, int Height, double Ratio, const QColor& Fill);
QImage WhiteImage(int Width, int Height, double Ratio = 1.0);

TColor PixelAt(const QImage& Image, int X, int Y);

// The device pixels inside R that have the colour.
int CountPixels(const QImage& Image, const TRect& R, TColor Color);
// Over the whole image.
int CountPixels(const QImage& Image, TColor Color);

// The runs of lines across a strip (columns when Across, else rows) that
// hold a pixel other than white, half-open: one per label of a label strip
// unless labels overlap.
struct TInkSpan {
    int First;
    int End;
};
std::vector<TInkSpan> InkSpans(const QImage& Image, const TRect& Strip, bool Across);
