// SPDX-License-Identifier: MIT
#include "ChartView.h"

#include "ChartGeometry.h"

#include <QAction>
#include <QKeySequence>
#include <QRect>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <utility>

using namespace ChartGeometry;

namespace {

// The keys for horizontal paging have no standard sequence; Alt with the
// page keys is what spreadsheets use.
const QKeySequence kPageLeft(Qt::ALT | Qt::Key_PageUp);
const QKeySequence kPageRight(Qt::ALT | Qt::Key_PageDown);
// The fields keep Home and End, with or without Shift or Ctrl, for their text.
const QKeySequence kTopLeft(Qt::ALT | Qt::Key_Home);
const QKeySequence kEnd(Qt::ALT | Qt::Key_End);
// 100 % beside Ctrl+- and Ctrl++, as browsers have it; the whole chart on
// the digit key beside it, which no field takes with Ctrl either.
const QKeySequence kWhole(Qt::CTRL | Qt::Key_0);
const QKeySequence kFit(Qt::CTRL | Qt::Key_9);

// The middle of what shows beside a strip.
int32_t Middle(int32_t Scroll, int32_t Visible, int32_t Strip) {
    // Half of what is left beside the strip, counted from the strip's edge: Scroll 100, Visible
    // 800 and Strip 40 give 100 + 40 + 380 = 520.
    return Scroll + Strip + (Visible - Strip) / 2;
}

} // namespace

int32_t ScrollToShow(int32_t Scroll, int32_t Visible, int32_t Strip, int32_t First, int32_t End,
                     int32_t Room, int32_t Max) {
    // An item that shows whole leaves the scroll alone even with less than Room around it, so
    // going from one visible square to the next does not move the chart.
    if (First >= Scroll + Strip && End <= Scroll + Visible)
        return Scroll;
    // The positions with room on both sides run from Low to High.
    const int32_t Low = End + Room - Visible;
    // With Visible 500, Strip 40, Room 80 and an item from 700 to 720, Low is 300 and High is 580.
    // A Scroll of 0 becomes 300, which shows the item at 400 to 420, with 80 free before the far
    // edge.
    const int32_t High = First - Room - Strip;
    // Low above High means that Room does not fit on both sides, and then showing the item whole
    // is enough. The inner min keeps the bounds in the order std::clamp requires when the item is
    // larger than the space beside the strip; both are then First - Strip, so its start shows.
    const int32_t Shown =
        Low <= High ? std::clamp(Scroll, Low, High)
                    : std::clamp(Scroll, std::min(End - Visible, First - Strip), First - Strip);
    // The ends of the chart win over the room, so an item at the very edge gets less of it. A
    // negative Max counts as 0, again to keep the bounds in order.
    return std::clamp(Shown, 0, std::max(Max, 0));
}

// Origin reads FScrollBox and FChart while the members are being initialized, so both must stay
// declared before FStripsAt.
TChartView::TChartView(QScrollArea& ScrollBox, QWidget& Chart, QWidget& Window,
                       TChartPainter& Painter)
    : QObject(&Window), FScrollBox(ScrollBox), FChart(Chart), FPainter(Painter),
      FZoomIn(new QAction(QStringLiteral("Vergrößern"), this)),
      FZoomOut(new QAction(QStringLiteral("Verkleinern"), this)),
      FWhole(new QAction(QStringLiteral("Originalgröße"), this)),
      FFit(new QAction(QStringLiteral("Ganzes Diagramm"), this)), FStripsAt(Origin()) {
    for (QScrollBar* Bar : {ScrollBox.horizontalScrollBar(), ScrollBox.verticalScrollBar()})
        connect(Bar, &QScrollBar::valueChanged, this, &TChartView::Scrolled);
    const std::pair<QKeySequence, void (TChartView::*)()> Keys[] = {
        {QKeySequence(QKeySequence::MoveToPreviousPage), &TChartView::PageUp},
        {QKeySequence(QKeySequence::MoveToNextPage), &TChartView::PageDown},
        {kPageLeft, &TChartView::PageLeft},
        {kPageRight, &TChartView::PageRight},
        {kTopLeft, &TChartView::ToTopLeft},
        {kEnd, &TChartView::ToEnd}};
    for (const auto& [Key, Action] : Keys) {
        // The window owns the shortcuts, not this object; the connections end with whichever side
        // is destroyed first.
        auto* Shortcut = new QShortcut(Key, &Window);
        Shortcut->setContext(Qt::WindowShortcut);
        connect(Shortcut, &QShortcut::activated, this, Action);
    }
    const std::pair<QAction*, void (TChartView::*)()> Zooms[] = {{FZoomIn, &TChartView::ZoomIn},
                                                                 {FZoomOut, &TChartView::ZoomOut},
                                                                 {FWhole, &TChartView::ZoomToWhole},
                                                                 {FFit, &TChartView::ZoomToFit}};
    for (const auto& [Zoom, Action] : Zooms)
        connect(Zoom, &QAction::triggered, this, Action);
    FZoomIn->setShortcut(QKeySequence::ZoomIn);
    FZoomOut->setShortcut(QKeySequence::ZoomOut);
    FWhole->setShortcut(kWhole);
    FFit->setShortcut(kFit);
    EnableZoomSteps();
}

QList<QAction*> TChartView::ZoomActions() const {
    return {FZoomIn, FZoomOut, FWhole, FFit};
}

// The viewport's top left corner in chart coordinates. It is mapped rather than read from the
// scroll bars, so an offset of the chart inside a panel is included; scrolled 300 to the right, a
// chart at the panel's corner gives x = 300. mapFrom needs the viewport to be an ancestor of the
// chart.
QPoint TChartView::Origin() const {
    return FChart.mapFrom(FScrollBox.viewport(), QPoint(0, 0));
}

QSize TChartView::VisibleSize() const {
    return FScrollBox.viewport()->size();
}

TLabelStrips TChartView::Strips() const {
    const QPoint At = Origin();
    return {At.x(), At.y()};
}

bool TChartView::UnderStrips(const QPoint& Pos) const {
    const QPoint At = Origin();
    return Pos.x() < At.x() + kLeftMargin || Pos.y() < At.y() + kTopMargin;
}

void TChartView::ShowSquare(const TRect& Square) {
    const QPoint At = Origin();
    const QSize Visible = VisibleSize();
    QScrollBar* Across = FScrollBox.horizontalScrollBar();
    QScrollBar* Down = FScrollBox.verticalScrollBar();
    // The room is one sphere group at the current zoom, while the strips' margins are passed
    // unscaled.
    const auto Room = int32_t(FPainter.GetZoom().Length(kGroupPitch));
    Across->setValue(ScrollToShow(At.x(), Visible.width(), kLeftMargin, Square.Left, Square.Right,
                                  Room, Across->maximum()));
    Down->setValue(ScrollToShow(At.y(), Visible.height(), kTopMargin, Square.Top, Square.Bottom,
                                Room, Down->maximum()));
}

namespace {

void ScrollBy(QScrollBar* Bar, int Delta) {
    Bar->setValue(Bar->value() + Delta);
}

} // namespace

// A page is what shows beside the strip, so that nothing is skipped beneath it.
int TChartView::PageHeight() const {
    return VisibleSize().height() - kTopMargin;
}

int TChartView::PageWidth() const {
    return VisibleSize().width() - kLeftMargin;
}

void TChartView::PageUp() {
    ScrollBy(FScrollBox.verticalScrollBar(), -PageHeight());
}

void TChartView::PageDown() {
    ScrollBy(FScrollBox.verticalScrollBar(), PageHeight());
}

void TChartView::PageLeft() {
    ScrollBy(FScrollBox.horizontalScrollBar(), -PageWidth());
}

void TChartView::PageRight() {
    ScrollBy(FScrollBox.horizontalScrollBar(), PageWidth());
}

void TChartView::ToTopLeft() {
    FScrollBox.horizontalScrollBar()->setValue(0);
    FScrollBox.verticalScrollBar()->setValue(0);
}

void TChartView::ToEnd() {
    for (QScrollBar* Bar : {FScrollBox.horizontalScrollBar(), FScrollBox.verticalScrollBar()})
        Bar->setValue(Bar->maximum());
}

void TChartView::ZoomIn() {
    // The global function has to be named with ::, because the member of the same name hides it;
    // it computes the next step and SetZoom applies it.
    SetZoom(::ZoomIn(FPainter.GetZoom()));
}

void TChartView::ZoomOut() {
    SetZoom(::ZoomOut(FPainter.GetZoom()));
}

void TChartView::ZoomToWhole() {
    SetZoom(TChartZoom());
}

// The visible area without scroll bars, which the fitted chart needs none of.
void TChartView::ZoomToFit() {
    const QSize Visible = FScrollBox.maximumViewportSize();
    SetZoom(FPainter.FittedZoom(Visible.width(), Visible.height()));
}

// Keeps the chart point in the middle of the visible squares where it is. That point is first
// turned into zoom-independent coordinates with the old zoom, then the painter gets the new one,
// then Zoomed lets the chart's size follow, and last the bars are set. Setting the bars before the
// resize would clamp them to the old range. The same zoom again does nothing and emits nothing.
void TChartView::SetZoom(TChartZoom Zoom) {
    const TChartZoom Before = FPainter.GetZoom();
    if (Zoom == Before)
        return;
    const QPoint At = Origin();
    const QSize Visible = VisibleSize();
    const int64_t X = Before.Inverse(Middle(At.x(), Visible.width(), kLeftMargin), kLeftMargin);
    const int64_t Y = Before.Inverse(Middle(At.y(), Visible.height(), kTopMargin), kTopMargin);
    FPainter.SetZoom(Zoom);
    EnableZoomSteps();
    emit Zoomed();
    // The scroll bars have the new chart's range now.
    const QSize Shown = VisibleSize();
    // Middle with scroll 0 is the distance from the visible edge to the middle. If that is 420 and
    // the point now lies at 1000, the bar goes to 580; QScrollBar clamps values beyond its range,
    // so near the edges the point moves off the middle.
    FScrollBox.horizontalScrollBar()->setValue(int32_t(Zoom.Point(X, kLeftMargin)) -
                                               (Middle(0, Shown.width(), kLeftMargin)));
    FScrollBox.verticalScrollBar()->setValue(int32_t(Zoom.Point(Y, kTopMargin)) -
                                             (Middle(0, Shown.height(), kTopMargin)));
    FChart.update();
}

// A step that returns the same zoom has reached the end of the range, so its entry is disabled,
// and its key with it.
void TChartView::EnableZoomSteps() {
    const TChartZoom Zoom = FPainter.GetZoom();
    FZoomIn->setEnabled(::ZoomIn(Zoom) != Zoom);
    FZoomOut->setEnabled(::ZoomOut(Zoom) != Zoom);
}

void TChartView::Scrolled() {
    // Where the strips were is squares now, where they are was squares.
    UpdateStrips(FStripsAt);
    // Has to come between the two updates: the first needs the old place, the second the new one.
    FStripsAt = Origin();
    UpdateStrips(FStripsAt);
}

void TChartView::UpdateStrips(const QPoint& At) {
    const QSize Visible = VisibleSize();
    // Just the two strips are repainted, across the whole visible width and height, not the
    // squares between them.
    FChart.update(QRect(At.x(), At.y(), Visible.width(), kTopMargin));
    FChart.update(QRect(At.x(), At.y(), kLeftMargin, Visible.height()));
}
