// SPDX-License-Identifier: MIT
// Fuzz target for the numeric field: a field with the settings of one of the
// window's fields receives any sequence of key strokes, wheel turns (any
// delta), pastes, selections and focus changes. After each one its value is
// the number its text holds, and nothing is thrown out of a handler; a key
// adds no character that cannot form a number, unless it pastes, takes back
// or redoes.
#include "Dtools1.h"
#include "Edit2.h"
#include "FuzzInput.h"
#include "cylinderwirkung1.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QMetaProperty>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// The number a text stands for, read independently of the field: as a
// double, and 0 beyond the double range.
double ExpectedValue(const QString& Text) {
    const auto X = static_cast<double>(StrToFloatSafe(Text.toStdString()));
    return std::isinf(X) ? 0.0 : X;
}

// The window whose fields lend their settings; it lives for the run, and
// like the application object it is never destroyed.
const TForm1& LayoutForm() {
    static const auto& Form = *new TForm1;
    return Form;
}

// A fresh field with every design property and the start text of one of
// the window's fields, so each input starts from the same state.
void CopyField(const TNumEdit& From, TNumEdit& To) {
    const QMetaObject& Meta = TNumEdit::staticMetaObject;
    for (int I = Meta.propertyOffset(); I < Meta.propertyCount(); ++I) {
        const QMetaProperty P = Meta.property(I);
        if (P.isStored() && P.isWritable())
            P.write(&To, P.read(&From));
    }
    To.setText(From.text());
}

constexpr Qt::Key kKeys[] = {
    Qt::Key_0,      Qt::Key_1,      Qt::Key_5,      Qt::Key_9,    Qt::Key_Period, Qt::Key_Comma,
    Qt::Key_Plus,   Qt::Key_Minus,  Qt::Key_E,      Qt::Key_A,    Qt::Key_Space,  Qt::Key_Backspace,
    Qt::Key_Delete, Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Home, Qt::Key_End,    Qt::Key_Up,
    Qt::Key_Down,   Qt::Key_PageUp, Qt::Key_Return, Qt::Key_Tab,  Qt::Key_V,      Qt::Key_X,
    Qt::Key_Z,      Qt::Key_C,      Qt::Key_Y,
};

Qt::KeyboardModifiers Modifiers(uint8_t B) {
    Qt::KeyboardModifiers M;
    M.setFlag(Qt::ShiftModifier, (B & 1) != 0);
    M.setFlag(Qt::ControlModifier, (B & 2) != 0);
    M.setFlag(Qt::AltModifier, (B & 4) != 0);
    return M;
}

// The text a key reports as X does, or any UTF-16 unit at all.
QString KeyText(Qt::Key Key, Qt::KeyboardModifiers M, TFuzzInput& In) {
    if (In.Byte() % 8 == 0)
        return QString(QChar(In.Raw<char16_t>()));
    switch (Key) {
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Return:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    default:
        break;
    }
    if (M.testFlag(Qt::ControlModifier) || Key > 0xff)
        return {};
    return QString(QChar(Key)).toLower();
}

// How many of the text's characters can form no number.
qsizetype NoNumberCharacters(const QString& Text) {
    return std::ranges::count_if(
        Text, [](QChar C) { return !QStringView(u"1234567890.,+-").contains(C); });
}

// A paste, an undo or a redo may bring any text the clipboard or the history holds.
bool BringsText(const QKeyEvent& Press) {
    return Press.matches(QKeySequence::Paste) || Press.matches(QKeySequence::Undo) ||
           Press.matches(QKeySequence::Redo) ||
           Press.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

void PressKey(TFuzzInput& In, TNumEdit& Edit) {
    const Qt::Key Key = kKeys[In.Byte() % std::size(kKeys)];
    const Qt::KeyboardModifiers M = Modifiers(In.Byte());
    const qsizetype Before = NoNumberCharacters(Edit.text());
    QKeyEvent Press(QEvent::KeyPress, Key, M, KeyText(Key, M, In));
    QApplication::sendEvent(&Edit, &Press);
    QKeyEvent Release(QEvent::KeyRelease, Key, M, Press.text());
    QApplication::sendEvent(&Edit, &Release);
    Require(BringsText(Press) || NoNumberCharacters(Edit.text()) <= Before);
}

int WheelDelta(TFuzzInput& In) {
    static constexpr int kDeltas[] = {120, -120, 240, -360, 1, -1, 119, -119, 0, INT_MAX, INT_MIN};
    const uint8_t B = In.Byte();
    return B < std::size(kDeltas) ? kDeltas[B] : In.Raw<int32_t>();
}

void TurnWheel(TFuzzInput& In, TNumEdit& Edit) {
    const int Delta = WheelDelta(In);
    const uint8_t B = In.Byte();
    const Qt::MouseButtons Buttons = (B & 8) != 0 ? Qt::LeftButton : Qt::NoButton;
    const QPointF Pos(Edit.width() / 2.0, Edit.height() / 2.0);
    QWheelEvent Wheel(Pos, Pos, QPoint(), QPoint(0, Delta), Buttons, Modifiers(B),
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Edit, &Wheel);
}

// As the context menu pastes, past the key filter. At times a short piece
// is repeated into a text longer than the field holds.
void Paste(TFuzzInput& In, TNumEdit& Edit) {
    constexpr qsizetype kLongest = 70000;
    const std::string Piece = In.Text();
    QString Text = QString::fromUtf8(Piece.data(), qsizetype(Piece.size()));
    if (In.Byte() % 16 == 0 && !Text.isEmpty())
        Text = Text.repeated(1 + In.Raw<uint16_t>() % (kLongest / Text.size()));
    QGuiApplication::clipboard()->setText(Text);
    Edit.paste();
}

void Select(TFuzzInput& In, TNumEdit& Edit) {
    const auto Start = In.Raw<int16_t>();
    const auto Length = In.Raw<int16_t>();
    if (Length % 2 == 0)
        Edit.setCursorPosition(Start);
    else
        Edit.setSelection(Start, Length);
}

void ChangeFocus(TFuzzInput& In, TNumEdit& Edit) {
    static constexpr Qt::FocusReason kReasons[] = {Qt::TabFocusReason, Qt::MouseFocusReason,
                                                   Qt::PopupFocusReason,
                                                   Qt::ActiveWindowFocusReason};
    const uint8_t B = In.Byte();
    QFocusEvent Focus((B & 1) != 0 ? QEvent::FocusIn : QEvent::FocusOut,
                      kReasons[(B >> 1) % std::size(kReasons)]);
    QApplication::sendEvent(&Edit, &Focus);
}

void Step(TFuzzInput& In, TNumEdit& Edit) {
    switch (In.Byte() % 6) {
    case 0:
    case 1:
        PressKey(In, Edit);
        break;
    case 2:
        TurnWheel(In, Edit);
        break;
    case 3:
        Paste(In, Edit);
        break;
    case 4:
        Select(In, Edit);
        break;
    default:
        ChangeFocus(In, Edit);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the run ends with exit(), after Qt's own statics are
    // gone, and an application object destroyed then crashes.
    [[maybe_unused]] static auto& Application = *new QApplication(*argc, *argv);
    LayoutForm();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    TFuzzInput In(Data, Size);
    const QList<TNumEdit*> Fields = LayoutForm().findChildren<TNumEdit*>();
    TNumEdit Edit;
    CopyField(*Fields[In.Byte() % Fields.size()], Edit);

    while (!In.Empty()) {
        try {
            Step(In, Edit);
        } catch (...) {
            Require(false); // an exception must never leave an event handler
        }
        const double Value = Edit.GetValue();
        Require(Value == ExpectedValue(Edit.text()) && !std::isnan(Value));
    }
    return 0;
}
