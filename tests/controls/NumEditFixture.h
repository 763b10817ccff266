// SPDX-License-Identifier: MIT
#pragma once

// What the field's tests and those of its helpers share: the window's field
// settings, a wheel turn sent straight to a widget, and a focused field in an
// active window that records its changes and error events.

#include "Edit2.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <ostream>
#include <vector>

// Readable failure messages for texts.
inline void PrintTo(const QString& S, std::ostream* Os) {
    *Os << '"' << S.toStdString() << '"';
}

// The main window's sphere fields and cylinder effect fields.
void MakeSphereField(TNumEdit& E);
void MakeEffectField(TNumEdit& E);

QColor BaseColor(const QWidget& W);

// A turn of the wheel sent to Target itself; returns whether someone accepted it.
bool SendWheel(QWidget& Target, QPoint Angle, Qt::MouseButtons Buttons = Qt::NoButton,
               Qt::KeyboardModifiers Modifiers = Qt::NoModifier);
bool SendWheel(QWidget& Target, int Delta, Qt::MouseButtons Buttons = Qt::NoButton,
               Qt::KeyboardModifiers Modifiers = Qt::NoModifier);

// Shows the window and moves the focus into it (and to Target).
void ShowActive(QWidget& Window, QWidget& Target);

struct TErrorCall {
    QObject* Sender;
    double Maxvalue;
    double Minvalue;
    double Value;
};

// A field with the focus in an active window, a second edit to take the focus
// away, and a record of the texts at each change and of the error events.
class NumEditTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Text, then the caret at SelStart or, with SelLength, a selection; forgets
    // what setting them up reported.
    void Arrange(const QString& Text, int SelStart = -1, int SelLength = 0);
    void ExpectErrors(const std::vector<double>& Values);

    std::vector<QString> ChangeTexts;
    std::vector<TErrorCall> Errors;
    QWidget Window;
    TNumEdit* Edit = nullptr;
    QLineEdit* Other = nullptr;
};
