#include "Edit2.h"

#include "Dtools1.h"
#include "LayoutLoading.h"

#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QPalette>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int kDesignDpi = 96;
// The layout sizes its fields for the classic 8-point dialog font, whose
// digits are 5 pixels wide: "+100.00" must fit 41 pixels. This face has
// digits that narrow; full hinting keeps each advance a whole pixel, as there.
constexpr char kFieldFamily[] = "Liberation Sans Narrow";
constexpr int kFirstPaintNudge = 4;
constexpr int kWheelNotch = 120;
constexpr double kInt64Limit = 0x1p63;
constexpr std::string_view kNumberCharacters = "1234567890.,+-";
constexpr char kBackspace = '\b';

// Number text is 8-bit; one byte per character keeps positions equal to the
// edit's cursor positions.
std::string ToLatin1Text(const QString& S) {
    return S.toLatin1().toStdString();
}

QString FromLatin1Text(const std::string& S) {
    return QString::fromLatin1(S.data(), static_cast<qsizetype>(S.size()));
}

// The parsed value as a double, or nothing when it lies beyond the double range.
std::optional<double> ToDouble(long double X) {
    const double D = static_cast<double>(X);
    if (std::isinf(D))
        return std::nullopt;
    return D;
}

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

// The characters a key press types. Ctrl+letter stands for its control
// character, which some platforms do not report as text; Delete edits but
// types nothing, although some platforms report a character for it.
QString TypedCharacters(const QKeyEvent& Event) {
    const int Key = Event.key();
    if (Key == Qt::Key_Delete)
        return {};
    const Qt::KeyboardModifiers Modifiers = Event.modifiers();
    if (Modifiers.testFlag(Qt::ControlModifier) && !Modifiers.testFlag(Qt::AltModifier) &&
        Key >= Qt::Key_A && Key <= Qt::Key_Z)
        return QString(QChar(Key - Qt::Key_A + 1));
    return Event.text();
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
    connect(this, &QLineEdit::textChanged, this, &TNumEdit::TextChanged);
}

std::optional<double> TNumEdit::TextValue() const {
    return ToDouble(StrToFloatSafe(ToLatin1Text(text())));
}

double TNumEdit::GetValue() const {
    return TextValue().value_or(0.0);
}

int32_t TNumEdit::GetIntValue() const {
    const double Rounded = std::nearbyint(GetValue()); // ties to even
    if (!(std::fabs(Rounded) < kInt64Limit))
        return 0;
    const auto Whole = static_cast<uint64_t>(static_cast<int64_t>(Rounded));
    return static_cast<int32_t>(static_cast<uint32_t>(Whole));
}

void TNumEdit::SetValue(double X) {
    setText(FromLatin1Text(FloatToStrDec(FDecimals, FPlusZeigen, false, X)));
    UpdateFarbe();
}

void TNumEdit::SetDecimals(int32_t N) {
    // The key filter counts typed decimals against the number the text can show.
    FDecimals = std::clamp(N, 0, kMaxDecimals);
    SetValue(GetValue());
}

void TNumEdit::UpdateFarbe() {
    const double X = GetValue();
    const TColor Farbe = X < FMinvalue || X > FMaxvalue ? FFehlerfarbe : FNormalfarbe;
    QPalette Palette = palette();
    Palette.setColor(QPalette::Base, ColorToQColor(Farbe));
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
    SetValue(GetValue() + (Up ? Step : -Step));
    if (Up && GetValue() > FMaxvalue)
        SetValue(FMaxvalue);
    if (!Up && GetValue() < FMinvalue)
        SetValue(FMinvalue);
}

void TNumEdit::ShowDisplayForm() {
    const std::optional<double> X = TextValue();
    setText(X ? FromLatin1Text(FloatToStrDec(FDecimals, FPlusZeigen, false, *X)) : QString());
}

void TNumEdit::keyPressEvent(QKeyEvent* Event) {
    const int Key = Event->key();
    if (Key == Qt::Key_Up || Key == Qt::Key_Down) {
        const bool Shift = Event->modifiers().testFlag(Qt::ShiftModifier);
        StepValue(Key == Qt::Key_Up, Shift ? FWheelValueShift : FWheelValue);
        Event->accept();
        return;
    }

    const QString Typed = TypedCharacters(*Event);
    if (Typed.isEmpty()) {
        TEdRight::keyPressEvent(Event);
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

void TNumEdit::wheelEvent(QWheelEvent* Event) {
    const bool Coarse =
        Event->modifiers().testFlag(Qt::ShiftModifier) || Event->buttons().testFlag(Qt::LeftButton);
    const double Step = Coarse ? FWheelValueShift : FWheelValue;
    FWheelRest += Event->angleDelta().y();
    for (; FWheelRest >= kWheelNotch; FWheelRest -= kWheelNotch)
        StepValue(true, Step);
    for (; FWheelRest <= -kWheelNotch; FWheelRest += kWheelNotch)
        StepValue(false, Step);
    Event->accept();
}

void TNumEdit::focusInEvent(QFocusEvent* Event) {
    // Coming back from a context menu keeps the caret where the menu found it.
    if (Event->reason() != Qt::PopupFocusReason)
        selectAll();
    TEdRight::focusInEvent(Event);
}

void TNumEdit::focusOutEvent(QFocusEvent* Event) {
    if (LeavesField(Event->reason()))
        ShowDisplayForm();
    TEdRight::focusOutEvent(Event);
}
