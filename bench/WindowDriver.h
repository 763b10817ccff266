// SPDX-License-Identifier: MIT
#pragma once

// Windows shown and driven the way a user drives them: key events to the
// focused field, the chart's scroll bars; each step waits until the chart
// has repainted. A step that cannot finish throws.

#include "FloorWindow.h"
#include "NumEditWheelRouter.h"
#include "cylinderwirkung1.h"

#include <QObject>
#include <QSize>

#include <cstdint>

class QScrollArea;
class QScrollBar;
class QWidget;

// Counts the paint events that reach one widget.
class TPaintCounter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    int64_t GetCount() const { return FCount; }
    // The pixels all paints so far had to cover.
    int64_t GetPixels() const { return FPixels; }

private:
    int64_t FCount = 0;
    int64_t FPixels = 0;
};

// Any window with a chart widget: shown, and driven by keys to its focused
// field, each key waited for until the window's frame is painted. The field
// repaints in every one; the chart, in the same frame, only when the key
// changed what it shows.
class TShownWindow {
public:
    // Shows Window and waits for Chart's first paint.
    TShownWindow(QWidget& Window, QWidget& Chart);
    ~TShownWindow();
    TShownWindow(const TShownWindow&) = delete;
    TShownWindow& operator=(const TShownWindow&) = delete;

    const TPaintCounter& Paints() const { return FPaints; }
    const TPaintCounter& FieldPaints() const { return FFieldPaints; }

    // Gives the field the focus, as a click or Tab would.
    void Focus(QWidget& Field);
    // One key press and release on the focused field, then its frame;
    // returns the number of chart paints seen meanwhile.
    int64_t PressOnFocused(Qt::Key Key);
    // Waits until Counter has seen more than Count paints.
    static void WaitForPaintAfter(const TPaintCounter& Counter, int64_t Count);
    // Lets pending events, and the repaints they cause, run out.
    void Settle();
    // Moves the bar by Delta, as far as it goes, and waits for the chart's
    // repaint; returns the number of chart paints seen meanwhile.
    int64_t ScrollBy(QScrollBar& Bar, int Delta);

private:
    QWidget& FChart;
    TPaintCounter FPaints;
    QWidget* FField = nullptr;
    TPaintCounter FFieldPaints;
};

// The real main window.
class TWindowDriver {
public:
    TWindowDriver();

    TForm1& Form() { return FForm; }
    TShownWindow& Shown() { return FShown; }
    QSize ChartSize() const;
    QScrollArea& ScrollBox() { return *FScrollBox; }

    void Focus(const char* FieldName);
    // Replaces the field's text key by key: Home, Shift+End, then the
    // characters, each waited for until its frame is painted.
    void Type(const char* FieldName, const char* Text);

    // Ranges 1 and 2 as far as the field limits go, focus back on range 1's
    // upper sphere; checks that the chart then has its largest size.
    void DriveToLargestChart();
    // Ctrl with Key on the focused field, as a window shortcut takes it,
    // and the repaints it causes.
    void PressWithControl(Qt::Key Key);
    // Each scroll bar to the given fraction of its range, 0 to 1.
    void ScrollTo(double FractionX, double FractionY);
    // The vertical scroll bar from top to bottom in page steps, every
    // position painted before the next; returns the number of positions.
    int32_t ScrollThroughChart();

private:
    template <typename T> T* Find(const char* Name);
    // Moves the bar and waits for the repaint, when it moved at all.
    void SetScrollValue(QScrollBar* Bar, int Value);
    // Shows the window with its wheel routing, as the program does, before
    // the chart's paints are counted.
    TForm1& ShownAsTheProgramShowsIt(TForm1& Form);

    TNumEditWheelRouter FWheelRouter;
    TForm1 FForm;
    TShownWindow FShown;
    QScrollArea* FScrollBox = nullptr;
};

// The floor window, focused on its field.
// The scrolling floor window with a chart of the largest chart's size, in
// the middle of its scroll range.
class TFloorScrollDriver {
public:
    TFloorScrollDriver();

    TFloorScrollWindow& Window() { return FWindow; }
    TShownWindow& Shown() { return FShown; }

private:
    TFloorScrollWindow FWindow;
    TShownWindow FShown;
};

class TFloorDriver {
public:
    TFloorDriver();

    TFloorWindow& Window() { return FWindow; }
    TShownWindow& Shown() { return FShown; }

private:
    TFloorWindow FWindow;
    TShownWindow FShown;
};

// Throws unless the floor's window, field and chart area have the sizes
// and places of the real window's.
void CheckFloorMatchesWindow();
