// SPDX-License-Identifier: MIT
#include "Edit2.h"

#include "Dtools1.h"
#include "FieldText.h"
#include "LayoutLoading.h"
#include "NumberText.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPalette>
#include <QSignalBlocker>
#include <QValidator>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr int kDesignDpi = 96;
// The layout sizes its fields for the classic 8-point dialog font, whose
// digits are 5 pixels wide: "+100.00" must fit 41 pixels. This face has
// digits that narrow; full hinting keeps each advance a whole pixel, as there.
constexpr char kFieldFamily[] = "Liberation Sans Narrow";
constexpr int kFirstPaintNudge = 4;
constexpr int kWheelNotch = 120;
constexpr std::string_view kNumberCharacters = "1234567890.,+-";
constexpr char kBackspace = '\b';

bool IsSeparator(char C) {
    return C == '.' || C == ',';
}
bool IsSign(char C) {
    return C == '+' || C == '-';
}
bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

bool HoldsSeparator(std::string_view S) {
    return S.find_first_of(".,") != std::string_view::npos;
}

// True when the text after the first Separator already has Decimals characters.
bool DecimalPlacesFull(const std::string& Text, const char* Separator, int32_t Decimals) {
    return static_cast<int64_t>(GetToken(Text, Separator, 2).size()) >= Decimals;
}

// The platform's standard keys by which a line edit edits its text and moves
// in it. They type no character, and what they paste goes through the
// field's text filter as a paste from the context menu does.
constexpr std::array kLineEditKeys{
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::Cut,
    QKeySequence::Copy,
    QKeySequence::Paste,
    QKeySequence::SelectAll,
    QKeySequence::Deselect,
    QKeySequence::DeleteEndOfLine,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteCompleteLine,
    QKeySequence::MoveToNextChar,
    QKeySequence::MoveToPreviousChar,
    QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToStartOfBlock,
    QKeySequence::MoveToEndOfBlock,
    QKeySequence::SelectNextChar,
    QKeySequence::SelectPreviousChar,
    QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,
    QKeySequence::SelectStartOfBlock,
    QKeySequence::SelectEndOfBlock,
};

bool IsLineEditKey(const QKeyEvent& Event) {
    return std::ranges::any_of(kLineEditKeys,
                               [&](QKeySequence::StandardKey Key) { return Event.matches(Key); });
}

// Office programs redo with Ctrl+Y, also where the platform's standard key
// for it is another one.
bool IsOfficeRedo(const QKeyEvent& Event) {
    return Event.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

// The characters a key press types. Ctrl+letter stands for its control
// character, which some platforms do not report as text, unless it is a
// line edit's standard key; Delete edits but types nothing, although some
// platforms report a character for it.
QString TypedCharacters(const QKeyEvent& Event) {
    const int Key = Event.key();
    if (Key == Qt::Key_Delete)
        return {};
    const Qt::KeyboardModifiers Modifiers = Event.modifiers();
    if (Modifiers.testFlag(Qt::ControlModifier) && !Modifiers.testFlag(Qt::AltModifier) &&
        Key >= Qt::Key_A && Key <= Qt::Key_Z)
        return IsLineEditKey(Event) ? QString() : QString(QChar(Key - Qt::Key_A + 1));
    return Event.text();
}

// Sees every change of a field's text, typed, pasted, dropped or set: keeps the
// invisible characters out, writes number characters in ASCII, and refuses a text longer than any
// number the field can hold, which could only make every later keystroke slow. A refused change
// leaves the text as it was.
class TNumberTextFilter : public QValidator {
public:
    TNumberTextFilter(std::function<qsizetype()> Longest, QObject* Parent)
        : QValidator(Parent), FLongest(std::move(Longest)) {}

    State validate(QString& Input, int& Pos) const override {
        ToNumberCharacters(Input, Pos);
        return FieldTakesLength(Input.size(), FLongest) ? Acceptable : Invalid;
    }

private:
    std::function<qsizetype()> FLongest;
};

// Whether Palette's base is Base in every colour group, set there and not inherited.
bool HasOwnBase(const QPalette& Palette, const QColor& Base) {
    return std::ranges::all_of(std::array{QPalette::Active, QPalette::Inactive, QPalette::Disabled},
                               [&](QPalette::ColorGroup Group) {
                                   return Palette.isBrushSet(Group, QPalette::Base) &&
                                          Palette.brush(Group, QPalette::Base) == QBrush(Base);
                               });
}

// The wheel's movement. With Alt held the platform may report the vertical
// wheel as a horizontal one; Alt asks for the plain step, so it counts too.
int WheelDelta(const QWheelEvent& Event) {
    const QPoint Angle = Event.angleDelta();
    return Angle.y() != 0 ? Angle.y() : Angle.x();
}

// The whole notches of Rest + Delta; Rest keeps what is left, less than a notch.
int64_t TakeNotches(int& Rest, int Delta) {
    const int64_t Movement = int64_t{Rest} + Delta;
    Rest = static_cast<int>(Movement % kWheelNotch);
    return Movement / kWheelNotch;
}

// A context menu opening, or another application becoming active, takes the
// focus only for a while: the field is not left then, and keeps its text.
bool LeavesField(Qt::FocusReason Reason) {
    return Reason != Qt::PopupFocusReason && Reason != Qt::ActiveWindowFocusReason;
}

} // namespace

TEdRight::TEdRight(QWidget* Parent) : QLineEdit(Parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only the face and its hinting: the size still comes from the window.
    QFont Narrow;
    Narrow.setFamilies({kFieldFamily});
    Narrow.setHintingPreference(QFont::PreferFullHinting);
    setFont(Narrow);
}

void TEdRight::paintEvent(QPaintEvent* Event) {
    if (FFirstPaint) {
        // At another pixel density a size change makes the edit lay out its
        // text area once more; growing and shrinking again keeps the size.
        if (logicalDpiY() != kDesignDpi) {
            resize(width(), height() + kFirstPaintNudge);
            resize(width(), height() - kFirstPaintNudge);
        }
        FFirstPaint = false;
    }
    QLineEdit::paintEvent(Event);
}

TNumEdit::TNumEdit(QWidget* Parent) : TEdRight(Parent) {
    // An input method would commit text around the key filter; numbers need none.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setValidator(new TNumberTextFilter([this] { return LongestNumberText(); }, this));
    connect(this, &QLineEdit::textChanged, this, &TNumEdit::TextChanged);
    connect(qApp, &QApplication::focusChanged, this, &TNumEdit::FocusMoved);
}

std::optional<double> TNumEdit::TextValue() const {
    // A keystroke reads every field of the window; most still hold the text read before.
    if (const QString Text = text(); Text != FReadText) {
        FReadValue = FieldTextNumber(Text);
        FReadText = Text;
    }
    return FReadValue;
}

double TNumEdit::GetValue() const {
    return TextValue().value_or(0.0);
}

int32_t TNumEdit::GetIntValue() const {
    return FieldIntValue(GetValue());
}

// Everything SetValue shows while it lives is one step of the undo history,
// also where the text errs: the step ends with the scope.
class TNumEdit::TUndoStepScope {
public:
    explicit TUndoStepScope(TNumEdit& Edit) : FEdit(Edit) { FEdit.FUndoStep = TUndoStep::Starting; }
    ~TUndoStepScope() { FEdit.FUndoStep = TUndoStep::None; }
    TUndoStepScope(const TUndoStepScope&) = delete;
    TUndoStepScope& operator=(const TUndoStepScope&) = delete;

private:
    TNumEdit& FEdit;
};

void TNumEdit::SetValue(double X) {
    ShowText(FromLatin1Text(FloatToStrDec(FDecimals, FPlusZeigen, false, X)));
    UpdateFarbe();
}

void TNumEdit::ShowText(const QString& Text) {
    if (FUndoStep == TUndoStep::None) {
        setText(Text);
        return;
    }
    if (Text == text())
        return; // neither a change nor a step to take back
    if (FUndoStep == TUndoStep::Started) {
        // The edit's history keeps every replacement as a step of its own:
        // the step's earlier text is taken back unseen, to be replaced at once.
        {
            const QSignalBlocker Unseen(this);
            undo();
        }
        FUndoStep = TUndoStep::Starting;
        if (Text == text()) {
            // Back where the step began, which the handlers have not seen.
            TextChanged();
            return;
        }
    }
    FUndoStep = TUndoStep::Started;
    // As typing over the whole text: one change, and one step in the history.
    selectAll();
    insert(Text);
}

void TNumEdit::SetDecimals(int32_t N) {
    // The key filter counts typed decimals against the number the text can show.
    FDecimals = std::clamp(N, 0, kMaxDecimals);
    FLongestNumberText.reset();
    SetValue(GetValue());
}

void TNumEdit::UpdateFarbe() {
    const double X = GetValue();
    const TColor Farbe = X < FMinvalue || X > FMaxvalue ? FFehlerfarbe : FNormalfarbe;
    const QColor Base = ColorToQColor(Farbe);
    // Setting a palette is costly even when it changes nothing; every key asks.
    if (HasOwnBase(palette(), Base))
        return;
    QPalette Palette = palette();
    Palette.setColor(QPalette::Base, Base);
    setPalette(Palette);
}

void TNumEdit::DoNumEditError(double maxvalue, double minvalue, double& value) {
    if (FOnNumEditError)
        FOnNumEditError(this, maxvalue, minvalue, value);
}

void TNumEdit::TextChanged() {
    if (TLayoutLoading::IsLoading(this))
        return;
    double X = GetValue();
    if (X > FMaxvalue || X < FMinvalue)
        DoNumEditError(FMaxvalue, FMinvalue, X);
    UpdateFarbe();
    emit OnChange();
}

bool TNumEdit::KeyAccepted(QChar Typed) const {
    const char C = Typed.toLatin1();
    if (C == '\0' || (C != kBackspace && kNumberCharacters.find(C) == std::string_view::npos))
        return false;
    if (IsSeparator(C) && FDecimals == 0)
        return false;

    const std::string Text = ToLatin1Text(text());
    const auto SelStart =
        static_cast<size_t>(hasSelectedText() ? selectionStart() : cursorPosition());
    const auto SelLength = static_cast<size_t>(selectionLength());

    // One separator per number: a second one would only make the value 0.
    if (IsSeparator(C)) {
        const std::string_view All = Text;
        if (HoldsSeparator(All.substr(0, SelStart)) ||
            HoldsSeparator(All.substr(std::min(SelStart + SelLength, All.size()))))
            return false;
    }
    // A sign goes in front only by replacing the sign that is there.
    if (IsSign(C) && !Text.empty() && IsSign(Text.front()) && !(SelStart == 0 && SelLength > 0))
        return false;
    if (IsDigit(C) || IsSeparator(C)) {
        const size_t Point = Text.find('.');
        if (Point != std::string::npos && SelStart >= Point + 1 &&
            DecimalPlacesFull(Text, ".", FDecimals))
            return false;
        if (Text.find(',') != std::string::npos && DecimalPlacesFull(Text, ",", FDecimals))
            return false;
    }
    return true;
}

// Up clamps only at Maxvalue and down only at Minvalue, comparing the value as
// displayed, so a field beyond the other limit can be stepped back inside.
void TNumEdit::StepValue(bool Up, double Step) {
    const TUndoStepScope UndoStep(*this);
    SetValue(GetValue() + (Up ? Step : -Step));
    if (Up && GetValue() > FMaxvalue)
        SetValue(FMaxvalue);
    if (!Up && GetValue() < FMinvalue)
        SetValue(FMinvalue);
}

qsizetype TNumEdit::LongestNumberText() const {
    if (!FLongestNumberText)
        FLongestNumberText = ::LongestNumberText(FDecimals);
    return *FLongestNumberText;
}

void TNumEdit::ShowDisplayForm() {
    const TUndoStepScope UndoStep(*this);
    const std::optional<double> X = TextValue();
    ShowText(X ? FromLatin1Text(FloatToStrDec(FDecimals, FPlusZeigen, false, *X)) : QString());
}

void TNumEdit::keyPressEvent(QKeyEvent* Event) {
    const int Key = Event->key();
    if (Key == Qt::Key_Up || Key == Qt::Key_Down) {
        const bool Shift = Event->modifiers().testFlag(Qt::ShiftModifier);
        StepValue(Key == Qt::Key_Up, Shift ? FWheelValueShift : FWheelValue);
        Event->accept();
        return;
    }

    if (IsOfficeRedo(*Event)) {
        redo();
        Event->accept();
        return;
    }

    const QString Typed = TypedCharacters(*Event);
    if (Typed.isEmpty()) {
        PassOnWithoutText(*Event);
        return;
    }
    if (Typed.size() == 1) {
        if (KeyAccepted(Typed.front()))
            TEdRight::keyPressEvent(Event);
        else
            Event->accept();
        return;
    }
    // Several characters at once: each one is filtered against the text the
    // ones before it have left.
    for (const QChar C : Typed) {
        if (!KeyAccepted(C))
            continue;
        const auto CharKey = C == QChar(kBackspace) ? Qt::Key_Backspace : Qt::Key_unknown;
        QKeyEvent Single(QEvent::KeyPress, CharKey, Event->modifiers(), QString(C));
        TEdRight::keyPressEvent(&Single);
    }
    Event->accept();
}

// A line edit types the text of a key it does not know as a command, such as
// Delete with Ctrl and Alt: a key that types nothing goes on without it.
void TNumEdit::PassOnWithoutText(QKeyEvent& Event) {
    if (Event.text().isEmpty()) {
        TEdRight::keyPressEvent(&Event);
        return;
    }
    QKeyEvent Bare(Event.type(), Event.key(), Event.modifiers(), Event.nativeScanCode(),
                   Event.nativeVirtualKey(), Event.nativeModifiers(), QString(),
                   Event.isAutoRepeat(), Event.count());
    TEdRight::keyPressEvent(&Bare);
    Event.setAccepted(Bare.isAccepted());
}

bool TNumEdit::event(QEvent* Event) {
    // The line edit keeps its standard keys from the window's shortcuts, and
    // the field keeps its redo key likewise.
    if (Event->type() == QEvent::ShortcutOverride &&
        IsOfficeRedo(*static_cast<QKeyEvent*>(Event))) {
        Event->accept();
        return true;
    }
    return TEdRight::event(Event);
}

void TNumEdit::wheelEvent(QWheelEvent* Event) {
    // Only the focused field steps; any other passes the wheel on to what
    // lies around it.
    if (!hasFocus()) {
        TEdRight::wheelEvent(Event);
        return;
    }
    const bool Coarse =
        Event->modifiers().testFlag(Qt::ShiftModifier) || Event->buttons().testFlag(Qt::LeftButton);
    const double Step = Coarse ? FWheelValueShift : FWheelValue;
    // All notches of one event in one step: a device may report millions.
    const int64_t Notches = TakeNotches(FWheelRest, WheelDelta(*Event));
    if (Notches != 0)
        StepValue(Notches > 0, static_cast<double>(std::abs(Notches)) * Step);
    Event->accept();
}

void TNumEdit::focusInEvent(QFocusEvent* Event) {
    FOwesDisplayForm = false;
    // Coming back from a context menu keeps the caret where the menu found it.
    if (Event->reason() != Qt::PopupFocusReason)
        selectAll();
    TEdRight::focusInEvent(Event);
}

void TNumEdit::focusOutEvent(QFocusEvent* Event) {
    FOwesDisplayForm = !LeavesField(Event->reason());
    if (!FOwesDisplayForm)
        ShowDisplayForm();
    TEdRight::focusOutEvent(Event);
}

void TNumEdit::contextMenuEvent(QContextMenuEvent* Event) {
    QMenu* const Menu = createStandardContextMenu();
    Menu->setAttribute(Qt::WA_DeleteOnClose);
    Menu->popup(Event->globalPos());
}

// Coming back to the window by clicking another control moves the focus there
// without ever giving it back to this field first.
void TNumEdit::FocusMoved(QWidget* /*Old*/, QWidget* Now) {
    if (!FOwesDisplayForm || Now == nullptr || Now == this || Now->window() != window())
        return;
    FOwesDisplayForm = false;
    ShowDisplayForm();
}
