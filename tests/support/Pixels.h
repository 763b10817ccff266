// SPDX-License-Identifier: MIT
#pragma once

// Pictures for the tests to draw on, and what they ask of the pixels.

#include "Canvas.h"
#include "PrintRect.h"

#include <QColor>
#include <QImage>

// Width x Height logical pixels at Ratio device pixels each, all of one colour.
QImage FilledImage(int Width, int Height, double Ratio, const QColor& Fill);
QImage WhiteImage(int Width, int Height, double Ratio = 1.0);

TColor PixelAt(const QImage& Image, int X, int Y);

// The device pixels inside R that have the colour.
int CountPixels(const QImage& Image, const TRect& R, TColor Color);
// Over the whole image.
int CountPixels(const QImage& Image, TColor Color);
