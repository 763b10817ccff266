// SPDX-License-Identifier: MIT
#include "WindowDriver.h"

#include "ChartGeometry.h"
#include "Edit2.h"
#include "ProgramWindow.h"
#include "cylinderwirkungTypes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Far beyond any frame; only a paint that never comes reaches it.
constexpr qint64 kPaintTimeoutMs = 5000;
constexpr int kSettleMs = 30;

std::string Str(const QString& S) {
    return S.toStdString();
}

std::string Str(const QRect& R) {
    return std::to_string(R.x()) + "," + std::to_string(R.y()) + " " + std::to_string(R.width()) +
           " x " + std::to_string(R.height());
}

} // namespace

bool TPaintCounter::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::Paint) {
        ++FCount;
        for (const QRect& R : static_cast<QPaintEvent*>(Event)->region())
            FPixels += int64_t(R.width()) * R.height();
    }
    return QObject::eventFilter(Watched, Event);
}

TShownWindow::TShownWindow(QWidget& Window, QWidget& Chart) : FChart(Chart) {
    FChart.installEventFilter(&FPaints);
    Window.show();
    QApplication::setActiveWindow(&Window);
    if (!QTest::qWaitForWindowExposed(&Window) || !QTest::qWaitForWindowActive(&Window))
        throw std::runtime_error("the window did not become visible and active");
    WaitForPaintAfter(FPaints, 0);
    Settle();
}

TShownWindow::~TShownWindow() {
    FChart.removeEventFilter(&FPaints);
    if (FField != nullptr)
        FField->removeEventFilter(&FFieldPaints);
}

void TShownWindow::WaitForPaintAfter(const TPaintCounter& Counter, int64_t Count) {
    QElapsedTimer Timer;
    Timer.start();
    while (Counter.GetCount() <= Count) {
        if (Timer.elapsed() > kPaintTimeoutMs)
            throw std::runtime_error("no repaint within " + std::to_string(kPaintTimeoutMs) +
                                     " ms");
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void TShownWindow::Settle() {
    QCoreApplication::sendPostedEvents();
    QTest::qWait(kSettleMs);
}

void TShownWindow::Focus(QWidget& Field) {
    if (FField != nullptr)
        FField->removeEventFilter(&FFieldPaints);
    FField = &Field;
    FField->installEventFilter(&FFieldPaints);
    Field.setFocus(Qt::TabFocusReason);
    Settle();
    if (QApplication::focusWidget() != &Field)
        throw std::runtime_error(Str(Field.objectName()) + " did not take the focus");
}

int64_t TShownWindow::PressOnFocused(Qt::Key Key) {
    if (FField == nullptr || QApplication::focusWidget() != FField)
        throw std::runtime_error("the field given the focus no longer has it");
    const int64_t Count = FPaints.GetCount();
    const int64_t Frames = FFieldPaints.GetCount();
    QTest::keyClick(FField, Key);
    WaitForPaintAfter(FFieldPaints, Frames);
    return FPaints.GetCount() - Count;
}

int64_t TShownWindow::ScrollBy(QScrollBar& Bar, int Delta) {
    const int64_t Count = FPaints.GetCount();
    const int Before = Bar.value();
    Bar.setValue(Before + Delta);
    if (Bar.value() == Before)
        throw std::runtime_error("the scroll bar is at its end");
    WaitForPaintAfter(FPaints, Count);
    return FPaints.GetCount() - Count;
}

TWindowDriver::TWindowDriver()
    : FShown(ShownAsTheProgramShowsIt(FForm), *Find<QWidget>("PaintBox1")),
      FScrollBox(Find<QScrollArea>("ScrollBox1")) {}

TForm1& TWindowDriver::ShownAsTheProgramShowsIt(TForm1& Form) {
    ShowProgramWindow(Form, FWheelRouter);
    return Form;
}

template <typename T> T* TWindowDriver::Find(const char* Name) {
    T* Widget = FForm.findChild<T*>(Name);
    if (Widget == nullptr)
        throw std::runtime_error(std::string("the window has no ") + Name);
    return Widget;
}

QSize TWindowDriver::ChartSize() const {
    const TCylinderwirkung& Model = *FForm.GetCylinderwirkung();
    return {Model.GetChartWidth(), Model.GetChartHeight()};
}

void TWindowDriver::Focus(const char* FieldName) {
    FShown.Focus(*Find<TNumEdit>(FieldName));
}

void TWindowDriver::Type(const char* FieldName, const char* Text) {
    Focus(FieldName);
    TNumEdit* Field = Find<TNumEdit>(FieldName);
    QTest::keyClick(Field, Qt::Key_Home);
    QTest::keyClick(Field, Qt::Key_End, Qt::ShiftModifier);
    for (const char* C = Text; *C != '\0'; ++C) {
        const QString Before = Field->text();
        const int64_t Frames = FShown.FieldPaints().GetCount();
        QTest::keyClick(Field, *C);
        if (Field->text() == Before)
            throw std::runtime_error(std::string(FieldName) + " refused '" + *C + "' after \"" +
                                     Str(Before) + "\"");
        TShownWindow::WaitForPaintAfter(FShown.FieldPaints(), Frames);
    }
    if (Field->text() != QString::fromLatin1(Text))
        throw std::runtime_error(std::string(FieldName) + " holds \"" + Str(Field->text()) +
                                 "\" instead of \"" + Text + "\"");
    FShown.Settle();
}

void TWindowDriver::DriveToLargestChart() {
    Type("EdSphVonLb1", "-100");
    Type("EdCylBisLb1", "20");
    Type("EdSphBisLb2", "100");
    Focus("EdSphBisLb1");
    const QSize Chart = ChartSize();
    const QSize Panel = Find<QWidget>("Panel1")->size();
    const QSize Largest(ChartGeometry::kMaxChartWidth, ChartGeometry::kMaxChartHeight);
    if (Chart != Largest || Panel != Largest)
        throw std::runtime_error(
            "largest chart expected " + std::to_string(ChartGeometry::kMaxChartWidth) + " x " +
            std::to_string(ChartGeometry::kMaxChartHeight) + ", model has " +
            std::to_string(Chart.width()) + " x " + std::to_string(Chart.height()) + ", panel " +
            std::to_string(Panel.width()) + " x " + std::to_string(Panel.height()));
}

void TWindowDriver::SetScrollValue(QScrollBar* Bar, int Value) {
    if (Bar->value() == Value)
        return;
    const int64_t Count = FShown.Paints().GetCount();
    Bar->setValue(Value);
    TShownWindow::WaitForPaintAfter(FShown.Paints(), Count);
}

void TWindowDriver::PressWithControl(Qt::Key Key) {
    QTest::keyClick(QApplication::focusWidget(), Key, Qt::ControlModifier);
    FShown.Settle();
}

void TWindowDriver::ScrollTo(double FractionX, double FractionY) {
    for (const auto& [Bar, Fraction] : {std::pair{FScrollBox->horizontalScrollBar(), FractionX},
                                        {FScrollBox->verticalScrollBar(), FractionY}}) {
        if (Bar->maximum() <= Bar->minimum())
            throw std::runtime_error("the chart area has nothing to scroll");
        SetScrollValue(Bar, Bar->minimum() +
                                int(std::lround(Fraction * (Bar->maximum() - Bar->minimum()))));
    }
    FShown.Settle();
}

int32_t TWindowDriver::ScrollThroughChart() {
    QScrollBar* Bar = FScrollBox->verticalScrollBar();
    SetScrollValue(Bar, Bar->minimum());
    int32_t Positions = 1;
    while (Bar->value() < Bar->maximum()) {
        SetScrollValue(Bar, std::min(Bar->value() + Bar->pageStep(), Bar->maximum()));
        ++Positions;
    }
    FShown.Settle();
    return Positions;
}

TFloorScrollDriver::TFloorScrollDriver()
    : FWindow(QSize(ChartGeometry::kMaxChartWidth, ChartGeometry::kMaxChartHeight)),
      FShown(FWindow, FWindow.Chart()) {
    for (QScrollBar* Bar :
         {FWindow.ScrollBox().horizontalScrollBar(), FWindow.ScrollBox().verticalScrollBar()}) {
        const int64_t Count = FShown.Paints().GetCount();
        Bar->setValue((Bar->minimum() + Bar->maximum()) / 2);
        TShownWindow::WaitForPaintAfter(FShown.Paints(), Count);
    }
    FShown.Settle();
}

TFloorDriver::TFloorDriver() : FShown(FWindow, FWindow.Chart()) {
    FShown.Focus(FWindow.Field());
}

void CheckFloorMatchesWindow() {
    TForm1 Form;
    const auto* Field = Form.findChild<QWidget*>("EdSphBisLb1");
    const auto* Box = Form.findChild<QScrollArea*>("ScrollBox1");
    if (Field == nullptr || Box == nullptr)
        throw std::runtime_error("the window has no EdSphBisLb1 or no ScrollBox1");
    // The chart area with both scroll bars shown, as the largest chart has it.
    const int Bar = Box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Box);
    const QRect FieldRect(Field->mapTo(&Form, QPoint(0, 0)), Field->size());
    const QRect Inside = Box->contentsRect();
    const QRect ChartRect(Box->mapTo(&Form, Inside.topLeft()), Inside.size() - QSize(Bar, Bar));
    const QRect BoxRect(Box->mapTo(&Form, QPoint(0, 0)), Box->size());
    TFloorScrollWindow Floor(QSize(ChartGeometry::kMaxChartWidth, ChartGeometry::kMaxChartHeight));
    const QScrollArea& FloorBox = Floor.ScrollBox();
    if (Form.size() != kFloorWindowSize || FieldRect != kFloorFieldRect ||
        ChartRect != kFloorChartRect || BoxRect != kFloorScrollBoxRect ||
        FloorBox.contentsRect() != Inside)
        throw std::runtime_error("the floor no longer matches the window: window " +
                                 Str(QRect(QPoint(), Form.size())) + ", field " + Str(FieldRect) +
                                 ", chart area " + Str(ChartRect) + ", scroll box " + Str(BoxRect));
}
