// SPDX-License-Identifier: MIT
// The wheel sent to the focused field wherever the pointer is.
#include "NumEditWheelRouter.h"

#include "NumEditFixture.h"
#include "UserInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// A focused sphere field beside a scroll area with tall content, a check box to
// hold the focus instead, and a second field inside the scroll area.
class WheelRouterTest : public ::testing::Test {
protected:
    // The two fields start with different texts, so a step in the wrong one is noticed. The focus
    // is set last, once everything that could take it exists.
    void SetUp() override {
        Window.resize(400, 220);
        Edit = new TNumEdit(&Window);
        Edit->setGeometry(10, 10, 80, 24);
        MakeSphereField(*Edit);
        Edit->setText("+5.00");
        Box = new QCheckBox("Verwenden", &Window);
        Box->setGeometry(10, 50, 100, 24);
        Area = new QScrollArea(&Window);
        Area->setGeometry(150, 10, 200, 150);
        // Created without a parent; setWidget below hands it to Area, which then owns it.
        auto* Content = new QWidget;
        // Far taller than the area's 150 pixels, so the scroll bar has room to move and a
        // Scrolled() of 0 means something.
        Content->setFixedSize(150, 2000);
        Label = new QLabel("Inhalt", Content);
        Label->setGeometry(10, 40, 100, 20);
        Inner = new TNumEdit(Content);
        Inner->setGeometry(10, 10, 80, 24);
        MakeSphereField(*Inner);
        Inner->setText("+1.00");
        Area->setWidget(Content);
        // A filter on the application sees a wheel event before the widget it was sent to.
        qApp->installEventFilter(&Router);
        ASSERT_NO_FATAL_FAILURE(ShowActive(Window, *Edit));
    }

    void TearDown() override { qApp->removeEventFilter(&Router); }

    int Scrolled() const { return Area->verticalScrollBar()->value(); }

    TNumEditWheelRouter Router;
    QWidget Window;
    TNumEdit* Edit = nullptr;
    TNumEdit* Inner = nullptr;
    QCheckBox* Box = nullptr;
    QScrollArea* Area = nullptr;
    QLabel* Label = nullptr;
};

TEST_F(WheelRouterTest, WheelOverAScrollAreaStepsTheFocusedField) {
    // One notch down is one wheel step of 0.25: 5.00 - 0.25 = 4.75.
    SendWheel(*Area->viewport(), -120);
    EXPECT_EQ(Edit->text(), "+4.75");
    EXPECT_EQ(Inner->text(), "+1.00");
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(WheelRouterTest, WheelOverAWidgetThatIgnoresItStepsOnce) {
    // Qt offers an ignored wheel event to the parent widgets in turn, so one turn can pass the
    // filter several times. A second step would give +5.50.
    SendWheel(*Label, 120);
    EXPECT_EQ(Edit->text(), "+5.25");
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(WheelRouterTest, WheelOverAnotherFieldStepsTheFocusedOne) {
    SendWheel(*Inner, 120);
    EXPECT_EQ(Edit->text(), "+5.25");
    EXPECT_EQ(Inner->text(), "+1.00");
}

TEST_F(WheelRouterTest, WheelOverTheFocusedFieldStepsOnce) {
    // The router and the field itself could both act on this turn; +5.50 would show that they did.
    SendWheel(*Edit, 120);
    EXPECT_EQ(Edit->text(), "+5.25");
}

TEST_F(WheelRouterTest, WithoutAFocusedFieldTheScrollAreaScrolls) {
    Box->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Box->hasFocus());
    // Downwards, because the bar starts at 0 and could not move up.
    SendWheel(*Area->viewport(), -120);
    EXPECT_GT(Scrolled(), 0);
    EXPECT_EQ(Edit->text(), "+5.00");
}

// With a check box focused no field changes, and the wheel scrolls what it
// scrolls without fields.
TEST_F(WheelRouterTest, AnUnfocusedFieldPassesTheWheelOn) {
    Box->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Box->hasFocus());
    TurnWheelOver(*Edit, {0, 120});
    TurnWheelOver(*Inner, {0, -120});
    EXPECT_EQ(Edit->text(), "+5.00");
    EXPECT_EQ(Inner->text(), "+1.00");
    EXPECT_GT(Scrolled(), 0);
}

// A widget that zooms with Ctrl and the wheel keeps those turns, also over
// its children; without Ctrl, and elsewhere with it, the focused field steps.
TEST_F(WheelRouterTest, CtrlTurnsOverAZoomingWidgetStayWithIt) {
    KeepZoomWheel(*Area->viewport());
    int CtrlTurns = 0;
    struct TCounter : QObject {
        explicit TCounter(int& Count) : FCount(Count) {}
        bool eventFilter(QObject*, QEvent* Event) override {
            if (Event->type() != QEvent::Wheel)
                return false;
            ++FCount;
            Event->accept();
            return true;
        }
        int& FCount;
    } Counter(CtrlTurns);
    Area->viewport()->installEventFilter(&Counter);
    TurnWheelOver(*Label, {0, 120}, Qt::ControlModifier);
    EXPECT_EQ(CtrlTurns, 1);
    EXPECT_EQ(Edit->text(), "+5.00");
    TurnWheelOver(*Label, {0, 120});
    EXPECT_EQ(Edit->text(), "+5.25");
    TurnWheelOver(*Box, {0, 120}, Qt::ControlModifier);
    EXPECT_EQ(CtrlTurns, 1);
}

TEST_F(WheelRouterTest, AFieldKeepsItsWheelFromTheScrollAreaAroundIt) {
    // Without the router only the field's own handling is left. TearDown removes the filter again,
    // which Qt ignores.
    qApp->removeEventFilter(&Router);
    Inner->setFocus(Qt::TabFocusReason);
    SendWheel(*Inner, -120);
    EXPECT_EQ(Inner->text(), "+0.75");
    EXPECT_EQ(Scrolled(), 0);
}

} // namespace
