// SPDX-License-Identifier: MIT
#pragma once

// The chart as its scroll box shows it: the label strips stay at the visible
// area's left and top edges while the squares scroll beneath them, a square
// is brought into view by the least scroll, the window's keys page through
// the chart whichever control has the focus, and the chart is zoomed: by
// the keys and the menu, or by Ctrl and the wheel around the pointer.

#include "ChartPainter.h"

#include <QObject>
#include <QPoint>

#include <cstdint>

class QAction;
class QActionGroup;
class QScrollArea;
class QScrollBar;
class QWidget;

// The scroll position nearest to Scroll, along one axis, at which the item
// from First to End (exclusive) lies whole in the visible part [Scroll +
// Strip, Scroll + Visible) with Room on both sides; with less room where the
// visible part is too small for it. Scroll itself while the item shows whole.
// Always within 0 to Max.
int32_t ScrollToShow(int32_t Scroll, int32_t Visible, int32_t Strip, int32_t First, int32_t End,
                     int32_t Room, int32_t Max);

class TChartView : public QObject {
    Q_OBJECT
public:
    // Chart is the widget of the chart's size that ScrollBox scrolls, perhaps
    // inside a panel of its own, and Painter paints it; all must outlive
    // this. The keys work while any control of Window has the focus.
    TChartView(QScrollArea& ScrollBox, QWidget& Chart, QWidget& Window, TChartPainter& Painter);

    // The chart menu's zoom entries, in their order: in, out, each step
    // and the whole chart; the one shown now is checked. Their keys work
    // once they are added to the window.
    QList<QAction*> ZoomActions() const;

    // Where the strips stand now, in the chart's coordinates, with the zoom
    // written in their corner.
    TLabelStrips Strips() const;
    // True over a strip, where no square is.
    bool UnderStrips(const QPoint& Pos) const;
    // Scrolls the least distance that shows Square (chart coordinates) whole,
    // with a sphere group of room where the chart allows; not at all while
    // it shows whole already.
    void ShowSquare(const TRect& Square);

    // What the keys do: a visible page up or down, left or right; to the top
    // left corner and to the end.
    int PageHeight() const;
    int PageWidth() const;
    void PageUp();
    void PageDown();
    void PageLeft();
    void PageRight();
    void ToTopLeft();
    void ToEnd();

    // The next step in or out, 100 %, and the largest zoom at which the
    // whole chart fits the visible area. What showed in the middle of the
    // visible area stays there as far as the chart allows, and a view at
    // the chart's left or top edge stays at it.
    void ZoomIn();
    void ZoomOut();
    void ZoomToWhole();
    void ZoomToFit();
    void SetZoom(TChartZoom Zoom);
    TChartZoom GetZoom() const { return FPainter.GetZoom(); }
    // The whole chart shows, at the zoom that fits it, until another zoom
    // is chosen: the zoom follows the chart's size and the visible area's.
    bool IsFitted() const { return FFitted; }
    void KeepFitted();

    // Ctrl and the wheel over the visible area.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

signals:
    // The painter has a new zoom: the chart's size follows, before the
    // chart is scrolled to its new place.
    void Zoomed();

private:
    // The strips moved: Qt has moved their pixels with the squares.
    void Scrolled();
    QPoint Origin() const;
    QSize VisibleSize() const;
    void UpdateStrips(const QPoint& At);
    void ShowZoomInActions();
    // The chart's point at Anchor (in the visible area) stays there as far
    // as the chart allows; with KeepStart, an axis at the chart's start too.
    void ZoomAround(TChartZoom Zoom, const QPoint& Anchor, bool KeepStart);
    void TurnWheel(int Angle, const QPoint& Anchor);

    QScrollArea& FScrollBox;
    QWidget& FChart;
    TChartPainter& FPainter;
    QAction* FZoomIn;
    QAction* FZoomOut;
    QAction* FWhole;
    // One for each step, 100 % (FWhole) first, then the whole chart.
    QList<QAction*> FSteps;
    QAction* FFit;
    QActionGroup* FShown;
    bool FFitted = false;
    // The wheel's turn not yet a whole notch.
    int FWheelRest = 0;
    // Where the strips were last painted.
    QPoint FStripsAt;
};
