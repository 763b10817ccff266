// SPDX-License-Identifier: MIT
#pragma once

// Pixels written and read straight in the image a painter draws into, which
// on 32-bit pixels is exactly what the painter would write. Qt treats every
// rectangle of a clip region but the largest as clipped and draws into it
// line by line; what is known to lie within one rectangle of the clip needs
// no clip at all. Only for a painter that is moved by whole pixels, so that
// logical and device pixels are the same.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QRgb>

#include <optional>

class QPainter;

class TPixelWriter {
public:
    // None where the painter does not draw that way. Own says whether the
    // caller began the painter on its image itself: a painter begun
    // elsewhere may be clipped where no clip region tells.
    static std::optional<TPixelWriter> For(QPainter& P, bool Own);

    // Each of these works on a rectangle, in the painter's coordinates,
    // that lies within one rectangle of the clip; where it does not, it
    // returns false and writes nothing.

    // Fills R with the opaque Pixel.
    bool Fill(const QRect& R, QRgb Pixel);
    // Copies the pixels of Source with its top-left corner at At: an opaque
    // RGB32 image, or one of the painted image's own format, of one pixel
    // per logical pixel.
    bool Copy(const QImage& Source, const QPoint& At);
    // The pixels of R as they are now, in the painted image's format.
    std::optional<QImage> Read(const QRect& R);
    // Whether the pixels at At are those of Pixels, an image Read gave.
    bool Holds(const QImage& Pixels, const QPoint& At);

private:
    TPixelWriter(QImage& Image, QPoint Offset, QRegion Clip);

    // R in device pixels, where it lies within one rectangle of the clip.
    std::optional<QRect> Writable(const QRect& R);
    bool Within(const QRect& D);
    // The first pixel of D in the image.
    uchar* Start(const QRect& D) const;

    QImage* FImage;
    // The image's pixels, taken once: it is detached, and stays so while painted.
    uchar* FBits;
    qsizetype FStride;
    QPoint FOffset;
    QRegion FClip;
    const QRect* FLast;
};
