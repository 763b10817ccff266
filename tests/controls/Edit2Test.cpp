// SPDX-License-Identifier: MIT
#include "Edit2.h"

#include "Dtools1.h"
#include "NumEditFixture.h"
#include "NumberText.h"
#include "UserInput.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QSignalBlocker>
#include <QTest>
#include <QWidget>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// One thing the user does to a field: a key stroke, a turn of the wheel.
using TAction = std::function<void(TNumEdit&)>;

// Captures by value, since the action runs long after Key has returned: the case tables keep it
// and the test calls it later. keyClick sends a press and a release straight to the field and
// derives the event's text from the key, which is where KeyText differs.
TAction Key(Qt::Key K, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    return [=](TNumEdit& E) { QTest::keyClick(&E, K, Modifiers); };
}

// Typing, one key per character.
TAction Type(const char* Chars) {
    // Copies the characters into a string that the action owns. One key click per character
    // matters, because the field judges each one against the text the earlier ones left: "7a8"
    // typed behind "2.5" gives "2.57", the 8 being refused as the decimals are already full.
    return [Text = std::string(Chars)](TNumEdit& E) {
        for (const char C : Text)
            QTest::keyClick(&E, C);
    };
}

// One key press that carries Text, the way a platform may report it.
TAction KeyText(Qt::Key K, const QString& Text, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    // Builds the event by hand so that key, modifiers and text can disagree, as with Key_Delete
    // carrying "x". sendEvent delivers it before it returns, so an event on the stack is enough.
    // There is no release event.
    return [=](TNumEdit& E) {
        QKeyEvent Press(QEvent::KeyPress, K, Modifiers, Text);
        QApplication::sendEvent(&E, &Press);
    };
}

// Delta is in Qt's wheel unit, an eighth of a degree, of which 120 make one notch of an ordinary
// wheel. 30 is therefore a quarter notch, and INT_MAX stands for the most one event can report.
TAction Wheel(int Delta, Qt::MouseButtons Buttons = Qt::NoButton,
              Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    return [=](TNumEdit& E) { SendWheel(E, Delta, Buttons, Modifiers); };
}

// Gives both axes, for wheels whose movement arrives as x. A point of {120, 0} is one notch that
// is purely horizontal.
TAction WheelAngle(QPoint Angle, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    return [=](TNumEdit& E) { SendWheel(E, Angle, Qt::NoButton, Modifiers); };
}

// Works for any case type with a Name. GoogleTest accepts only letters, digits and underscores in
// these names and wants them unique within an instantiation, so a new row must not reuse one.
template <typename TCase> std::string CaseName(const ::testing::TestParamInfo<TCase>& Info) {
    return Info.param.Name;
}

// ---- Stepping with the arrow keys and the wheel ----

struct TStepCase {
    const char* Name;
    // Configures the field, as MakeSphereField or MakeEffectField does. In the rows below the
    // sphere field steps by 0.25, or 1.00 with Shift or the left button, between -100 and 100; the
    // effect field steps by 50 in whole numbers.
    void (*Make)(TNumEdit&);
    const char* Text;
    // Run in order on the same field without a reset between them, so what one wheel event leaves
    // over counts for the next.
    std::vector<TAction> Actions;
    const char* Expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// struct. Without it a failure would show the raw bytes of the case.
void PrintTo(const TStepCase& C, std::ostream* Os) {
    *Os << C.Name;
}

// Takes WithParamInterface rather than TestWithParam, because NumEditTest already brings the
// testing::Test base and a second one would make it ambiguous.
class StepTest : public NumEditTest, public ::testing::WithParamInterface<TStepCase> {};

TEST_P(StepTest, ShowsTheSteppedValue) {
    const TStepCase& C = GetParam();
    // Configures before the text is set: changing the decimals reformats the text, so in the other
    // order a typed "2,5" would reach the step already rewritten.
    C.Make(*Edit);
    Arrange(C.Text);
    for (const TAction& Act : C.Actions)
        Act(*Edit);
    EXPECT_EQ(Edit->text(), C.Expected);
}

const Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
const Qt::KeyboardModifiers Alt = Qt::AltModifier;

// The wheel rows pin how notches add up. Four events of 30 make one step. INT_MAX is 17895697
// notches and a rest of 7; the following -127 brings that to -120, exactly one notch down from the
// limit, hence "+99.75". A rest of 119 plus INT_MAX - 100 would exceed an int if simply added.
INSTANTIATE_TEST_SUITE_P(
    NumEdit, StepTest,
    ::testing::Values(
        TStepCase{"UpArrow", MakeSphereField, "+5.00", {Key(Qt::Key_Up)}, "+5.25"},
        TStepCase{"ShiftUpArrow", MakeSphereField, "+5.00", {Key(Qt::Key_Up, Shift)}, "+6.00"},
        TStepCase{"DownArrow", MakeSphereField, "+5.00", {Key(Qt::Key_Down)}, "+4.75"},
        TStepCase{"ShiftDownArrow", MakeSphereField, "+5.00", {Key(Qt::Key_Down, Shift)}, "+4.00"},
        TStepCase{"NotchTowardUser", MakeSphereField, "+5.00", {Wheel(-120)}, "+4.75"},
        TStepCase{"NotchTowardUserLeftButton",
                  MakeSphereField,
                  "+5.00",
                  {Wheel(-120, Qt::LeftButton)},
                  "+4.00"},
        TStepCase{"NotchAway", MakeSphereField, "+5.00", {Wheel(120)}, "+5.25"},
        TStepCase{
            "NotchAwayShift", MakeSphereField, "+5.00", {Wheel(120, Qt::NoButton, Shift)}, "+6.00"},
        TStepCase{"FourQuarterNotches",
                  MakeSphereField,
                  "+5.00",
                  {Wheel(30), Wheel(30), Wheel(30), Wheel(30)},
                  "+5.25"},
        TStepCase{"HalfNotchDoesNothingYet", MakeSphereField, "+5.00", {Wheel(60)}, "+5.00"},
        TStepCase{"HalfNotchesBackAndForth",
                  MakeSphereField,
                  "+5.00",
                  {Wheel(60), Wheel(-60), Wheel(60)},
                  "+5.00"},
        TStepCase{"TwoNotchesInOneEvent", MakeSphereField, "+5.00", {Wheel(240)}, "+5.50"},
        // Alt turns the wheel into a horizontal one on some platforms; it steps plainly.
        TStepCase{"AltNotchAway", MakeSphereField, "+5.00", {WheelAngle({120, 0}, Alt)}, "+5.25"},
        TStepCase{
            "AltNotchTowardUser", MakeSphereField, "+5.00", {WheelAngle({-120, 0}, Alt)}, "+4.75"},
        TStepCase{"VerticalMovementComesFirst",
                  MakeSphereField,
                  "+5.00",
                  {WheelAngle({120, -120})},
                  "+4.75"},
        // Whatever a device reports, the rest stays below one notch.
        TStepCase{"RestAndHugeEventDoNotOverflow",
                  MakeSphereField,
                  "+5.00",
                  {Wheel(119), Wheel(INT_MAX - 100)},
                  "+100.00"},
        TStepCase{"HugeEventLeavesOnlyItsRest",
                  MakeSphereField,
                  "+5.00",
                  {Wheel(INT_MAX), Wheel(-127)},
                  "+99.75"},
        TStepCase{"TypedTextIsReformatted", MakeSphereField, "2,5", {Key(Qt::Key_Up)}, "+2.75"},
        TStepCase{"EmptyTextCountsAsZero", MakeSphereField, "", {Key(Qt::Key_Up)}, "+0.25"},
        TStepCase{"LettersCountAsZero", MakeSphereField, "abc", {Key(Qt::Key_Down)}, "-0.25"},
        TStepCase{"ZeroShowsNoPlus", MakeSphereField, "+0.25", {Key(Qt::Key_Down)}, "0.00"},
        TStepCase{"WholeNumbers", MakeEffectField, "0", {Key(Qt::Key_Up)}, "50"},
        TStepCase{
            "WholeNumbersShiftUpToLimit", MakeEffectField, "0", {Key(Qt::Key_Up, Shift)}, "100"}),
    CaseName<TStepCase>);

// ---- The one-sided clamp, with the changes and error events on the way ----

struct TClampCase {
    const char* Name;
    void (*Make)(TNumEdit&);
    const char* Text;
    TAction Action;
    // The text at each change signal, in order. The last entry is also the text the field must end
    // with, so the list may not be empty.
    std::vector<QString> Changes;
    // The value at each error event. A step beyond the limit reports the value before the clamp,
    // and the clamp itself reports nothing.
    std::vector<double> ErrorValues;
    // Whether the final text still lies beyond a limit, which decides between the error colour and
    // the normal one.
    bool Outside;
};
void PrintTo(const TClampCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class ClampTest : public NumEditTest, public ::testing::WithParamInterface<TClampCase> {};

// A step is clamped at the limit it moves toward, not at the one it comes back from. "+99.50" plus
// 1.00 shows "+100.50" and is then set to "+100.00", while "-100.50" plus 0.25 stays at "-100.25",
// still too low but on its way back.
TEST_P(ClampTest, ClampsOnlyAtTheLimitItMovesToward) {
    const TClampCase& C = GetParam();
    C.Make(*Edit);
    // The two colours must differ here: a new field has the same value for both, and the colour
    // check at the end could not tell them apart.
    Edit->SetNormalfarbe(clLime);
    Edit->SetFehlerfarbe(clRed);
    // Some of the start texts lie outside the limits themselves. The expected lists hold just what
    // the action causes, so they rely on Arrange leaving no earlier changes or errors behind.
    Arrange(C.Text);
    C.Action(*Edit);
    EXPECT_EQ(ChangeTexts, C.Changes);
    ExpectErrors(C.ErrorValues);
    EXPECT_EQ(Edit->text(), C.Changes.back());
    EXPECT_EQ(BaseColor(*Edit), ColorToQColor(C.Outside ? clRed : clLime));
}

// The huge rows follow from whole notches: INT_MAX / 120 is 17895697, times 0.25 is 4473924.25,
// plus 5 gives 4473929.25. Downward it is 5 - 4473924.25 = -4473919.25. The intermediate text is
// expected exactly once, so the notches must be applied as a single step and not one after
// another.
INSTANTIATE_TEST_SUITE_P(
    NumEdit, ClampTest,
    ::testing::Values(
        TClampCase{"ShiftUpBeyondMaximum",
                   MakeSphereField,
                   "+99.50",
                   Key(Qt::Key_Up, Shift),
                   {"+100.50", "+100.00"},
                   {100.5},
                   false},
        TClampCase{"ShiftDownBeyondMinimum",
                   MakeSphereField,
                   "-99.50",
                   Key(Qt::Key_Down, Shift),
                   {"-100.50", "-100.00"},
                   {-100.5},
                   false},
        TClampCase{
            "UpOntoMaximum", MakeSphereField, "+99.75", Key(Qt::Key_Up), {"+100.00"}, {}, false},
        TClampCase{"UpBelowMinimum",
                   MakeSphereField,
                   "-100.50",
                   Key(Qt::Key_Up),
                   {"-100.25"},
                   {-100.25},
                   true},
        TClampCase{"DownAboveMaximum",
                   MakeSphereField,
                   "+100.50",
                   Key(Qt::Key_Down),
                   {"+100.25"},
                   {100.25},
                   true},
        TClampCase{"NotchTowardUserBeyondMinimum",
                   MakeSphereField,
                   "-99.90",
                   Wheel(-120),
                   {"-100.15", "-100.00"},
                   {-100.15},
                   false},
        TClampCase{"NotchAwayBelowMinimum",
                   MakeSphereField,
                   "-100.50",
                   Wheel(120),
                   {"-100.25"},
                   {-100.25},
                   true},
        // Millions of notches in one event: one step, one clamp.
        TClampCase{"HugeEventAway",
                   MakeSphereField,
                   "+5.00",
                   Wheel(INT_MAX),
                   {"+4473929.25", "+100.00"},
                   {4473929.25},
                   false},
        TClampCase{"HugeEventTowardUser",
                   MakeSphereField,
                   "+5.00",
                   Wheel(INT_MIN),
                   {"-4473919.25", "-100.00"},
                   {-4473919.25},
                   false},
        TClampCase{"WholeNumberNotchBeyondMaximum",
                   MakeEffectField,
                   "100",
                   Wheel(120),
                   {"150", "100"},
                   {150},
                   false}),
    CaseName<TClampCase>);

// ---- The key filter ----

struct TFilterCase {
    const char* Name;
    // Set directly on the field, since this suite runs neither of the Make functions. With 0 no
    // separator may be typed at all.
    int32_t Decimals;
    const char* Text;
    // With a SelLength of 0 this is the caret position, counted in characters from the left: 1 in
    // "2.50" is right before the point.
    int SelStart;
    int SelLength;
    std::vector<TAction> Actions;
    const char* Expected;
};
void PrintTo(const TFilterCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class KeyFilterTest : public NumEditTest, public ::testing::WithParamInterface<TFilterCase> {};

TEST_P(KeyFilterTest, LeavesTheExpectedText) {
    const TFilterCase& C = GetParam();
    // Something to paste, should a paste key get through.
    QGuiApplication::clipboard()->setText("34");
    // Has to precede Arrange, as it rewrites the text: a start text of "2,5" would otherwise lose
    // the comma that some rows are about.
    Edit->SetDecimals(C.Decimals);
    Arrange(C.Text, C.SelStart, C.SelLength);
    for (const TAction& Act : C.Actions)
        Act(*Edit);
    EXPECT_EQ(Edit->text(), C.Expected);
}

const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;

// The filter looks at the text, the caret and the selection. With two decimals in "2.50", a 7 is
// refused behind the point, even over the selected decimals, but replaces the whole selected text.
// With a comma the same digit is refused even then. A sign behind a number passes, so "3-" can be
// typed; such a text counts as 0.
INSTANTIATE_TEST_SUITE_P(
    NumEdit, KeyFilterTest,
    ::testing::Values(
        // Decimals already complete behind the point.
        TFilterCase{"DigitBehindFullDecimals", 2, "2.50", 4, 0, {Type("7")}, "2.50"},
        TFilterCase{"DigitInFrontOfThePoint", 2, "2.50", 0, 0, {Type("1")}, "12.50"},
        TFilterCase{"DigitRightBeforeThePoint", 2, "2.50", 1, 0, {Type("1")}, "21.50"},
        TFilterCase{"DigitOnTheDecimalsSelected", 2, "2.50", 2, 2, {Type("7")}, "2.50"},
        TFilterCase{"DigitOnTheWholeTextSelected", 2, "2.50", 0, 4, {Type("7")}, "7"},
        TFilterCase{"DigitBehindFreeDecimal", 2, "2.5", 3, 0, {Type("7")}, "2.57"},
        // Behind a comma the caret does not matter.
        TFilterCase{"DigitInFrontOfFullComma", 1, "2,5", 1, 0, {Type("1")}, "2,5"},
        TFilterCase{"DigitOnWholeTextWithComma", 2, "2,50", 0, 4, {Type("7")}, "2,50"},
        // Signs.
        TFilterCase{"SignBehindASign", 2, "-3.00", 1, 0, {Type("+")}, "-3.00"},
        TFilterCase{"SignInFrontOfASign", 2, "-3.00", 0, 0, {Type("+")}, "-3.00"},
        TFilterCase{"SignOnTheSelectedSign", 2, "-3.00", 0, 1, {Type("+")}, "+3.00"},
        TFilterCase{"SignInFrontOfANumber", 2, "3.00", 0, 0, {Type("-")}, "-3.00"},
        TFilterCase{"SignBehindANumber", 2, "3", 1, 0, {Type("-")}, "3-"},
        // Separators.
        TFilterCase{"PointWithoutDecimals", 0, "100", 3, 0, {Type(".")}, "100"},
        TFilterCase{"CommaWithoutDecimals", 0, "100", 3, 0, {Type(",")}, "100"},
        TFilterCase{"FirstSeparator", 2, "25", 2, 0, {Type(",")}, "25,"},
        TFilterCase{"CommaBehindAPoint", 2, "2.5", 3, 0, {Type(",")}, "2.5"},
        TFilterCase{"PointInFrontOfAComma", 2, "2,5", 0, 0, {Type(".")}, "2,5"},
        TFilterCase{"SeparatorOnTheSelectedSeparator", 2, "2.5", 1, 1, {Type(",")}, "2,5"},
        // Anything else that types a character.
        TFilterCase{"Letter", 2, "12", 2, 0, {Type("a")}, "12"},
        TFilterCase{"Blank", 2, "12", 2, 0, {Type(" ")}, "12"},
        TFilterCase{"Enter", 2, "12", 2, 0, {KeyText(Qt::Key_Return, "\r")}, "12"},
        // Ctrl with a letter that is no standard key types its control character.
        TFilterCase{"CtrlLetterOfNoStandardKey", 2, "12", 2, 0, {Key(Qt::Key_J, Ctrl)}, "12"},
        TFilterCase{"ControlCharacterOfNoStandardKey",
                    2,
                    "12",
                    2,
                    0,
                    {KeyText(Qt::Key_J, "\n", Ctrl)},
                    "12"},
        // The standard keys edit as in any line edit, however the platform reports them.
        TFilterCase{"CtrlVPastes", 2, "12", 2, 0, {Key(Qt::Key_V, Ctrl)}, "1234"},
        TFilterCase{"CtrlVReportedAsControlCharacter",
                    2,
                    "12",
                    2,
                    0,
                    {KeyText(Qt::Key_V, "\x16", Ctrl)},
                    "1234"},
        TFilterCase{"CtrlVWithoutText", 2, "12", 2, 0, {KeyText(Qt::Key_V, "", Ctrl)}, "1234"},
        TFilterCase{"CtrlXCutsTheSelection", 2, "12", 0, 2, {Key(Qt::Key_X, Ctrl)}, ""},
        TFilterCase{"CtrlASelectsAll", 2, "12", 2, 0, {Key(Qt::Key_A, Ctrl), Type("9")}, "9"},
        // A pasted text passes the text filter only, as one from the context menu.
        TFilterCase{
            "CtrlVPastesPastTheKeyFilter", 2, "2.50", 4, 0, {Key(Qt::Key_V, Ctrl)}, "2.5034"},
        // Editing keys keep working.
        TFilterCase{"Backspace", 2, "12", 2, 0, {KeyText(Qt::Key_Backspace, "\b")}, "1"},
        TFilterCase{
            "DeleteReportedAsCharacter", 2, "12", 0, 0, {KeyText(Qt::Key_Delete, "\x7f")}, "2"},
        TFilterCase{"DeleteWithCtrlAltReportedWithACharacter",
                    2,
                    "12",
                    0,
                    0,
                    {KeyText(Qt::Key_Delete, "x", Ctrl | Alt)},
                    "12"},
        TFilterCase{"LeftThenDigit", 2, "12", 2, 0, {Key(Qt::Key_Left), Type("5")}, "152"},
        TFilterCase{"HomeThenDigit", 2, "12", 2, 0, {Key(Qt::Key_Home), Type("5")}, "512"},
        TFilterCase{"ShiftLeftSelectsForReplacing",
                    2,
                    "12",
                    2,
                    0,
                    {Key(Qt::Key_Left, Shift), Type("5")},
                    "15"},
        // Several characters in one event pass one by one.
        TFilterCase{
            "SeveralCharactersFiltered", 2, "", 0, 0, {KeyText(Qt::Key_unknown, "1a2")}, "12"},
        TFilterCase{"SeveralCharactersSeeEachOther",
                    2,
                    "2.5",
                    3,
                    0,
                    {KeyText(Qt::Key_unknown, "78")},
                    "2.57"}),
    CaseName<TFilterCase>);

// Counts the key presses that reach the object it watches. Pressing a
// modifier key alone types nothing and may travel on.
class TKeyPressCounter : public QObject {
public:
    // Runs on over the whole test without a reset, so once a key has leaked through, every later
    // index fails as well; the first one reported is the culprit.
    int Presses = 0;
    // Watches without interfering: the base class returns false, so the event goes on to the
    // window as usual.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::KeyPress) {
            const int K = static_cast<QKeyEvent*>(Event)->key();
            // QTest sends separate presses of Control and Shift around a key click with those
            // modifiers. They are left out here, or Ctrl+V would count although the field had
            // taken the V. Alt is not left out, so an action with Alt would need adding.
            if (K != Qt::Key_Control && K != Qt::Key_Shift)
                ++Presses;
        }
        return QObject::eventFilter(Watched, Event);
    }
};

TEST_F(NumEditTest, ConsumedKeysNeverReachTheParent) {
    MakeSphereField(*Edit);
    TKeyPressCounter Counter;
    // Qt offers a key press that a widget ignores to its parent, so a filter on the window sees
    // exactly what the field let through. The counter is destroyed before the window, and Qt then
    // drops the filter by itself.
    Window.installEventFilter(&Counter);
    // Each of these either acts, like the arrows and the paste, or is refused, like the letter and
    // Return. A refused key must be swallowed too: passed on, it could trigger something in the
    // window around the field.
    const std::vector<TAction> Consumed = {Key(Qt::Key_Up), Key(Qt::Key_Down), Type("a"),
                                           Key(Qt::Key_V, Ctrl), KeyText(Qt::Key_Return, "\r")};
    for (size_t I = 0; I < Consumed.size(); ++I) {
        Consumed[I](*Edit);
        EXPECT_EQ(Counter.Presses, 0) << I;
    }
}

// Keeps a user who scrolls the window from changing a number the pointer happens to cross. Neither
// the left button nor Shift, which make the larger step in a focused field, changes that.
TEST_F(NumEditTest, AnUnfocusedFieldNeverStepsAndPassesTheWheelOn) {
    MakeSphereField(*Edit);
    Arrange("+5.00");
    // Leaving reformats the text, but "+5.00" already is the display form, so the change list
    // stays empty for the check at the end.
    Other->setFocus(Qt::TabFocusReason);
    for (const int Delta : {120, -120, INT_MAX}) {
        EXPECT_FALSE(SendWheel(*Edit, Delta)) << Delta;
        EXPECT_FALSE(SendWheel(*Edit, Delta, Qt::LeftButton, Shift)) << Delta;
    }
    EXPECT_EQ(Edit->text(), "+5.00");
    EXPECT_TRUE(ChangeTexts.empty());
}

TEST_F(NumEditTest, TypingRaisesChangesOnlyForAcceptedCharacters) {
    MakeSphereField(*Edit);
    Arrange("2.5", 3);
    Type("7a8")(*Edit);
    // One change for three keys: the 7 fills the second decimal, the letter is refused, and the 8
    // finds the decimals full. A refused key must not signal a change, even one with the same
    // text.
    EXPECT_EQ(ChangeTexts, std::vector<QString>{"2.57"});
}

// ---- Focus ----

class FocusInTest : public NumEditTest, public ::testing::WithParamInterface<Qt::FocusReason> {};

// QLineEdit by itself selects everything when focus comes by Tab, but not for the mouse or for
// other reasons, so those two cases depend on what the field adds.
TEST_P(FocusInTest, SelectsTheWholeText) {
    MakeSphereField(*Edit);
    Arrange("+5.00");
    // The field has to lose the focus first, as setFocus on a widget that already has it sends no
    // focus event.
    Other->setFocus(Qt::TabFocusReason);
    Edit->setFocus(GetParam());
    ASSERT_TRUE(Edit->hasFocus());
    EXPECT_EQ(Edit->selectedText(), "+5.00");
    EXPECT_EQ(Edit->selectionStart(), 0);
}

INSTANTIATE_TEST_SUITE_P(NumEdit, FocusInTest,
                         ::testing::Values(Qt::TabFocusReason, Qt::MouseFocusReason,
                                           Qt::OtherFocusReason),
                         [](const ::testing::TestParamInfo<Qt::FocusReason>& Info) {
                             switch (Info.param) {
                             case Qt::TabFocusReason:
                                 return "Tab";
                             case Qt::MouseFocusReason:
                                 return "Mouse";
                             // Takes every reason without a case of its own. A further reason in
                             // the list above needs its own name, or two tests would both be
                             // called Other.
                             default:
                                 return "Other";
                             }
                         });

struct TFocusOutCase {
    const char* Name;
    int32_t Decimals;
    bool PlusZeigen;
    const char* Text;
    // The text after the focus has left. Where it equals Text, the test also expects that no
    // change was signalled.
    const char* Expected;
};
void PrintTo(const TFocusOutCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class FocusOutTest : public NumEditTest, public ::testing::WithParamInterface<TFocusOutCase> {};

TEST_P(FocusOutTest, LeavesTheDisplayForm) {
    const TFocusOutCase& C = GetParam();
    MakeSphereField(*Edit);
    // Overrides what MakeSphereField set, and comes before Arrange because the start text must
    // reach the field unformatted.
    Edit->SetPlusZeigen(C.PlusZeigen);
    Edit->SetDecimals(C.Decimals);
    Arrange(C.Text);
    // Moving the focus to another control is what triggers the reformatting under test.
    Other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Edit->text(), C.Expected);
    // Only a real change of the text is handled once more.
    const std::vector<QString> Changed =
        QString(C.Text) == C.Expected ? std::vector<QString>{} : std::vector<QString>{C.Expected};
    EXPECT_EQ(ChangeTexts, Changed);
}

// Leaving reads the text as a number and writes it back: "99,6" without decimals becomes "100".
// Text that is no number becomes zero, and zero has no plus sign even when plus is shown. "1e400"
// fits no double and leaves the field empty, unlike a change of the decimals, which turns the same
// text into "0.00".
INSTANTIATE_TEST_SUITE_P(
    NumEdit, FocusOutTest,
    ::testing::Values(TFocusOutCase{"CommaWithPlus", 2, true, "2,5", "+2.50"},
                      TFocusOutCase{"CommaWithoutPlus", 2, false, "2,5", "2.50"},
                      TFocusOutCase{"DisplayFormStays", 2, true, "+2.50", "+2.50"},
                      TFocusOutCase{"Empty", 2, true, "", "0.00"},
                      TFocusOutCase{"TrailingSign", 2, true, "3-", "0.00"},
                      TFocusOutCase{"NegativeZeroKeepsItsSign", 2, true, "-0", "-0.00"},
                      TFocusOutCase{"RoundedToWholeNumbers", 0, false, "99,6", "100"},
                      TFocusOutCase{"BeyondTheDoubleRangeEmpties", 2, true, "1e400", ""}),
    CaseName<TFocusOutCase>);

TEST_F(NumEditTest, PastedLettersBecomeZeroOnLeaving) {
    MakeSphereField(*Edit);
    // Selects the whole text, so that the paste replaces it instead of being inserted.
    Arrange("+5.00", 0, 5);
    QGuiApplication::clipboard()->setText("abc");
    Edit->paste(); // as the context menu does: past the key filter
    EXPECT_EQ(Edit->text(), "abc");
    EXPECT_EQ(Edit->GetValue(), 0.0);
    Other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Edit->text(), "0.00");
    // Two changes: the letters stay visible until the field is left, and replacing them is a
    // change of its own.
    EXPECT_EQ(ChangeTexts, (std::vector<QString>{"abc", "0.00"}));
}

TEST_F(NumEditTest, ContextMenuNeitherReformatsNorSelects) {
    MakeSphereField(*Edit);
    Arrange("2,5", 1);
    QMenu Menu(&Window);
    Menu.addAction("Einfügen");
    // Opening a popup takes the focus from the field with PopupFocusReason, and closing it gives
    // it back the same way. Neither may count as leaving or entering, or the text would be
    // reformatted and then selected under the user's hands.
    Menu.popup(Edit->mapToGlobal(QPoint(0, 0)));
    // Without an open popup the checks that follow would pass without having tested anything.
    ASSERT_EQ(QApplication::activePopupWidget(), &Menu);
    EXPECT_EQ(Edit->text(), "2,5");
    Menu.close();
    EXPECT_EQ(Edit->text(), "2,5");
    EXPECT_FALSE(Edit->hasSelectedText());
    // The caret must stay where it was, because an entry such as Paste acts on that position.
    EXPECT_EQ(Edit->cursorPosition(), 1);
}

// Another application in front of the window.
class SwitchAwayTest : public NumEditTest {
protected:
    void SwitchAway() {
        Second.resize(100, 50);
        Second.show();
        Second.activateWindow();
        // A failed ASSERT returns from this helper alone, not from the test that called it. The
        // tests therefore wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Second));
    }
    void ComeBack() {
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }
    // A top-level widget without a parent, so activating it deactivates the fixture's window.
    QWidget Second;
};

TEST_F(SwitchAwayTest, KeepsTheTypedTextWhenComingBackToTheField) {
    MakeSphereField(*Edit);
    Arrange("2,5", 1);
    ASSERT_NO_FATAL_FAILURE(SwitchAway());
    EXPECT_EQ(Edit->text(), "2,5");
    ASSERT_NO_FATAL_FAILURE(ComeBack());
    EXPECT_TRUE(Edit->hasFocus());
    EXPECT_EQ(Edit->text(), "2,5");
    // Going to another window and back must leave the typing as it is: no reformatting, hence no
    // change signal.
    EXPECT_TRUE(ChangeTexts.empty());
}

TEST_F(SwitchAwayTest, ComingBackByClickingAnotherControlLeavesTheField) {
    MakeSphereField(*Edit);
    Arrange("2,5", 1);
    ASSERT_NO_FATAL_FAILURE(SwitchAway());
    // The click reaches the window before it is active again: the focus moves
    // to the other control and the field never gets it back.
    Other->setFocus(Qt::MouseFocusReason);
    ASSERT_NO_FATAL_FAILURE(ComeBack());
    // Establishes that the focus really ended up elsewhere; the reformatting checked next is only
    // due in that case.
    ASSERT_TRUE(Other->hasFocus());
    EXPECT_EQ(Edit->text(), "+2.50");
    // Exactly one change, so the field is reformatted once, although both the window and the focus
    // changed in between.
    EXPECT_EQ(ChangeTexts, std::vector<QString>{"+2.50"});
}

TEST_F(SwitchAwayTest, LeavingTheFieldAfterComingBackLeavesTheDisplayForm) {
    MakeSphereField(*Edit);
    Arrange("7", 1);
    ASSERT_NO_FATAL_FAILURE(SwitchAway());
    ASSERT_NO_FATAL_FAILURE(ComeBack());
    // The counterpart to keeping the text over a window switch: the reformatting is put off, not
    // dropped, and a real departure afterwards still turns "7" into "+7.00".
    QTest::mouseClick(Other, Qt::LeftButton);
    ASSERT_TRUE(Other->hasFocus());
    EXPECT_EQ(Edit->text(), "+7.00");
}

// With the field's own context menu open, the focus moves on to another control.
TEST_F(NumEditTest, FocusMovingOnFromTheContextMenuLeavesTheField) {
    MakeSphereField(*Edit);
    Arrange("2,5", 1);
    const QPoint At = Edit->rect().center();
    QContextMenuEvent Event(QContextMenuEvent::Mouse, At, Edit->mapToGlobal(At));
    // Sent to the field itself so that it opens its own menu, rather than one the test builds.
    QApplication::sendEvent(Edit, &Event);
    QWidget* const Menu = QApplication::activePopupWidget();
    ASSERT_NE(Menu, nullptr);
    // The open menu alone has not reformatted anything, so the later "+2.50" must come from the
    // focus moving on.
    EXPECT_EQ(Edit->text(), "2,5");
    // Moves the focus while the menu is still open. The field has by then lost it to the popup, so
    // it must notice in some other way that it is not coming back.
    Other->setFocus(Qt::MouseFocusReason);
    Menu->close();
    ASSERT_TRUE(Other->hasFocus());
    EXPECT_EQ(Edit->text(), "+2.50");
}

// ---- Pasting ----

struct TPasteCase {
    const char* Name;
    QString Pasted;
    // Serves both as the text afterwards and as the one change the handlers may see.
    QString Shown;
    double Value;
};
void PrintTo(const TPasteCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class PasteTest : public NumEditTest, public ::testing::WithParamInterface<TPasteCase> {};

TEST_P(PasteTest, ShowsWhatItCounts) {
    const TPasteCase& C = GetParam();
    MakeSphereField(*Edit);
    // Runs the case once for each way of pasting. Each turn starts from a fresh text with
    // everything selected, so no route sees what another left.
    for (const auto& [Route, Paste] : kPasteRoutes) {
        SCOPED_TRACE(Route);
        Arrange("+5.00", 0, 5);
        QGuiApplication::clipboard()->setText(C.Pasted);
        Paste(*Edit);
        EXPECT_EQ(Edit->text(), C.Shown);
        // Compared exactly: the text must convert to the same double as the literal in the table,
        // 52.1 for instance.
        EXPECT_EQ(Edit->GetValue(), C.Value);
        // The handlers never see what was dropped.
        EXPECT_EQ(ChangeTexts, std::vector<QString>{C.Shown});
    }
}

// Invisible characters and line breaks go, foreign digits, signs and separators become ASCII, and
// other visible characters stay and make the text count as 0. The Nul row passes its length of 3,
// since a plain C string would end at the zero, and its literal is split so that "\0" and "2" do
// not merge into one octal escape. An escape with \U takes eight digits, so the last 5 in
// "\U000E00315" is a character of its own.
INSTANTIATE_TEST_SUITE_P(
    NumEdit, PasteTest,
    ::testing::Values(
        TPasteCase{"RightToLeftOverride", QString::fromUtf16(u"\u202E52.1"), "52.1", 52.1},
        TPasteCase{"RightToLeftMarks", QString::fromUtf16(u"\u200F-5.25\u200E"), "-5.25", -5.25},
        TPasteCase{"LineBreak", "1\n2", "12", 12},
        TPasteCase{"WindowsLineBreak", "1\r\n2", "12", 12}, TPasteCase{"Tab", "1\t2", "12", 12},
        TPasteCase{"Nul",
                   QString::fromLatin1("1\0"
                                       "2",
                                       3),
                   "12", 12},
        TPasteCase{"ParagraphSeparator", QString::fromUtf16(u"1\u20292"), "12", 12},
        TPasteCase{"ZeroWidthSpace", QString::fromUtf16(u"2\u200B,5"), "2,5", 2.5},
        TPasteCase{"FormatCharacterOutsideTheBasicPlane", QString::fromUtf16(u"\U000E00315"), "5",
                   5},
        TPasteCase{"UnicodeMinus", QString::fromUtf16(u"\u22125.5"), "-5.5", -5.5},
        TPasteCase{"FullWidth", QString::fromUtf16(u"\uFF0B\uFF11\uFF12\uFF0E\uFF15"), "+12.5",
                   12.5},
        TPasteCase{"ArabicIndic", QString::fromUtf16(u"\u0661\u0662\u066B\u0665"), "12.5", 12.5},
        TPasteCase{"BlankStaysAndIsIgnored", "1 2", "1 2", 12},
        TPasteCase{"LettersStayAndCountAsZero", "abc", "abc", 0},
        TPasteCase{"SymbolsStayAndCountAsZero", QString::fromUtf16(u"5\U0001F600"),
                   QString::fromUtf16(u"5\U0001F600"), 0}),
    CaseName<TPasteCase>);

TEST_F(NumEditTest, PasteKeepsTheCaretBehindWhatWasPasted) {
    MakeSphereField(*Edit);
    Arrange("2.5", 1);
    QGuiApplication::clipboard()->setText(QString::fromUtf16(u"\u200E1\t1\u200E"));
    PasteByShiftInsert(*Edit);
    EXPECT_EQ(Edit->text(), "211.5");
    // Five characters are pasted behind the 2 and two of them survive. The caret belongs at 1 + 2
    // = 3; counting what was on the clipboard would put it at 6, past the end.
    EXPECT_EQ(Edit->cursorPosition(), 3);
}

TEST_F(NumEditTest, DigitsOutsideTheBasicPlaneKeepTheCaretBehindThem) {
    MakeSphereField(*Edit);
    Arrange("2.5", 1);
    QGuiApplication::clipboard()->setText(QString::fromUtf16(u"\U0001D7CF\U0001D7D0"));
    PasteByShiftInsert(*Edit);
    EXPECT_EQ(Edit->text(), "212.5");
    // Each of these digits takes two UTF-16 units and shrinks to one ASCII character. Four pasted
    // units thus move the caret by two, from 1 to 3.
    EXPECT_EQ(Edit->cursorPosition(), 3);
}

// The display form of the number with the most digits a double holds.
QString LongestNumber(const TNumEdit& E) {
    // The negative value is the longer one by its sign. It has 309 digits before the point, and
    // the decimals add the point and their own number, so the length depends on how the field is
    // configured.
    return FromLatin1Text(FloatToStrDec(E.GetDecimals(), false, false, -DBL_MAX));
}

class LongTextTest : public NumEditTest,
                     public ::testing::WithParamInterface<void (*)(TNumEdit&)> {};

TEST_P(LongTextTest, APasteLongerThanAnyNumberIsRefused) {
    GetParam()(*Edit);
    const QString Longest = LongestNumber(*Edit);
    for (const auto& [Route, Paste] : kPasteRoutes) {
        SCOPED_TRACE(Route);
        // The third text has the value of the longest number but a zero after its sign, which
        // makes it one character too long. It checks the exact boundary, where the two others are
        // far beyond it.
        for (const QString& TooLong :
             {QString(32767, '1'), QString(1 << 20, '1'), Longest.left(1) + '0' + Longest.mid(1)}) {
            // Selects just the "1", so that a refused paste can be seen to leave the selection
            // alone as well; deleting it first would already be a change.
            Arrange("12", 0, 1);
            QGuiApplication::clipboard()->setText(TooLong);
            Paste(*Edit);
            EXPECT_EQ(Edit->text(), "12");
            EXPECT_EQ(Edit->selectedText(), "1");
            EXPECT_TRUE(ChangeTexts.empty());
        }
        // Selects everything this time: the longest number fits only if nothing of the old text
        // remains.
        Arrange("12", 0, 2);
        QGuiApplication::clipboard()->setText(Longest);
        Paste(*Edit);
        EXPECT_EQ(Edit->text(), Longest);
        EXPECT_EQ(Edit->GetValue(), -DBL_MAX);
    }
}

TEST_P(LongTextTest, TypingStopsAtTheLongestNumber) {
    GetParam()(*Edit);
    const QString Longest = LongestNumber(*Edit);
    // Puts the caret behind the sign and the first digit, well before any point, so that the
    // length alone can be the reason to refuse the 9.
    Arrange(Longest, 2);
    Type("9")(*Edit);
    EXPECT_EQ(Edit->text(), Longest);
    QTest::keyClick(Edit, Qt::Key_Backspace);
    Type("9")(*Edit);
    // Backspace removed the first digit and the 9 took its place: the limit holds for the current
    // length, and a freed place can be filled again.
    EXPECT_EQ(Edit->text(), Longest.left(1) + '9' + Longest.mid(2));
}

// The longest number follows the decimals, each time they change.
TEST_F(NumEditTest, TheLongestTextFollowsTheDecimals) {
    MakeSphereField(*Edit);
    // Goes down and up again, so that a limit which could shrink but not grow back would be
    // noticed.
    for (const int32_t Decimals : {2, 0, 2}) {
        SCOPED_TRACE(Decimals);
        Edit->SetDecimals(Decimals);
        const qsizetype Longest = LongestNumber(*Edit).size();
        // A row of ones as long as the limit allows. As a number it is too large for a double, but
        // it is still accepted, because the length alone decides here.
        const QString Fits(Longest, '1');
        for (const auto& [Pasted, Shown] : {std::pair{Fits + '1', QString("12")}, {Fits, Fits}}) {
            Arrange("12", 0, 2);
            QGuiApplication::clipboard()->setText(Pasted);
            PasteByShiftInsert(*Edit);
            EXPECT_EQ(Edit->text(), Shown) << "pasted " << Pasted.size() << " characters";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(NumEdit, LongTextTest, ::testing::Values(MakeSphereField, MakeEffectField),
                         [](const auto& Info) {
                             // Tells the two parameters apart by comparing function pointers. A
                             // third field would also be named Effect and clash, so it would need
                             // a branch here.
                             return Info.param == MakeSphereField ? "Sphere" : "Effect";
                         });

// ---- Value, text and reformatting ----

struct TValueCase {
    const char* Name;
    const char* Text;
    double Value;
};
void PrintTo(const TValueCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class GetValueTest : public NumEditTest, public ::testing::WithParamInterface<TValueCase> {};

TEST_P(GetValueTest, ReadsTheText) {
    Arrange(GetParam().Text);
    EXPECT_EQ(Edit->GetValue(), GetParam().Value);
}

// Reading is more generous than typing: an exponent is understood. What cannot be read, or lies
// beyond the range of a double, counts as 0 and not as infinity.
INSTANTIATE_TEST_SUITE_P(
    NumEdit, GetValueTest,
    ::testing::Values(TValueCase{"Comma", "2,5", 2.5}, TValueCase{"DisplayForm", "+5.00", 5.0},
                      TValueCase{"TrailingSign", "3-", 0.0}, TValueCase{"Letters", "abc", 0.0},
                      TValueCase{"Empty", "", 0.0}, TValueCase{"Large", "1e308", 1e308},
                      TValueCase{"BeyondTheDoubleRange", "1e400", 0.0},
                      TValueCase{"BeyondTheDoubleRangeNegative", "-1e400", 0.0}),
    CaseName<TValueCase>);

TEST_F(NumEditTest, NegativeZeroIsReadWithItsSign) {
    Arrange("-0.00");
    EXPECT_EQ(Edit->GetValue(), 0.0);
    // Needed beside the comparison, since -0.0 == 0.0 holds and would not show a lost sign.
    EXPECT_TRUE(std::signbit(Edit->GetValue()));
}

// The value is read from the text as it is now, however it got there: also
// by a change that signalled nothing, and before anything read it at all.
TEST_F(NumEditTest, ValueFollowsTheTextHoweverItChanged) {
    MakeSphereField(*Edit);
    Arrange("+5.00");
    EXPECT_EQ(Edit->GetValue(), 5.0);
    {
        // Blocks the field's signals until the end of the inner block. A value cached and renewed
        // on the change signal would still be 5.0 afterwards.
        const QSignalBlocker Unseen(Edit);
        Edit->setText("2,5");
    }
    EXPECT_EQ(Edit->GetValue(), 2.5);
    Type("7")(*Edit);
    // setText leaves the caret at the end, so the 7 lands behind "2,5" and fills the second
    // decimal.
    EXPECT_EQ(Edit->GetValue(), 2.57);
    Edit->undo();
    EXPECT_EQ(Edit->GetValue(), 2.5);
    Edit->setText("1e400");
    EXPECT_EQ(Edit->GetValue(), 0.0);
    Edit->setText("");
    EXPECT_EQ(Edit->GetValue(), 0.0);
    // A new field leaves its empty text for the display form of 0.
    auto* Fresh = new TNumEdit(&Window);
    // The window owns the new field as its parent, so the test does not delete it. It must be
    // shown to take the focus, and with its default of no decimals the empty text becomes "0" on
    // leaving.
    Fresh->show();
    Fresh->setFocus(Qt::TabFocusReason);
    Other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Fresh->text(), "0");
}

struct TIntCase {
    const char* Name;
    const char* Text;
    int32_t Value;
};
void PrintTo(const TIntCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class GetIntValueTest : public NumEditTest, public ::testing::WithParamInterface<TIntCase> {};

// Rounds to the nearest integer, halves to the even one, and then cuts to 32 bits instead of
// stopping at the limits of int32_t.
TEST_P(GetIntValueTest, RoundsHalvesToEvenAndKeepsTheLow32Bits) {
    Arrange(GetParam().Text);
    EXPECT_EQ(Edit->GetIntValue(), GetParam().Value);
}

// 4294967303 is 2^32 + 7 and gives 7; 2^31 sets just the sign bit and gives INT32_MIN. The largest
// double below 2^63 is 2^63 - 1024, whose low 32 bits read as -1024. From 2^63 on the result is 0.
INSTANTIATE_TEST_SUITE_P(
    NumEdit, GetIntValueTest,
    ::testing::Values(TIntCase{"HalfDownToEven", "2.5", 2}, TIntCase{"HalfUpToEven", "3.5", 4},
                      TIntCase{"NegativeHalfToEven", "-2.5", -2},
                      TIntCase{"NegativeHalfAwayToEven", "-3.5", -4},
                      TIntCase{"AboveHalf", "2.51", 3}, TIntCase{"Letters", "abc", 0},
                      TIntCase{"Low32BitsOfALargeNumber", "4294967303", 7},
                      TIntCase{"Low32BitsWrapToNegative", "2147483648", INT32_MIN},
                      TIntCase{"Low32BitsOfANegativeNumber", "-4294967297", -1},
                      TIntCase{"LargestDoubleBelow2To63", "9223372036854774784", -1024},
                      TIntCase{"Exactly2To63", "9223372036854775808", 0},
                      TIntCase{"Beyond64Bits", "1e19", 0},
                      TIntCase{"Beyond64BitsNegative", "-1e19", 0}),
    CaseName<TIntCase>);

struct TDecimalsCase {
    const char* Name;
    bool PlusZeigen;
    const char* Text;
    int32_t Decimals;
    const char* Expected;
};
void PrintTo(const TDecimalsCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class SetDecimalsTest : public NumEditTest, public ::testing::WithParamInterface<TDecimalsCase> {};

TEST_P(SetDecimalsTest, ReformatsTheText) {
    const TDecimalsCase& C = GetParam();
    // Set before the text and the decimals, because the reformatting that SetDecimals triggers
    // already has to know whether to show a plus.
    Edit->SetPlusZeigen(C.PlusZeigen);
    Arrange(C.Text);
    // Reads the current text as a number and writes it anew, so the comma in "2,5" turns into a
    // point and surplus decimals are rounded away.
    Edit->SetDecimals(C.Decimals);
    EXPECT_EQ(Edit->GetDecimals(), C.Decimals);
    EXPECT_EQ(Edit->text(), C.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    NumEdit, SetDecimalsTest,
    ::testing::Values(TDecimalsCase{"NegativeZeroKeepsItsSign", true, "-0.00", 3, "-0.000"},
                      TDecimalsCase{"TypedComma", true, "2,5", 1, "+2.5"},
                      TDecimalsCase{"FewerDecimalsRound", false, "2.567", 2, "2.57"},
                      TDecimalsCase{"Letters", false, "abc", 2, "0.00"},
                      TDecimalsCase{"BeyondTheDoubleRange", false, "1e400", 2, "0.00"}),
    CaseName<TDecimalsCase>);

TEST_F(NumEditTest, SetDecimalsTakesTheBoundOfTheTextFunctions) {
    Arrange("2.5");
    Edit->SetDecimals(INT32_MAX);
    EXPECT_EQ(Edit->GetDecimals(), kMaxDecimals);
    // The 2 and the point make the two extra characters; no plus is shown, as the field keeps its
    // default here.
    EXPECT_EQ(Edit->text().size(), 2 + kMaxDecimals);
    Edit->SetDecimals(-3);
    EXPECT_EQ(Edit->GetDecimals(), 0);
    // Two rules at once: a negative count is taken as 0, and the text rounds the half in 2.5 up to
    // 3, whereas GetIntValue would give the even 2 for the same text.
    EXPECT_EQ(Edit->text(), "3");
}

TEST_F(NumEditTest, IdenticalTextRaisesNoChange) {
    MakeSphereField(*Edit);
    Arrange("+5.00");
    Edit->SetValue(5.0);
    // 5.001 with two decimals is again "+5.00". What counts is the text shown, not the number
    // handed over.
    Edit->SetValue(5.001);
    Edit->setText("+5.00");
    EXPECT_TRUE(ChangeTexts.empty());
    Edit->SetValue(5.25);
    EXPECT_EQ(ChangeTexts, std::vector<QString>{"+5.25"});
}

// ---- Limits: error event and colour ----

struct TLimitCase {
    const char* Name;
    const char* Text;
    bool Outside;
};
void PrintTo(const TLimitCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class LimitTest : public NumEditTest, public ::testing::WithParamInterface<TLimitCase> {};

TEST_P(LimitTest, TextChangeSignalsAValueOutsideTheLimits) {
    MakeSphereField(*Edit);
    Edit->SetNormalfarbe(clLime);
    Edit->SetFehlerfarbe(clRed);
    // Starts from a value inside the limits, so that an error or the error colour can only come
    // from the text set next.
    Arrange("+5.00");
    Edit->setText(GetParam().Text);
    ExpectErrors(GetParam().Outside ? std::vector<double>{Edit->GetValue()}
                                    : std::vector<double>{});
    EXPECT_EQ(BaseColor(*Edit), ColorToQColor(GetParam().Outside ? clRed : clLime));
    EXPECT_EQ(ChangeTexts, std::vector<QString>{GetParam().Text});
}

// The limits themselves are allowed: 100 is fine and 100.01 is not. Text that counts as 0 is
// judged as 0, and so lies inside the limits of the sphere field.
INSTANTIATE_TEST_SUITE_P(NumEdit, LimitTest,
                         ::testing::Values(TLimitCase{"OnTheMaximum", "100", false},
                                           TLimitCase{"AboveTheMaximum", "100.01", true},
                                           TLimitCase{"OnTheMinimum", "-100", false},
                                           TLimitCase{"BelowTheMinimum", "-100.01", true},
                                           TLimitCase{"WellAbove", "150", true},
                                           TLimitCase{"LettersCountAsZero", "abc", false},
                                           TLimitCase{"BeyondTheDoubleRangeCountsAsZero", "1e400",
                                                      false}),
                         CaseName<TLimitCase>);

TEST_F(NumEditTest, ColoursTakeEffectAtTheNextUpdate) {
    MakeSphereField(*Edit);
    Arrange("+5.00");
    // Both colours start as the palette's window background.
    EXPECT_EQ(BaseColor(*Edit), QApplication::palette().color(QPalette::Active, QPalette::Base));
    // The setters merely store the colours. The field goes on showing the old one until a text
    // change or UpdateFarbe applies them.
    Edit->SetNormalfarbe(clLime);
    Edit->SetFehlerfarbe(clRed);
    EXPECT_EQ(BaseColor(*Edit), QApplication::palette().color(QPalette::Active, QPalette::Base));
    Edit->UpdateFarbe();
    EXPECT_EQ(BaseColor(*Edit), ColorToQColor(clLime));
}

// The colour an update gives is the field's own, also where it equals the
// inherited one: a new palette around the field leaves it.
TEST_F(NumEditTest, UpdatedColourStaysWhenThePaletteAroundChanges) {
    // Gives the field a base colour of its own, even though the stored value is still the default.
    // Without this call the field would follow the palette of its window.
    Edit->UpdateFarbe();
    QPalette Around = Window.palette();
    Around.setColor(QPalette::Base, Qt::red);
    Window.setPalette(Around);
    EXPECT_EQ(BaseColor(*Edit), ColorToQColor(clWindow));
    // The control beside it inherits its colour and turns red, which proves that the new palette
    // did reach the window's children.
    EXPECT_EQ(BaseColor(*Other), QColor(Qt::red));
}

TEST_F(NumEditTest, ErrorEventMayBeLeftUnassigned) {
    MakeSphereField(*Edit);
    // An empty handler is allowed. Text beyond a limit must then still be accepted and signalled
    // as a change, without the missing handler being called.
    Edit->SetOnNumEditError({});
    EXPECT_FALSE(Edit->GetOnNumEditError());
    Edit->setText("150");
    EXPECT_EQ(ChangeTexts.back(), "150");
}

// ---- Construction and properties ----

TEST(NumEditDefaults, StartValues) {
    const TNumEdit Edit;
    // Both limits start at 0, so a field is of little use before its range has been set.
    EXPECT_EQ(Edit.GetMaxvalue(), 0.0);
    EXPECT_EQ(Edit.GetMinvalue(), 0.0);
    EXPECT_EQ(Edit.GetDecimals(), 0);
    EXPECT_FALSE(Edit.GetPlusZeigen());
    EXPECT_FALSE(Edit.GetVirtelschritte());
    EXPECT_TRUE(Edit.GetFehlerMessage().isEmpty());
    EXPECT_EQ(Edit.GetWheelValue(), 0.0);
    EXPECT_EQ(Edit.GetWheelValueShift(), 0.0);
    EXPECT_EQ(Edit.GetNormalfarbe(), clWindow);
    EXPECT_EQ(Edit.GetFehlerfarbe(), clWindow);
    EXPECT_FALSE(Edit.GetOnNumEditError());
    EXPECT_TRUE(Edit.text().isEmpty());
    EXPECT_EQ(Edit.alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(Edit.focusPolicy(), Qt::StrongFocus);
}

// The window layout sets every setting through the meta-object system.
TEST(NumEditDefaults, PropertiesAsTheLayoutSetsThem) {
    // setProperty returns true only for a property the class declares. For an unknown name Qt adds
    // a dynamic property and returns false, so each of these checks also guards the spelling that
    // a layout relies on.
    TNumEdit Edit;
    EXPECT_TRUE(Edit.setProperty("Maxvalue", 20.0));
    EXPECT_TRUE(Edit.setProperty("Minvalue", -20.0));
    EXPECT_TRUE(Edit.setProperty("PlusZeigen", true));
    EXPECT_TRUE(Edit.setProperty("Decimals", 2));
    EXPECT_TRUE(Edit.setProperty("FehlerMessage", QString("zu groß")));
    EXPECT_TRUE(Edit.setProperty("Virtelschritte", true));
    EXPECT_TRUE(Edit.setProperty("WheelValue", 0.25));
    EXPECT_TRUE(Edit.setProperty("WheelValueShift", 1.0));
    // Colours pass through the property system as unsigned numbers, hence the conversion here and
    // toUInt when reading back.
    EXPECT_TRUE(Edit.setProperty("Normalfarbe", uint(clLime)));
    EXPECT_TRUE(Edit.setProperty("Fehlerfarbe", uint(clWindow)));
    // Set last, because the text it writes depends on the plus sign and the decimals set before
    // it: "+2.50" needs both.
    EXPECT_TRUE(Edit.setProperty("Value", 2.5));

    EXPECT_EQ(Edit.GetMaxvalue(), 20.0);
    EXPECT_EQ(Edit.GetMinvalue(), -20.0);
    EXPECT_TRUE(Edit.GetPlusZeigen());
    EXPECT_EQ(Edit.GetDecimals(), 2);
    EXPECT_EQ(Edit.GetFehlerMessage(), "zu groß");
    EXPECT_TRUE(Edit.GetVirtelschritte());
    EXPECT_EQ(Edit.GetWheelValue(), 0.25);
    EXPECT_EQ(Edit.GetWheelValueShift(), 1.0);
    EXPECT_EQ(Edit.GetNormalfarbe(), clLime);
    EXPECT_EQ(Edit.GetFehlerfarbe(), clWindow);
    EXPECT_EQ(Edit.text(), "+2.50");
    EXPECT_EQ(Edit.property("Value").toDouble(), 2.5);
    EXPECT_EQ(Edit.property("Fehlerfarbe").toUInt(), uint(clWindow));

    const QMetaObject* Meta = Edit.metaObject();
    // Value is not marked as stored, so a form editor does not save it beside the settings it goes
    // with. That it is declared at all was shown by the successful setProperty above.
    EXPECT_FALSE(Meta->property(Meta->indexOfProperty("Value")).isStored());
    EXPECT_TRUE(Meta->property(Meta->indexOfProperty("Decimals")).isStored());
}

// ---- The context menu and undo ----

// What an entry of the context menu, or its key, leaves behind.
struct TEdited {
    QString Text;
    QString Selected;
    QString Clipboard;
    // Compares text, selection and clipboard in one go, so a single EXPECT_EQ covers everything an
    // entry could have touched.
    friend bool operator==(const TEdited&, const TEdited&) = default;
};
void PrintTo(const TEdited& E, std::ostream* Os) {
    *Os << '"' << E.Text.toStdString() << "\" selected \"" << E.Selected.toStdString()
        << "\" clipboard \"" << E.Clipboard.toStdString() << '"';
}

struct TMenuKeyCase {
    const char* Name;
    const char* Entry; // Qt's text for it
    QKeySequence::StandardKey Key;
    int SelStart; // in "+5.00", the whole text selected when negative
    std::vector<TAction> Before;
    TEdited Expected;
};
void PrintTo(const TMenuKeyCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class MenuKeyTest : public NumEditTest, public ::testing::WithParamInterface<TMenuKeyCase> {
protected:
    // Starts the case anew, does it with Do, and tells what that left.
    TEdited Run(const std::function<void()>& Do) {
        const TMenuKeyCase& C = GetParam();
        // A known clipboard shows whether the action touched it: after Undo it must still hold
        // "7", after Cut the whole old text.
        QGuiApplication::clipboard()->setText("7");
        if (C.SelStart < 0)
            Arrange("+5.00", 0, 5);
        else
            Arrange("+5.00", C.SelStart);
        // Brings the field into the state the entry needs; Redo, for example, first needs
        // something typed and taken back.
        for (const TAction& Act : C.Before)
            Act(*Edit);
        Do();
        return {Edit->text(), Edit->selectedText(), QGuiApplication::clipboard()->text()};
    }
};

// The menu names each entry's key, and the key does what the entry does.
TEST_P(MenuKeyTest, TheKeyTheMenuNamesDoesWhatTheEntryDoes) {
    const TMenuKeyCase& C = GetParam();
    MakeSphereField(*Edit);
    QMenu* const Menu = OpenContextMenu(*Edit);
    ASSERT_NE(Menu, nullptr);
    const QAction* const Entry = ContextMenuEntry(*Menu, C.Entry);
    ASSERT_NE(Entry, nullptr);
    // Qt puts the key behind a tab in the entry's text, and section 1 is what follows that tab.
    // The comparison uses the platform's native spelling, so it holds wherever the tests run.
    EXPECT_EQ(Entry->text().section(QLatin1Char('\t'), 1),
              QKeySequence(C.Key).toString(QKeySequence::NativeText));
    // Closed before the case proper, since ChooseFromContextMenu works on a menu of its own and an
    // open popup would catch the keys.
    Menu->close();

    // Run sets everything up again each time, so entry and key start from the same state and are
    // measured against the same expectation.
    EXPECT_EQ(Run([&] { ChooseFromContextMenu(*Edit, C.Entry); }), C.Expected);
    EXPECT_EQ(Run([&] { QTest::keySequence(Edit, QKeySequence(C.Key)); }), C.Expected);
}

// Undo brings back the selection along with the text, as typing "8" had replaced a selected
// "+5.00". Redo leaves the caret and no selection.
INSTANTIATE_TEST_SUITE_P(
    NumEdit, MenuKeyTest,
    ::testing::Values(
        TMenuKeyCase{"Undo", "&Undo", QKeySequence::Undo, -1, {Type("8")}, {"+5.00", "+5.00", "7"}},
        TMenuKeyCase{"Redo",
                     "&Redo",
                     QKeySequence::Redo,
                     -1,
                     {Type("8"), [](TNumEdit& E) { E.undo(); }},
                     {"8", "", "7"}},
        TMenuKeyCase{"Cut", "Cu&t", QKeySequence::Cut, -1, {}, {"", "", "+5.00"}},
        TMenuKeyCase{"Copy", "&Copy", QKeySequence::Copy, -1, {}, {"+5.00", "+5.00", "+5.00"}},
        TMenuKeyCase{"Paste", "&Paste", QKeySequence::Paste, -1, {}, {"7", "", "7"}},
        TMenuKeyCase{
            "SelectAll", "Select All", QKeySequence::SelectAll, 2, {}, {"+5.00", "+5.00", "7"}}),
    CaseName<TMenuKeyCase>);

// Office programs redo with Ctrl+Y, whatever the platform's redo key is, and
// no shortcut of the window takes that key from the field.
TEST_F(NumEditTest, CtrlYRedoes) {
    MakeSphereField(*Edit);
    QAction Elsewhere(QStringLiteral("Elsewhere"));
    // A rival for the same key. QTest offers a key click to the shortcuts first, as a real key
    // press would be, so the field has to claim Ctrl+Y before the window's action gets it.
    Elsewhere.setShortcut(Qt::CTRL | Qt::Key_Y);
    Window.addAction(&Elsewhere);
    int Triggered = 0;
    QObject::connect(&Elsewhere, &QAction::triggered, [&] { ++Triggered; });
    Arrange("+5.00", 0, 5);
    Type("8")(*Edit);
    QTest::keySequence(Edit, QKeySequence::Undo);
    ASSERT_EQ(Edit->text(), "+5.00");
    // The combination is spelled out instead of using QKeySequence::Redo, which may stand for
    // other keys on some platforms.
    QTest::keyClick(Edit, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Edit->text(), "8");
    EXPECT_EQ(Triggered, 0);
}

// Pasted by key, a text is cleaned as one pasted from the menu: its number
// characters in ASCII, the invisible ones gone.
TEST_F(NumEditTest, ThePasteKeyCleansAsTheMenuDoes) {
    MakeSphereField(*Edit);
    const QString Pasted = QString::fromUtf8("\u2212\uFF11,\u200B5");
    QString ByMenu;
    QString ByKey;
    for (QString* Result : {&ByMenu, &ByKey}) {
        Arrange("+5.00", 0, 5);
        QGuiApplication::clipboard()->setText(Pasted);
        if (Result == &ByMenu)
            PasteByContextMenu(*Edit);
        else
            QTest::keySequence(Edit, QKeySequence::Paste);
        *Result = Edit->text();
    }
    // The Unicode minus and the full-width 1 become ASCII and the zero-width space disappears. The
    // comma stays, as it is a separator the field accepts.
    EXPECT_EQ(ByMenu, "-1,5");
    EXPECT_EQ(ByKey, ByMenu);
}

struct TUndoCase {
    const char* Name;
    QString Start;                // the whole text selected, as on entering the field
    std::vector<TAction> Do;      // what the user does
    std::vector<QString> Changes; // the texts at each change meanwhile
    std::vector<QString> Undone;  // the text after each undo from the menu
};
void PrintTo(const TUndoCase& C, std::ostream* Os) {
    *Os << C.Name;
}

TAction LeaveAndComeBack() {
    return [](TNumEdit& E) {
        // An action receives just the field, so the other control is found through the focus
        // order; this relies on the field being followed there by a widget that takes the focus.
        QWidget* const Other = E.nextInFocusChain();
        Other->setFocus(Qt::TabFocusReason);
        // Coming back selects the whole text again, but must neither change it nor add an undo
        // step.
        E.setFocus(Qt::BacktabFocusReason);
    };
}

class UndoTest : public NumEditTest, public ::testing::WithParamInterface<TUndoCase> {
protected:
    // Does the case's steps, then takes them back with Undo one by one.
    void TakeBack(const std::function<void()>& Undo);
};

// Each step, and the reformatting on leaving, is one undo: the menu's undo
// takes back one at a time, with one change each, until nothing is left.
TEST_P(UndoTest, TheMenuTakesBackOneStepAtATime) {
    TakeBack([this] { ChooseFromContextMenu(*Edit, "&Undo"); });
}

TEST_P(UndoTest, TheUndoKeyTakesBackOneStepAtATime) {
    TakeBack([this] { QTest::keySequence(Edit, QKeySequence::Undo); });
}

void UndoTest::TakeBack(const std::function<void()>& Undo) {
    const TUndoCase& C = GetParam();
    MakeSphereField(*Edit);
    // Selects the whole start text, so that typed characters replace it.
    Arrange(C.Start, 0, static_cast<int>(C.Start.size()));
    for (const TAction& Do : C.Do)
        Do(*Edit);
    EXPECT_EQ(ChangeTexts, C.Changes);
    for (const QString& Undone : C.Undone) {
        // Cleared before every undo, so the check below sees the changes of this one undo alone.
        ChangeTexts.clear();
        Undo();
        EXPECT_EQ(Edit->text(), Undone);
        EXPECT_EQ(ChangeTexts, std::vector<QString>{Undone}) << "one change per undo";
    }
    // Opened afresh after the last undo, as the entry's state is that of the moment the menu was
    // built. A disabled Undo proves that no hidden step is left.
    QMenu* const Menu = OpenContextMenu(*Edit);
    ASSERT_NE(Menu, nullptr);
    EXPECT_FALSE(ContextMenuEntry(*Menu, "&Undo")->isEnabled()) << "nothing more to take back";
    Menu->close();
}

// A clamped step shows two changes but is one undo: from "+100.50" and "+100.00" it goes straight
// back to "+99.50". Stepping up from "+100.00" is clamped to where it began and leaves no undo
// step, so after the step down to "+99.75" a single undo is all there is. Characters typed in a
// row are taken back together, and the reformatting on leaving separately.
INSTANTIATE_TEST_SUITE_P(
    NumEdit, UndoTest,
    ::testing::Values(TUndoCase{"Up", "+5.00", {Key(Qt::Key_Up)}, {"+5.25"}, {"+5.00"}},
                      TUndoCase{"TwoStepsTwoUndos",
                                "+5.00",
                                {Key(Qt::Key_Up), Key(Qt::Key_Up, Qt::ShiftModifier)},
                                {"+5.25", "+6.25"},
                                {"+5.25", "+5.00"}},
                      TUndoCase{"WheelNotches",
                                "+5.00",
                                {Wheel(-120), Wheel(-120)},
                                {"+4.75", "+4.50"},
                                {"+4.75", "+5.00"}},
                      // The step beyond the limit and the clamp back are one step.
                      TUndoCase{"ClampedStep",
                                "+99.50",
                                {Key(Qt::Key_Up, Qt::ShiftModifier)},
                                {"+100.50", "+100.00"},
                                {"+99.50"}},
                      // Beyond the limit and back to where the step began: nothing to undo.
                      TUndoCase{"ClampedBackToTheStart",
                                "+100.00",
                                {Key(Qt::Key_Up), Key(Qt::Key_Down)},
                                {"+100.25", "+100.00", "+99.75"},
                                {"+100.00"}},
                      TUndoCase{"TypedThenStepped",
                                "+5.00",
                                {Type("7"), Key(Qt::Key_Down)},
                                {"7", "+6.75"},
                                {"7", "+5.00"}},
                      TUndoCase{"ReformattedOnLeaving",
                                "+5.00",
                                {Type("2,5"), LeaveAndComeBack()},
                                {"2", "2,", "2,5", "+2.50"},
                                {"2,5", "+5.00"}},
                      TUndoCase{"LeavingTheDisplayFormIsNoStep",
                                "+5.00",
                                {Key(Qt::Key_Up), LeaveAndComeBack()},
                                {"+5.25"},
                                {"+5.00"}}),
    CaseName<TUndoCase>);

} // namespace
