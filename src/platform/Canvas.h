#pragma once

// Pens, brushes, fonts and a canvas that draws with them in logical pixels,
// either into an image or through a painter that someone else opened.

#include "Colors.h"

#include <QFont>
#include <QFontMetrics>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QImage;
class QPainter;
class QString;
class TBitmap;

struct TPen {
    TColor Color = clBlack;
    int32_t Width = 1; // pixels; below 1 draws as 1
};

struct TBrush {
    TColor Color = clWhite;
};

struct TFont {
    std::string Name = "Arial"; // family, UTF-8
    int32_t Size = 8;           // points at 96 pixels per inch
    TColor Color = clWindowText;
    int32_t Orientation = 0; // tenths of a degree, counter-clockwise
};

// Right and bottom edges are exclusive.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

// The common part of A and B; an empty rectangle when they do not meet.
TRect IntersectRect(const TRect& A, const TRect& B);
bool RectsIntersect(const TRect& A, const TRect& B);

// The Qt font for F: the family by name and round(Size * 96 / 72) pixels, so
// text has the same size on every device.
QFont FontToQFont(const TFont& F);

class TCanvas {
public:
    // Draws into Image; the image must outlive the canvas.
    explicit TCanvas(QImage& Image);
    // Draws through an active painter and leaves its state as it found it.
    explicit TCanvas(QPainter& Painter);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    // Outline of Pen.Width pixels in the pen colour inside (X1, Y1)-(X2, Y2),
    // the rest in the brush colour. Exact pixels, never antialiased.
    void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);

    // Text whose box has its top-left corner at (X, Y) before rotation by
    // Font.Orientation about that point; the box is filled with the brush
    // colour first, then the text drawn in the font colour.
    void TextOut(int32_t X, int32_t Y, const std::string& Text);

    // The box TextOut(X, Y, Text) fills with the current font.
    TRect TextBounds(int32_t X, int32_t Y, const std::string& Text);

    // Copies the bitmap with its top-left corner at (X, Y).
    void Draw(int32_t X, int32_t Y, const TBitmap& Bitmap);

    // The logical point that lands on the device's top-left corner, so a
    // small image can stand for a part of a larger picture.
    void SetOrigin(int32_t X, int32_t Y);

    // Device pixels per logical pixel of the target.
    double GetDevicePixelRatio() const;

private:
    friend class TBitmap;

    // Ends drawing into the own image, so that it can be read or replaced;
    // the next operation starts again.
    void EndPaint();

    QPainter* Painter();

    // Size of a text's box and its baseline, in logical pixels.
    struct TTextBox {
        int Width;
        int Height;
        double Ascent;
    };
    TTextBox MeasureText(const QString& Text);

    QImage* FImage = nullptr;
    std::unique_ptr<QPainter> FOwnPainter;
    QPainter* FPainter = nullptr;
    int32_t FOriginX = 0;
    int32_t FOriginY = 0;

    // Built again only when the name, the size or the device changes. The
    // metrics come from the font at device resolution, where the glyphs are
    // rasterised, so that the box holds them on any device.
    QFont FQFont;
    std::optional<QFontMetrics> FMetrics;
    std::string FMetricsName;
    int32_t FMetricsSize = 0;
    double FMetricsRatio = 0;
};
