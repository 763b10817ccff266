#include "WindowDriver.h"

#include "ChartValues.h"
#include "Edit2.h"
#include "cylinderwirkungTypes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Far beyond any frame; only a paint that never comes reaches it.
constexpr qint64 kPaintTimeoutMs = 5000;
constexpr int kSettleMs = 30;

std::string Str(const QString& S) {
    return S.toStdString();
}

} // namespace

bool TPaintCounter::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::Paint) {
        ++FCount;
        FLastRect = static_cast<QPaintEvent*>(Event)->rect();
    }
    return QObject::eventFilter(Watched, Event);
}

TWindowDriver::TWindowDriver() {
    QApplication::instance()->installEventFilter(&FWheelRouter);
    FPaintBox = Find<QWidget>("PaintBox1");
    FScrollBox = Find<QScrollArea>("ScrollBox1");
    FPaintBox->installEventFilter(&FPaints);
    FForm.show();
    QApplication::setActiveWindow(&FForm);
    if (!QTest::qWaitForWindowExposed(&FForm) || !QTest::qWaitForWindowActive(&FForm))
        throw std::runtime_error("the window did not become visible and active");
    WaitForPaintAfter(0);
    Settle();
}

TWindowDriver::~TWindowDriver() {
    FPaintBox->removeEventFilter(&FPaints);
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

void TWindowDriver::WaitForPaintAfter(int64_t Count) {
    QElapsedTimer Timer;
    Timer.start();
    while (FPaints.GetCount() <= Count) {
        if (Timer.elapsed() > kPaintTimeoutMs)
            throw std::runtime_error("the chart was not repainted within " +
                                     std::to_string(kPaintTimeoutMs) + " ms");
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void TWindowDriver::Settle() {
    QCoreApplication::sendPostedEvents();
    QTest::qWait(kSettleMs);
}

void TWindowDriver::Focus(const char* FieldName) {
    TNumEdit* Field = Find<TNumEdit>(FieldName);
    Field->setFocus(Qt::TabFocusReason);
    Settle();
    if (QApplication::focusWidget() != Field)
        throw std::runtime_error(std::string(FieldName) + " did not take the focus");
}

void TWindowDriver::Type(const char* FieldName, const char* Text) {
    Focus(FieldName);
    TNumEdit* Field = Find<TNumEdit>(FieldName);
    QTest::keyClick(Field, Qt::Key_Home);
    QTest::keyClick(Field, Qt::Key_End, Qt::ShiftModifier);
    for (const char* C = Text; *C != '\0'; ++C) {
        const QString Before = Field->text();
        const int64_t Count = FPaints.GetCount();
        QTest::keyClick(Field, *C);
        if (Field->text() == Before)
            throw std::runtime_error(std::string(FieldName) + " refused '" + *C + "' after \"" +
                                     Str(Before) + "\"");
        WaitForPaintAfter(Count);
    }
    if (Field->text() != QString::fromLatin1(Text))
        throw std::runtime_error(std::string(FieldName) + " holds \"" + Str(Field->text()) +
                                 "\" instead of \"" + Text + "\"");
    Settle();
}

void TWindowDriver::PressOnFocused(Qt::Key Key) {
    QWidget* Field = QApplication::focusWidget();
    if (Field == nullptr)
        throw std::runtime_error("no field has the focus");
    const int64_t Count = FPaints.GetCount();
    QTest::keyClick(Field, Key);
    WaitForPaintAfter(Count);
}

void TWindowDriver::DriveToLargestChart() {
    Type("EdSphVonLb1", "-100");
    Type("EdCylBisLb1", "20");
    Type("EdSphBisLb2", "100");
    Focus("EdSphBisLb1");
    const QSize Chart = ChartSize();
    const QSize Panel = Find<QWidget>("Panel1")->size();
    const QSize Largest(kMaxChartWidth, kMaxChartHeight);
    if (Chart != Largest || Panel != Largest)
        throw std::runtime_error(
            "largest chart expected " + std::to_string(kMaxChartWidth) + " x " +
            std::to_string(kMaxChartHeight) + ", model has " + std::to_string(Chart.width()) +
            " x " + std::to_string(Chart.height()) + ", panel " + std::to_string(Panel.width()) +
            " x " + std::to_string(Panel.height()));
}

void TWindowDriver::SetScrollValue(QScrollBar* Bar, int Value) {
    if (Bar->value() == Value)
        return;
    const int64_t Count = FPaints.GetCount();
    Bar->setValue(Value);
    WaitForPaintAfter(Count);
}

void TWindowDriver::ScrollToMiddle() {
    for (QScrollBar* Bar : {FScrollBox->horizontalScrollBar(), FScrollBox->verticalScrollBar()}) {
        if (Bar->maximum() <= Bar->minimum())
            throw std::runtime_error("the chart area has nothing to scroll");
        SetScrollValue(Bar, (Bar->minimum() + Bar->maximum()) / 2);
    }
    Settle();
}

int32_t TWindowDriver::ScrollThroughChart() {
    QScrollBar* Bar = FScrollBox->verticalScrollBar();
    SetScrollValue(Bar, Bar->minimum());
    int32_t Positions = 1;
    while (Bar->value() < Bar->maximum()) {
        SetScrollValue(Bar, std::min(Bar->value() + Bar->pageStep(), Bar->maximum()));
        ++Positions;
    }
    Settle();
    return Positions;
}
