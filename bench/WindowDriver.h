// SPDX-License-Identifier: MIT
#pragma once

// Windows shown and driven the way a user drives them: key events to the
// focused field, the chart's scroll bars; each step waits until the chart
// has repainted. A step that cannot finish throws.

#include "ChartGeometry.h"
#include "FloorWindow.h"
#include "NumEditWheelRouter.h"
#include "cylinderwirkung1.h"

#include <QObject>
#include <QSize>

#include <cstdint>

class QScrollArea;
class QScrollBar;
class TNumEdit;

constexpr QSize kLargestChart(ChartGeometry::kMaxChartWidth, ChartGeometry::kMaxChartHeight);

// Any window with a chart widget, the real one or a floor: shown, and driven
// by keys to its focused field, each key waited for until the window's frame
// is painted. The field repaints in every one; the chart, in the same frame,
// only when the key changed what it shows.
class TShownWindow : public QObject {
public:
    // Shows Window and waits for Chart's first paint.
    TShownWindow(QWidget& Window, QWidget& Chart);

    int64_t ChartPaints() const { return FChartPaints; }
    // The pixels all the chart's paints so far had to cover.
    int64_t ChartPixels() const { return FChartPixels; }

    // Gives the field the focus, as a click or Tab would.
    void Focus(QWidget& Field);
    // One key press and release on the focused field, then its frame;
    // returns the number of chart paints seen meanwhile.
    int64_t PressOnFocused(Qt::Key Key);
    // Lets pending events, and the repaints they cause, run out.
    static void Settle();
    // Moves the bar by Delta and waits for the chart's repaint.
    void ScrollBy(QScrollBar& Bar, int Delta);
    // Each scroll bar of Box to the given fraction of its range, 0 to 1.
    void ScrollTo(QScrollArea& Box, double FractionX, double FractionY);

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QWidget& FChart;
    QWidget* FField = nullptr;
    int64_t FChartPaints = 0;
    int64_t FChartPixels = 0;
    int64_t FFieldPaints = 0;
};

// The real main window, shown as the program shows it before its driver
// counts the chart's paints.
struct TProgramWindow {
    TProgramWindow();

    TNumEditWheelRouter WheelRouter;
    TForm1 Form;
};

// The real main window and the steps that bring it where a case starts.
class TWindowDriver : public TProgramWindow, public TShownWindow {
public:
    TWindowDriver();

    TNumEdit& Field(const char* Name);
    // Ranges 1 and 2 as far as the field limits go, typed key by key; checks
    // that the chart then has its largest size.
    void DriveToLargestChart();
    // Ctrl with Key on the focused field, as a window shortcut takes it,
    // and the repaints it causes.
    void PressWithControl(Qt::Key Key);
    // The vertical scroll bar from top to bottom in page steps, every
    // position painted before the next.
    void ScrollThroughChart();

    QScrollArea& ScrollBox;
};

// The real window's size and where it has the stepped field, the chart area
// and the scroll box, for the floors. Throws unless the floor's scroll box
// frames its chart as the window's does.
TFloorGeometry WindowGeometry();
