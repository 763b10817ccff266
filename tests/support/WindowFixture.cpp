// SPDX-License-Identifier: MIT
#include "WindowFixture.h"

#include "Edit2.h"

#include <QApplication>
#include <QBackingStore>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

void TWindowFixture::SetUp() {
    // On the application, as the program has it.
    QApplication::instance()->installEventFilter(&WheelRouter);
    Form = std::make_unique<TForm1>();
    Form->show();
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
}

const TCylinderwirkung& TWindowFixture::Model() const {
    return *Form->GetCylinderwirkung();
}

QImage TWindowFixture::WholeChart() const {
    auto* Scroll = Form->findChild<QScrollArea*>("ScrollBox1");
    Scroll->horizontalScrollBar()->setValue(0);
    Scroll->verticalScrollBar()->setValue(0);
    auto* Box = Form->findChild<QWidget*>("PaintBox1");
    Box->grab(); // the first paint sizes the panel to the chart
    return Box->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void TWindowFixture::Type(const char* Name, const char* Text) {
    auto* Field = Form->findChild<TNumEdit*>(Name);
    ASSERT_NE(Field, nullptr) << Name;
    Field->setFocus(Qt::TabFocusReason);
    Field->selectAll();
    QTest::keyClicks(Field, Text);
}

void PaintPending() {
    for (int I = 0; I < 3; ++I) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QImage Screen(QWidget& Window) {
    PaintPending();
    QPaintDevice* Device = Window.backingStore()->paintDevice();
    if (Device == nullptr || Device->devType() != QInternal::Image)
        return {};
    return static_cast<QImage*>(Device)->convertToFormat(QImage::Format_RGB32);
}
