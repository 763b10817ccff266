// SPDX-License-Identifier: MIT
#include "ChartView.h"

#include "ChartGeometry.h"
#include "NumEditWheelRouter.h"
#include "Texts.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QRect>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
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

// One notch of a wheel.
constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;

QAction* NewAction(const char* Text, QObject* Parent) {
    return new QAction(QString::fromUtf8(Text), Parent);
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

TChartView::TChartView(QScrollArea& ScrollBox, QWidget& Chart, QWidget& Window,
                       TChartPainter& Painter)
    : QObject(&Window), FScrollBox(ScrollBox), FChart(Chart), FPainter(Painter),
      FZoomIn(NewAction(kZoomInText, this)), FZoomOut(NewAction(kZoomOutText, this)),
      FWhole(NewAction(kZoomWholeText, this)), FFit(NewAction(kZoomFitText, this)),
      FShown(new QActionGroup(this)), FStripsAt(Origin()) {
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
    FSteps.push_back(FWhole);
    for (const TChartZoom Step : kZoomSteps)
        if (!Step.IsWhole()) {
            QAction* const Shown =
                new QAction(QString::fromStdString(PercentText(Step.Tenths())), this);
            connect(Shown, &QAction::triggered, this, [this, Step] { SetZoom(Step); });
            FSteps.push_back(Shown);
        }
    FShown->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* Shown : FSteps + QList<QAction*>{FFit}) {
        Shown->setCheckable(true);
        FShown->addAction(Shown);
    }
    FZoomIn->setShortcut(QKeySequence::ZoomIn);
    FZoomOut->setShortcut(QKeySequence::ZoomOut);
    FWhole->setShortcut(kWhole);
    FFit->setShortcut(kFit);
    KeepZoomWheel(*ScrollBox.viewport());
    ScrollBox.viewport()->installEventFilter(this);
    ShowZoomInActions();
}

QList<QAction*> TChartView::ZoomActions() const {
    return QList<QAction*>{FZoomIn, FZoomOut} + FSteps + QList<QAction*>{FFit};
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
    return {At.x(), At.y(), PercentText(GetZoom().Tenths())};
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
    FFitted = true;
    ShowZoomInActions();
}

void TChartView::KeepFitted() {
    if (!FFitted)
        return;
    const QSize Visible = FScrollBox.maximumViewportSize();
    if (FPainter.FittedZoom(Visible.width(), Visible.height()) != GetZoom())
        ZoomToFit();
}

void TChartView::SetZoom(TChartZoom Zoom) {
    const QSize Visible = VisibleSize();
    ZoomAround(
        Zoom,
        QPoint(Middle(0, Visible.width(), kLeftMargin), Middle(0, Visible.height(), kTopMargin)),
        true);
}

namespace {

// Along one axis: the scroll at which the chart's point shown at Anchor
// before stands at Anchor again. The pixel shows the last square starting
// at or before its last point; the middle of that square's points in the
// pixel (of all its points where it shows a gap) stands under it again, so
// that the square under it is found under it again, and not the gap that
// shares the pixel.
int32_t ScrollKeeping(int32_t Scroll, int32_t Anchor, TChartZoom Before, TChartZoom After,
                      bool Across) {
    const int64_t Margin = Across ? kLeftMargin : kTopMargin;
    const int64_t Pixel = int64_t(Scroll) + Anchor;
    int64_t First = Before.Inverse(Pixel - 1, Margin) + 1;
    int64_t Last = Before.Inverse(Pixel, Margin);
    if (const int64_t I = Across ? LastColumnFrom(Last) : LastRowFrom(Last); I >= 0) {
        const int64_t Start = Across ? ColumnX(I) : RowY(I);
        if (Start + kSquare > First) {
            First = std::max(First, Start);
            Last = std::min(Last, Start + kSquare - 1);
        }
    }
    return int32_t(After.Point((First + Last) / 2, Margin) - Anchor);
}

} // namespace

void TChartView::ZoomAround(TChartZoom Zoom, const QPoint& Anchor, bool KeepStart) {
    const TChartZoom Before = FPainter.GetZoom();
    FFitted = false;
    if (Zoom == Before) {
        ShowZoomInActions();
        return;
    }
    QScrollBar* Across = FScrollBox.horizontalScrollBar();
    QScrollBar* Down = FScrollBox.verticalScrollBar();
    const QPoint At(Across->value(), Down->value());
    FPainter.SetZoom(Zoom);
    ShowZoomInActions();
    emit Zoomed();
    // The scroll bars have the new chart's range now.
    const auto Keep = [&](int32_t Scroll, int32_t Point, bool Across) {
        return KeepStart && Scroll == 0 ? 0 : ScrollKeeping(Scroll, Point, Before, Zoom, Across);
    };
    Across->setValue(Keep(At.x(), Anchor.x(), true));
    Down->setValue(Keep(At.y(), Anchor.y(), false));
    FChart.update();
}

void TChartView::ShowZoomInActions() {
    const TChartZoom Zoom = FPainter.GetZoom();
    FZoomIn->setEnabled(::ZoomIn(Zoom) != Zoom);
    FZoomOut->setEnabled(::ZoomOut(Zoom) != Zoom);
    QAction* Checked = FFitted ? FFit : nullptr;
    for (qsizetype I = 0; I < FSteps.size() && Checked == nullptr; ++I)
        if (kZoomSteps[size_t(I)] == Zoom)
            Checked = FSteps[I];
    if (Checked != nullptr)
        Checked->setChecked(true);
    else if (QAction* Was = FShown->checkedAction())
        Was->setChecked(false);
}

bool TChartView::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::Resize)
        KeepFitted();
    if (Event->type() != QEvent::Wheel)
        return QObject::eventFilter(Watched, Event);
    auto* Wheel = static_cast<QWheelEvent*>(Event);
    if (!Wheel->modifiers().testFlag(Qt::ControlModifier))
        return QObject::eventFilter(Watched, Event);
    TurnWheel(Wheel->angleDelta().y(), Wheel->position().toPoint());
    Wheel->accept();
    return true;
}

// A step for each whole notch, forward in; a fine wheel's parts add up.
void TChartView::TurnWheel(int Angle, const QPoint& Anchor) {
    FWheelRest += Angle;
    while (std::abs(FWheelRest) >= kNotch) {
        const bool In = FWheelRest > 0;
        FWheelRest -= In ? kNotch : -kNotch;
        const TChartZoom Zoom = FPainter.GetZoom();
        ZoomAround(In ? ::ZoomIn(Zoom) : ::ZoomOut(Zoom), Anchor, false);
    }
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
