#pragma once

// The real main window, shown and driven the way a user drives it: key
// events to the focused field, the chart's scroll bars; each step waits
// until the chart has repainted. A step that cannot finish throws.

#include "NumEditWheelRouter.h"
#include "cylinderwirkung1.h"

#include <QObject>
#include <QRect>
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
    // The rectangle the last paint had to cover, in the widget's coordinates.
    QRect GetLastRect() const { return FLastRect; }

private:
    int64_t FCount = 0;
    QRect FLastRect;
};

class TWindowDriver {
public:
    // Shows a new window and waits for its first chart paint.
    TWindowDriver();
    ~TWindowDriver();
    TWindowDriver(const TWindowDriver&) = delete;
    TWindowDriver& operator=(const TWindowDriver&) = delete;

    TForm1& Form() { return FForm; }
    const TPaintCounter& Paints() const { return FPaints; }
    QSize ChartSize() const;

    // Gives the field the focus, as a click or Tab would.
    void Focus(const char* FieldName);
    // Replaces the field's text key by key: Home, Shift+End, then the
    // characters, each waited for until the chart has repainted.
    void Type(const char* FieldName, const char* Text);
    // One key press and release on the focused field, then its repaint.
    void PressOnFocused(Qt::Key Key);

    // Ranges 1 and 2 as far as the field limits go, focus back on range 1's
    // upper sphere; checks that the chart then has its largest size.
    void DriveToLargestChart();
    // Both scroll bars to the middle of their ranges.
    void ScrollToMiddle();
    // The vertical scroll bar from top to bottom in page steps, every
    // position painted before the next; returns the number of positions.
    int32_t ScrollThroughChart();

    // Lets pending events, and the repaints they cause, run out.
    void Settle();

private:
    template <typename T> T* Find(const char* Name);
    void WaitForPaintAfter(int64_t Count);
    // Moves the bar and waits for the repaint, when it moved at all.
    void SetScrollValue(QScrollBar* Bar, int Value);

    // On the application, as the program has it.
    TNumEditWheelRouter FWheelRouter;
    TForm1 FForm;
    TPaintCounter FPaints;
    QWidget* FPaintBox = nullptr;
    QScrollArea* FScrollBox = nullptr;
};
