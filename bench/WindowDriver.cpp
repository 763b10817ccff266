// SPDX-License-Identifier: MIT
#include "WindowDriver.h"

#include "Edit2.h"
#include "ProgramWindow.h"
#include "cylinderwirkungTypes.h"

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Far beyond any frame; only a paint that never comes reaches it.
constexpr qint64 kPaintTimeoutMs = 5000;
// A fixed span, since Settle has no count to wait on and cannot know whether a repaint will come
// at all.
constexpr int kSettleMs = 30;

// Qt's own text of a value, for the messages.
template <typename T> std::string Str(const T& Value) {
    QString Text;
    // The temporary QDebug is finished at the end of this statement, so Text is complete before it
    // is converted.
    QDebug(&Text).nospace().noquote() << Value;
    return Text.toStdString();
}

template <typename T> T& Find(const QWidget& Window, const char* Name) {
    // Matches class as well as name, in nested children too: a widget of that name but another
    // class counts as missing.
    T* Widget = Window.findChild<T*>(Name);
    if (Widget == nullptr)
        throw std::runtime_error(std::string("the window has no ") + Name);
    return *Widget;
}

// Waits until Counter has seen more than Count paints.
void WaitForPaintAfter(const int64_t& Counter, int64_t Count) {
    QElapsedTimer Timer;
    Timer.start();
    // Counter refers to a count that eventFilter raises while events are processed below, so each
    // round sees its new value. With Count 4 the loop ends at 5.
    while (Counter <= Count) {
        if (Timer.elapsed() > kPaintTimeoutMs)
            throw std::runtime_error("no repaint within " + std::to_string(kPaintTimeoutMs) +
                                     " ms");
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Replaces the field's text key by key: Home, Shift+End, then the
// characters, each waited for until its frame is painted.
void Type(TWindowDriver& Driver, const char* FieldName, const char* Text) {
    TNumEdit& Field = Driver.Field(FieldName);
    Driver.Focus(Field);
    // These two keys select the whole text, so the first character typed replaces it.
    QTest::keyClick(&Field, Qt::Key_Home);
    QTest::keyClick(&Field, Qt::Key_End, Qt::ShiftModifier);
    // Digits and the minus sign are their own key codes.
    for (const char* C = Text; *C != '\0'; ++C)
        Driver.PressOnFocused(Qt::Key(*C));
    // A painted frame does not prove that the field accepted the key, so the text itself is
    // compared.
    if (Field.text() != QString::fromLatin1(Text))
        throw std::runtime_error(std::string(FieldName) + " holds \"" + Str(Field.text()) +
                                 "\" instead of \"" + Text + "\"");
    Driver.Settle();
}

// Where the widget lies in its window.
QRect InWindow(const QWidget& Widget, const QRect& Rect) {
    return {Widget.mapTo(Widget.window(), Rect.topLeft()), Rect.size()};
}

} // namespace

TShownWindow::TShownWindow(QWidget& Window, QWidget& Chart) : FChart(Chart) {
    // Installed before show(), so that a paint during the waits below is already counted; missed,
    // it could leave the wait for a count above 0 to time out.
    FChart.installEventFilter(this);
    Window.show();
    QApplication::setActiveWindow(&Window);
    if (!QTest::qWaitForWindowExposed(&Window) || !QTest::qWaitForWindowActive(&Window))
        throw std::runtime_error("the window did not become visible and active");
    WaitForPaintAfter(FChartPaints, 0);
    Settle();
}

// Counts the paints of the chart and of the focused field.
bool TShownWindow::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::Paint)
        return false;
    // Only the chart and the field last given to Focus carry this filter, so whatever is not the
    // chart is that field. Returning false lets the widget still handle its paint.
    if (Watched != &FChart) {
        ++FFieldPaints;
        return false;
    }
    ++FChartPaints;
    // A paint may cover separate rectangles: 10 x 20 and 5 x 4 add 220 pixels, not the area of the
    // box around both.
    for (const QRect& R : static_cast<QPaintEvent*>(Event)->region())
        FChartPixels += int64_t(R.width()) * R.height();
    return false;
}

void TShownWindow::Settle() {
    QCoreApplication::sendPostedEvents();
    QTest::qWait(kSettleMs);
}

void TShownWindow::Focus(QWidget& Field) {
    // The previous field must stop counting, or its repaints would pass for frames of the new one.
    if (FField != nullptr)
        FField->removeEventFilter(this);
    FField = &Field;
    FField->installEventFilter(this);
    Field.setFocus(Qt::TabFocusReason);
    // Also runs out the repaint the focus change causes, which PressOnFocused could otherwise take
    // for the frame of its key.
    Settle();
    if (QApplication::focusWidget() != &Field)
        throw std::runtime_error(Str(Field.objectName()) + " did not take the focus");
}

int64_t TShownWindow::PressOnFocused(Qt::Key Key) {
    if (FField == nullptr || QApplication::focusWidget() != FField)
        throw std::runtime_error("the field given the focus no longer has it");
    const int64_t Count = FChartPaints;
    // Both counts are taken before the key. The wait is on the field, because a key that leaves
    // the chart as it was would never end a wait on the chart; the result is then 0.
    const int64_t Frames = FFieldPaints;
    QTest::keyClick(FField, Key);
    WaitForPaintAfter(FFieldPaints, Frames);
    return FChartPaints - Count;
}

void TShownWindow::ScrollBy(QScrollBar& Bar, int Delta) {
    const int64_t Count = FChartPaints;
    const int Before = Bar.value();
    // setValue clamps to the bar's range: from 950 with a maximum of 1000, a Delta of 100 moves
    // 50. Only a bar that did not move at all throws, as no repaint would follow.
    Bar.setValue(Before + Delta);
    if (Bar.value() == Before)
        throw std::runtime_error("the scroll bar is at its end");
    WaitForPaintAfter(FChartPaints, Count);
}

void TShownWindow::ScrollTo(QScrollArea& Box, double FractionX, double FractionY) {
    for (const auto& [Bar, Fraction] :
         {std::pair{Box.horizontalScrollBar(), FractionX}, {Box.verticalScrollBar(), FractionY}}) {
        const int Range = Bar->maximum() - Bar->minimum();
        // The distance from the current value: for a range of 0 to 800, fraction 0.5 and value
        // 100, it is 400 - 100 = 300.
        const int Delta = Bar->minimum() + int(std::lround(Fraction * Range)) - Bar->value();
        // A bar already in place is skipped, since ScrollBy throws when nothing moves.
        if (Delta != 0)
            ScrollBy(*Bar, Delta);
    }
    Settle();
}

TProgramWindow::TProgramWindow() {
    ShowProgramWindow(Form, WheelRouter);
}

// TProgramWindow is the first base, so Form is constructed before TShownWindow and Find use it.
// Swapping the bases would break this.
TWindowDriver::TWindowDriver()
    : TShownWindow(Form, Find<QWidget>(Form, "PaintBox1")),
      ScrollBox(Find<QScrollArea>(Form, "ScrollBox1")) {}

TNumEdit& TWindowDriver::Field(const char* Name) {
    return Find<TNumEdit>(Form, Name);
}

void TWindowDriver::DriveToLargestChart() {
    Type(*this, "EdSphVonLb1", "-100");
    Type(*this, "EdCylBisLb1", "20");
    Type(*this, "EdSphBisLb2", "100");
    const TCylinderwirkung& Model = *Form.GetCylinderwirkung();
    // Model and panel are checked separately, so a panel that did not follow the model's size is
    // noticed too.
    const QSize Chart(Model.GetChartWidth(), Model.GetChartHeight());
    const QSize Panel = Find<QWidget>(Form, "Panel1").size();
    if (Chart != kLargestChart || Panel != kLargestChart)
        throw std::runtime_error("largest chart expected " + Str(kLargestChart) + ", model has " +
                                 Str(Chart) + ", panel " + Str(Panel));
}

void TWindowDriver::PressWithControl(Qt::Key Key) {
    // No frame of the field is awaited, so a shortcut that does not repaint it cannot time out.
    QTest::keyClick(QApplication::focusWidget(), Key, Qt::ControlModifier);
    Settle();
}

void TWindowDriver::ScrollThroughChart() {
    QScrollBar& Bar = *ScrollBox.verticalScrollBar();
    ScrollTo(ScrollBox, 0, 0);
    // The last step may be shorter: with maximum 1000 and page step 400 the stops are 0, 400, 800,
    // 1000. The condition keeps ScrollBy from being called at the end, where it would throw.
    while (Bar.value() < Bar.maximum())
        ScrollBy(Bar, Bar.pageStep());
    Settle();
}

TFloorGeometry WindowGeometry() {
    TForm1 Form;
    const auto& Field = Find<QWidget>(Form, "EdSphBisLb1");
    const auto& Box = Find<QScrollArea>(Form, "ScrollBox1");
    // The chart area with both scroll bars shown, as the largest chart has it.
    const int Bar = Box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &Box);
    // The box without its frame, in its own coordinates. Taking the bars off the size alone keeps
    // the top left corner: 300 x 200 with bars of 16 leaves 284 x 184.
    const QRect Inside = Box.contentsRect();
    const TFloorGeometry Geometry{
        Form.size(), InWindow(Field, Field.rect()),
        InWindow(Box, {Inside.topLeft(), Inside.size() - QSize(Bar, Bar)}),
        InWindow(Box, Box.rect())};
    // The floor's stock scroll box frames its chart as the window's does.
    const TFloorScrollWindow Floor(Geometry, kLargestChart);
    if (Floor.ScrollBox.contentsRect() != Inside)
        throw std::runtime_error("the floor's scroll box frames its chart otherwise: " +
                                 Str(Floor.ScrollBox.contentsRect()) + " against the window's " +
                                 Str(Inside));
    return Geometry;
}
