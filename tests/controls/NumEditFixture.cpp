// SPDX-License-Identifier: MIT
#include "NumEditFixture.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

// Prepares fields and sends them input for the control tests. SetUp builds a window with a focused
// field whose changes and errors are appended to two records. A test then calls Arrange, which
// empties those records last, acts on the field and compares what was recorded since.
void MakeSphereField(TNumEdit& E) {
    E.SetMinvalue(-100);
    E.SetMaxvalue(100);
    E.SetPlusZeigen(true);
    E.SetDecimals(2);
    E.SetWheelValue(0.25);
    E.SetWheelValueShift(1);
}

void MakeEffectField(TNumEdit& E) {
    E.SetMinvalue(0);
    E.SetMaxvalue(100);
    E.SetPlusZeigen(false);
    E.SetDecimals(0);
    E.SetWheelValue(50);
    E.SetWheelValueShift(100);
}

QColor BaseColor(const QWidget& W) {
    return W.palette().color(QPalette::Base);
}

// sendEvent delivers before it returns, so the event's accepted flag can be read straight
// afterwards. The position is Target's centre, e.g. (40, 12) in a field of 80 x 24.
bool SendWheel(QWidget& Target, QPoint Angle, Qt::MouseButtons Buttons,
               Qt::KeyboardModifiers Modifiers) {
    const QPointF Pos(Target.width() / 2.0, Target.height() / 2.0);
    QWheelEvent Event(Pos, Target.mapToGlobal(Pos), QPoint(), Angle, Buttons, Modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Target, &Event);
    return Event.isAccepted();
}

bool SendWheel(QWidget& Target, int Delta, Qt::MouseButtons Buttons,
               Qt::KeyboardModifiers Modifiers) {
    return SendWheel(Target, QPoint(0, Delta), Buttons, Modifiers);
}

// A failed ASSERT returns only from this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
void ShowActive(QWidget& Window, QWidget& Target) {
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    Target.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(Target.hasFocus());
}

void NumEditTest::SetUp() {
    Window.resize(320, 120);
    Edit = new TNumEdit(&Window);
    Edit->setGeometry(10, 10, 80, 24);
    Other = new QLineEdit(&Window);
    Other->setGeometry(100, 10, 80, 24);
    QObject::connect(Edit, &TNumEdit::OnChange, [this] { ChangeTexts.push_back(Edit->text()); });
    Edit->SetOnNumEditError([this](QObject* Sender, double Max, double Min, double& Value) {
        Errors.push_back({Sender, Max, Min, Value});
    });
    ASSERT_NO_FATAL_FAILURE(ShowActive(Window, *Edit));
}

// A negative SelStart leaves the caret where setText put it.
void NumEditTest::Arrange(const QString& Text, int SelStart, int SelLength) {
    Edit->setText(Text);
    if (SelLength > 0)
        Edit->setSelection(SelStart, SelLength);
    else if (SelStart >= 0)
        Edit->setCursorPosition(SelStart);
    ChangeTexts.clear();
    Errors.clear();
}

// The sizes must match before the loop, which indexes Errors by the length of Values.
void NumEditTest::ExpectErrors(const std::vector<double>& Values) {
    ASSERT_EQ(Errors.size(), Values.size());
    for (size_t I = 0; I < Values.size(); ++I) {
        EXPECT_EQ(Errors[I].Sender, Edit);
        EXPECT_EQ(Errors[I].Maxvalue, Edit->GetMaxvalue());
        EXPECT_EQ(Errors[I].Minvalue, Edit->GetMinvalue());
        EXPECT_DOUBLE_EQ(Errors[I].Value, Values[I]);
    }
}
