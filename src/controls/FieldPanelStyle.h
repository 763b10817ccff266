// SPDX-License-Identifier: MIT
#pragma once

// The application's style for the numeric fields, with their panel drawn
// from a picture of the last one. Fusion strokes a field's rounded frame
// antialiased, which costs a keystroke more than everything else its field
// repaints; the panel looks the same from one key to the next. The picture
// is used only where the panel would come out the same: the same field in
// the same state, size and palette, over the same pixels, drawn by a painter
// that writes its pixels straight and unclipped there. Everything else the
// application's style draws as it would.

#include <QImage>
#include <QPalette>
#include <QProxyStyle>
#include <QRect>
#include <QStyle>

#include <cstdint>
#include <optional>

class QStyleOptionFrame;

class TFieldPanelStyle : public QProxyStyle {
public:
    // Base, which the style owns, draws underneath.
    explicit TFieldPanelStyle(QStyle* Base);

    // The application's one, which it owns, over a style of the application
    // style's kind; none where QStyleFactory makes no such style.
    static TFieldPanelStyle* ForApplication();

    void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                       const QWidget* Widget) const override;

    // How many panels came from the picture.
    int64_t GetPanelsRepeated() const { return FPanelsRepeated; }

private:
    // Everything a panel's pixels depend on but the pixels under it.
    struct TPanelKey {
        const QWidget* Widget;
        QStyle::State State;
        QRect Rect;
        Qt::LayoutDirection Direction;
        qint64 Palette;
        int LineWidth;
        int MidLineWidth;
        int Features;

        friend bool operator==(const TPanelKey&, const TPanelKey&) = default;
    };
    static TPanelKey KeyOf(const QStyleOptionFrame& Panel, const QWidget* Widget);

    struct TPicture {
        TPanelKey Key;
        QImage Under; // the pixels before the panel was drawn
        QImage Drawn; // and after
    };
    mutable std::optional<TPicture> FPicture;
    mutable int64_t FPanelsRepeated = 0;
};
