// SPDX-License-Identifier: MIT
// The main window driven through real input events, checked on its labels,
// its model and the pixels its chart paints.
#include "cylinderwirkung1.h"

#include "Backdrop.h"
#include "Canvas.h"
#include "ChartGeometry.h"
#include "ChartOracle.h"
#include "ChartPainter.h"
#include "ChartView.h"
#include "Colors.h"
#include "Dtools1.h"
#include "Edit2.h"
#include "GermanQtTexts.h"
#include "NumberText.h"
#include "Pixels.h"
#include "RangeControls.h"
#include "StartValues.h"
#include "SummaryView.h"
#include "Texts.h"
#include "UserInput.h"
#include "WindowFixture.h"
#include "cylinderwirkungTypes.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolTip>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

class WindowTest : public TWindowFixture {
protected:
    // A missing or wrongly typed widget is reported with its name before the null pointer goes
    // back to the caller. EXPECT is used because the ASSERT macros return without a value and so
    // cannot stand in a function that returns a pointer.
    template <typename T> T* Find(const char* Name) const {
        T* W = Form->findChild<T*>(Name);
        EXPECT_NE(W, nullptr) << Name;
        return W;
    }
    TNumEdit* Field(const char* Name) const { return Find<TNumEdit>(Name); }
    QString LabelText(const char* Name) const { return Find<QLabel>(Name)->text(); }

    void Click(QWidget* W) { QTest::mouseClick(W, Qt::LeftButton, {}, W->rect().center()); }

    // A key as a keyboard user presses it: to whatever has the focus.
    static void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = {}) {
        // The key goes to the focus widget and not to a named one, so a test that uses this also
        // proves that the focus is where a keyboard user would have it. Some widget must hold the
        // focus when this is called.
        QTest::keyClick(QApplication::focusWidget(), Key, Modifiers);
    }
    static std::string Focused() { return QApplication::focusWidget()->objectName().toStdString(); }

    static QString Accessible(QWidget* W, QAccessible::Text Kind = QAccessible::Name) {
        return QAccessible::queryAccessibleInterface(W)->text(Kind);
    }

    // The chart exactly as the paint box paints it.
    QImage Chart() const {
        auto* Box = Find<QWidget>("PaintBox1");
        Box->grab(); // the first paint sizes the panel to the chart
        // The fixed 32-bit format makes images from separate grabs comparable with ==, which also
        // compares the format, and gives PixelAt the same layout each time.
        return Box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Top-left pixel of the square of (Sph, Cyl) under the current extents.
    QPoint Cell(double Sph, double Cyl) const {
        const TRect Square = CellRect(Model(), Sph, Cyl);
        return {Square.Left, Square.Top};
    }
    static TColor At(const QImage& Img, QPoint P) { return PixelAt(Img, P.x(), P.y()); }
    // The middle of a square and its last pixel across or down.
    static constexpr int kMid = ChartGeometry::kSquare / 2;
    static constexpr int kLast = ChartGeometry::kSquare - 1;
    TColor Fill(const QImage& Img, double Sph, double Cyl) const {
        return At(Img, Cell(Sph, Cyl) + QPoint(kMid, kMid));
    }
    bool Framed(const QImage& Img, double Sph, double Cyl) const {
        const QPoint C = Cell(Sph, Cyl);
        for (const QPoint P : {C + QPoint(0, kMid), C + QPoint(1, kMid), C + QPoint(kLast, kMid),
                               C + QPoint(kMid, 0), C + QPoint(kMid, kLast)})
            if (At(Img, P) != clRed)
                return false;
        return true;
    }

    // The part of the chart the scroll box shows on screen equals the same
    // part of one paint of the whole chart.
    void ExpectScreenShowsAWholePaint(const std::string& When);
};

// The blanks at the end of the titles belong to the expected text and differ between the boxes:
// four, five and four. The title is read as a Qt property, so the test need not know the class of
// the box.
TEST_F(WindowTest, StartsWithTheBuiltInLayout) {
    EXPECT_EQ(Form->windowTitle(), "VELORAN - Beispiel zur Zylinderwirkung");
    EXPECT_EQ(Find<QWidget>("GroupBox1")->property("title").toString(), "Lieferbereich 1    ");
    EXPECT_EQ(Find<QWidget>("GroupBox2")->property("title").toString(), "Lieferbereich 2     ");
    EXPECT_EQ(Find<QWidget>("GroupBox3")->property("title").toString(), "Lieferbereich 3    ");
    EXPECT_TRUE(Find<QRadioButton>("RbPlusCylinder")->isChecked());
    // The texts show the number format of each kind of field: spheres of the ranges carry a plus
    // sign, cylinders do not, and percentages have no decimals. The upper sphere of range 3 keeps
    // its minus sign at zero, as "-0.00".
    const std::vector<std::pair<const char*, const char*>> Starts{
        {"EdSphVonLb1", "+2.00"},   {"EdSphBisLb1", "+5.00"}, {"EdCylBisLb1", "2.00"},
        {"EdCylWirkVonLb1", "100"}, {"EdSphBisLb2", "+2.00"}, {"EdSphVonLb3", "-3.00"},
        {"EdSphBisLb3", "-0.00"},   {"EdCylWirkVonLb3", "0"}, {"EdSphTest", "0.00"}};
    for (const auto& [Name, Text] : Starts)
        EXPECT_EQ(Field(Name)->text(), Text) << Name;
    for (const char* Name :
         {"ChkWirkindexVerwenden1", "ChkWirkindexVerwenden2", "ChkWirkindexVerwenden3"})
        EXPECT_TRUE(Find<QCheckBox>(Name)->isChecked()) << Name;
}

TEST_F(WindowTest, StartTextsGiveTheModelTheStartRanges) {
    // The model counts ranges from 1 while kStartRanges counts from 0, hence the index I - 1. The
    // second loop goes on from kWindowRangeCount + 1, where the model's further ranges must be
    // switched off or they would colour squares nobody chose.
    for (int32_t I = 1; I <= kWindowRangeCount; ++I)
        EXPECT_EQ(Model().GetRange(I), kStartRanges[size_t(I - 1)]) << "range " << I;
    for (int32_t I = kWindowRangeCount + 1; I <= kRangeCount; ++I)
        EXPECT_FALSE(Model().GetVerwenden(I)) << "range " << I;
}

TEST_F(WindowTest, StartStateShowsTestValueAndChart) {
    EXPECT_EQ(LabelText("LabSph"), "0.00");
    EXPECT_EQ(LabelText("LabCyl"), "0.00");
    EXPECT_EQ(Model().GetSphGroupCount(), 13);
    EXPECT_EQ(Model().GetMaxCyl(), 3.0);

    const QImage Img = Chart();
    const QSize Size(WidthOfGroups(4), HeightOfGroups(13));
    EXPECT_EQ(Img.size(), Size);
    EXPECT_EQ(Find<QWidget>("Panel1")->size(), Size);
    EXPECT_EQ(Fill(Img, 0, 0), clPurple);
    EXPECT_TRUE(Framed(Img, 0, 0));
    EXPECT_EQ(Fill(Img, 4, 1), clGreen);
    EXPECT_EQ(Fill(Img, 1, 0.5), clMaroon);
    EXPECT_EQ(Fill(Img, 6.75, 0), clWhite);
    EXPECT_FALSE(Framed(Img, 0, 0.25));
}

// Minus selects the minus notation before anything is typed. Sph and Cyl are the typed texts,
// LabSph and LabCyl the texts the labels must show; the last two are also parsed back into the
// numbers of the square that must be framed.
struct TestValueCase {
    bool Minus;
    const char* Sph;
    const char* Cyl;
    const char* LabSph;
    const char* LabCyl;
};

// Names are matched to cases by position alone. A case added to, removed from or moved in the
// Values list below needs the same change here, and Info.index must stay within the array.
std::string TestValueName(const ::testing::TestParamInfo<TestValueCase>& Info) {
    static constexpr const char* Names[] = {"PlusTransposesNegative", "PlusKeepsPositive",
                                            "MinusTransposesPositive", "MinusKeepsNegative",
                                            "LettersCountAsZero"};
    return Names[Info.index];
}

class TestValueDisplay : public WindowTest, public ::testing::WithParamInterface<TestValueCase> {};

// A cylinder whose sign does not fit the notation is transposed: the cylinder is added to the
// sphere and changes its sign. With plus cylinders 1/-1 becomes 0/+1, and with minus cylinders
// 0/+2 becomes 2/-2. A cylinder that already fits leaves both numbers as typed.
TEST_P(TestValueDisplay, ShowsTransposedValueAndFramesItsCell) {
    const TestValueCase& C = GetParam();
    if (C.Minus)
        Click(Find<QRadioButton>("RbMinusCylinder"));
    Type("EdSphTest", C.Sph);
    Type("EdCylTest", C.Cyl);
    EXPECT_EQ(LabelText("LabSph"), C.LabSph);
    EXPECT_EQ(LabelText("LabCyl"), C.LabCyl);
    // The expected label texts are turned back into numbers, so the frame is looked for on the
    // very square the labels name, not on the one typed.
    const auto Sph = static_cast<double>(StrToFloatSafe(C.LabSph));
    const auto Cyl = static_cast<double>(StrToFloatSafe(C.LabCyl));
    EXPECT_TRUE(Framed(Chart(), Sph, Cyl));
}

// Besides the two notations the cases cover a comma as the decimal separator, "-0,5" giving -0.50,
// and letters in the sphere field, which count as zero while the cylinder typed beside them still
// counts.
INSTANTIATE_TEST_SUITE_P(Notations, TestValueDisplay,
                         ::testing::Values(TestValueCase{false, "1", "-1", "0.00", "1.00"},
                                           TestValueCase{false, "1", "1", "1.00", "1.00"},
                                           TestValueCase{true, "0", "+2", "2.00", "-2.00"},
                                           TestValueCase{true, "1", "-0,5", "1.00", "-0.50"},
                                           TestValueCase{false, "abc", "1", "0.00", "1.00"}),
                         TestValueName);

TEST_F(WindowTest, LabelsFitTheirTextFromTheirLayoutEdge) {
    // The pairs give the left edge at which the layout puts each caption. The width is compared
    // with the text's advance in the label's own font, so a caption cut off at the right fails
    // even if its position is correct.
    for (const auto& [Name, Left] : {std::pair{"Label16", 58},
                                     {"Label1", 53},
                                     {"Label5", 84},
                                     {"Label15", 83},
                                     {"Label4", 149}}) {
        auto* Label = Find<QLabel>(Name);
        EXPECT_EQ(Label->x(), Left) << Name;
        EXPECT_GE(Label->width(), Label->fontMetrics().horizontalAdvance(Label->text())) << Name;
    }
    // This label is held at its right edge, so position and width are checked as a sum; either one
    // alone may change with the text.
    EXPECT_EQ(Find<QLabel>("LabSph")->x() + Find<QLabel>("LabSph")->width(), 77);
    // Each as large as the label itself asks to be; the tip wraps in its box.
    for (QLabel* Label : Form->findChildren<QLabel*>()) {
        if (Label->objectName() == "Label17")
            continue;
        EXPECT_EQ(Label->size(), Label->sizeHint()) << Label->objectName().toStdString();
    }
}

// Minus 99 and minus 20 transpose to a sphere of -99 + -20 = -119, so the text grows from the four
// characters of "0.00" to seven. The labels must grow to the left: the right edges at 77 and 125
// stay where the start layout has them.
TEST_F(WindowTest, LabelsKeepTheirRightEdgesWhenTheTextGrows) {
    Type("EdSphTest", "-99");
    Type("EdCylTest", "-20");
    auto* Sph = Find<QLabel>("LabSph");
    auto* Cyl = Find<QLabel>("LabCyl");
    EXPECT_EQ(Sph->text(), "-119.00");
    EXPECT_EQ(Sph->x() + Sph->width(), 77);
    EXPECT_EQ(Cyl->x() + Cyl->width(), 125);
    EXPECT_GE(Sph->width(), Sph->fontMetrics().horizontalAdvance(Sph->text()));
}

// The largest double has 309 digits: its transposed value shows elided
// within the box, the whole text in the tooltip and for the model.
TEST_F(WindowTest, AHugeTransposedValueShowsElidedInsideItsBox) {
    // Formatting DBL_MAX without an exponent gives the longest number text a finite double can
    // need here. It is pasted over the selected old text, and the model must get exactly DBL_MAX
    // back from it.
    const QString Huge = FromLatin1Text(FloatToStrDec(2, false, false, DBL_MAX));
    auto* Field = Find<TNumEdit>("EdSphTest");
    Field->setFocus(Qt::MouseFocusReason);
    Field->selectAll();
    QGuiApplication::clipboard()->setText(Huge);
    Field->paste();
    auto* Sph = Find<QLabel>("LabSph");
    auto* Cyl = Find<QLabel>("LabCyl");
    ASSERT_EQ(Sph->text(), Huge);
    EXPECT_EQ(Model().GetTestSph(), DBL_MAX);
    // With the left edge at 0 or more and the right edge at 77, the label is at most 77 pixels
    // wide, far less than the whole text needs. The next check confirms that the text really does
    // not fit, so the elision is put to the test.
    EXPECT_GE(Sph->x(), 0);
    EXPECT_EQ(Sph->x() + Sph->width(), 77);
    EXPECT_LT(Sph->width(), Sph->fontMetrics().horizontalAdvance(Huge));

    // The ellipsis ends the shown text, which fills the label.
    const QString Elided = Sph->fontMetrics().elidedText(Huge, Qt::ElideRight, Sph->width());
    // The expected elision is computed with the label's own font and width. If it did not end in
    // the ellipsis character U+2026, the value would have fitted and the pixel check below would
    // prove nothing.
    ASSERT_TRUE(Elided.endsWith(QChar(0x2026)));
    const QImage Shown = Sph->grab().toImage();
    // Tells whether column X holds a pixel darker than mid grey, which is taken as ink of a glyph
    // rather than the pale edge of one.
    const auto Inked = [&Shown](int X) {
        for (int Y = 0; Y < Shown.height(); ++Y)
            if (qGray(Shown.pixel(X, Y)) < 128)
                return true;
        return false;
    };
    // Ink this near the left edge shows that the elided text fills the label. Either of two
    // columns will do, since the first glyph may keep a little room on its left side.
    EXPECT_TRUE(Inked(1) || Inked(2));

    // The help event is sent straight to the label, so the test does not wait for the hover delay.
    // The tooltip must begin with the whole number, followed by a blank line before whatever else
    // it says.
    QHelpEvent Help(QEvent::ToolTip, QPoint(5, 5), Sph->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Sph, &Help);
    EXPECT_TRUE(QToolTip::text().startsWith(Huge + "\n\n")) << QToolTip::text().toStdString();
    // The tooltip is shared by the whole application, so it is hidden here before it can show up
    // in a later test.
    QToolTip::hideText();
    // The cylinder's value, short, stays whole beside it.
    EXPECT_EQ(Cyl->x() + Cyl->width(), 125);
    EXPECT_GE(Cyl->width(), Cyl->fontMetrics().horizontalAdvance(Cyl->text()));
}

TEST_F(WindowTest, MinusNotationNegatesTheChartsCylinders) {
    // With the start sphere of 0 this gives 0/+2, which the minus notation turns into 2/-2; that
    // is the square expected to be framed. The limits turn over too: the upper cylinder of range
    // 1, entered as 2.00, stands as -2.0 in the model.
    Type("EdCylTest", "+2");
    Click(Find<QRadioButton>("RbMinusCylinder"));
    EXPECT_FALSE(Model().GetPlusCylinder());
    EXPECT_EQ(Model().GetCylBis(1), -2.0);
    const QImage Img = Chart();
    EXPECT_TRUE(Framed(Img, 2, -2));
    // Classification does not depend on the notation: 4/-1 is 3/+1, range 1.
    EXPECT_EQ(Fill(Img, 4, -1), clGreen);
}

// The chart's size must not depend on which ranges are in use, or the chart would jump under the
// user at each click. Green is counted over the entire image, so one forgotten square fails the
// test, while maroon shows that range 2 is still painted.
TEST_F(WindowTest, UncheckingARangeRemovesItsColourButKeepsTheSize) {
    const QSize Before = Chart().size();
    Click(Find<QCheckBox>("ChkWirkindexVerwenden1"));
    EXPECT_FALSE(Model().GetVerwenden(1));
    const QImage Img = Chart();
    EXPECT_EQ(Img.size(), Before);
    EXPECT_EQ(CountPixels(Img, clGreen), 0);
    EXPECT_GT(CountPixels(Img, clMaroon), 0);
}

// Raising the upper sphere from 5 to 9 adds four dioptres, and the group count goes from 13 to 17,
// one group for each. The largest sphere becomes 10.0, one dioptre above the limit typed.
TEST_F(WindowTest, LargerUpperSphereGrowsTheChartAndItsScrollRange) {
    Type("EdSphBisLb1", "9");
    EXPECT_EQ(Model().GetMaxSph(), 10.0);
    EXPECT_EQ(Model().GetSphGroupCount(), 17);
    const QImage Img = Chart();
    EXPECT_EQ(Img.height(), ChartGeometry::ChartHeight(17));
    // Pending events are worked off first, so the scroll range is read after the window has caught
    // up with the larger chart.
    QCoreApplication::processEvents();
    EXPECT_GT(Find<QScrollArea>("ScrollBox1")->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(Fill(Img, 9, 0), clGreen);
}

TEST_F(WindowTest, WheelOverTheChartStepsTheFocusedField) {
    TNumEdit* Field = this->Field("EdSphBisLb1");
    Field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Field->hasFocus());
    // An angle of 120 is one notch of a usual mouse wheel. It takes the field from +5.00 to +5.25,
    // one quarter step, which still fits into the 13 sphere groups: 5.25 turns green, 5.50 stays
    // white, and the chart itself does not scroll.
    TurnWheelOver(*Find<QWidget>("PaintBox1"), {0, 120});

    EXPECT_EQ(Field->text(), "+5.25");
    EXPECT_EQ(Model().GetSphBis(1), 5.25);
    EXPECT_EQ(Model().GetSphGroupCount(), 13);
    const QImage Img = Chart();
    EXPECT_EQ(Fill(Img, 5.25, 0), clGreen);
    EXPECT_EQ(Fill(Img, 5.5, 0), clWhite);
    EXPECT_EQ(Find<QScrollArea>("ScrollBox1")->verticalScrollBar()->value(), 0);
}

// Where the wheel turns, what has the focus, and what it leaves: the focused
// field stepped (nothing when no field has the focus) and the chart scrolled or not.
struct TWheelCase {
    const char* Name;
    const char* Focused;
    const char* Over;
    QPoint Angle;
    Qt::KeyboardModifiers Modifiers;
    // Null stands for no field changing at all; otherwise this is the text the focused field must
    // show after the turn.
    const char* Stepped;
    bool Scrolls;
};
// GoogleTest finds this overload by the type of its argument and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const TWheelCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class WheelTest : public WindowTest, public ::testing::WithParamInterface<TWheelCase> {};

TEST_P(WheelTest, ActsOnTheFocusedFieldOnly) {
    const TWheelCase& C = GetParam();
    auto* Focused = Find<QWidget>(C.Focused);
    Focused->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Focused->hasFocus());
    // The texts of all fields are kept, not just that of the focused one, so that a turn which
    // steps the field under the pointer as well is noticed.
    std::map<TNumEdit*, QString> Before;
    for (TNumEdit* F : Form->findChildren<TNumEdit*>())
        Before[F] = F->text();

    TurnWheelOver(*Find<QWidget>(C.Over), C.Angle, C.Modifiers);

    for (const auto& [F, Text] : Before) {
        // Just one field may change, and just in cases that name a new text. When a check box or
        // radio button has the focus, this is false for each field and the old texts must all
        // still stand.
        const bool Steps = F == Focused && C.Stepped != nullptr;
        EXPECT_EQ(F->text(), Steps ? QString(C.Stepped) : Text) << F->objectName().toStdString();
    }
    // The model must agree with the field whether or not the turn changed it, so a step that
    // alters the text without recalculating fails here.
    EXPECT_EQ(Model().GetSphBis(1), Field("EdSphBisLb1")->GetValue());
    EXPECT_EQ(Find<QScrollArea>("ScrollBox1")->verticalScrollBar()->value() > 0, C.Scrolls);
}

const Qt::KeyboardModifiers Alt = Qt::AltModifier;

// The upper sphere of range 1 starts at +5.00, so one notch gives +4.75 or +5.25. In the Alt cases
// the turn comes in the x part of the angle and must step the field all the same. The last case is
// the one that scrolls: the pointer is over the chart and no field has the focus.
INSTANTIATE_TEST_SUITE_P(
    Window, WheelTest,
    ::testing::Values(
        TWheelCase{"FieldFocusedOverAnotherField",
                   "EdSphBisLb1",
                   "EdSphVonLb2",
                   {0, -120},
                   {},
                   "+4.75",
                   false},
        TWheelCase{"AltOverTheChart", "EdSphBisLb1", "PaintBox1", {120, 0}, Alt, "+5.25", false},
        TWheelCase{"AltOverTheField", "EdSphBisLb1", "EdSphBisLb1", {-120, 0}, Alt, "+4.75", false},
        TWheelCase{"CheckBoxFocusedOverAField",
                   "ChkWirkindexVerwenden1",
                   "EdSphBisLb1",
                   {0, 120},
                   {},
                   nullptr,
                   false},
        TWheelCase{"RadioButtonFocusedOverAField",
                   "RbPlusCylinder",
                   "EdCylWirkVonLb2",
                   {0, -120},
                   {},
                   nullptr,
                   false},
        TWheelCase{"CheckBoxFocusedOverTheChart",
                   "ChkWirkindexVerwenden2",
                   "PaintBox1",
                   {0, -120},
                   {},
                   nullptr,
                   true}),
    [](const ::testing::TestParamInfo<TWheelCase>& Info) { return Info.param.Name; });

// Pasted into the test sphere, what the field shows is what the labels and the
// chart's frame show.
struct TPastedTestValue {
    const char* Name;
    QString Pasted;
    // Shown is the field's text after the paste, which may keep a comma or letters. LabSph is the
    // number that text counts as, in the label's form with two decimals.
    const char* Shown;
    const char* LabSph;
};
void PrintTo(const TPastedTestValue& C, std::ostream* Os) {
    *Os << C.Name;
}

class PasteTest : public WindowTest, public ::testing::WithParamInterface<TPastedTestValue> {};

TEST_P(PasteTest, TheChartFollowsWhatTheFieldShows) {
    const TPastedTestValue& C = GetParam();
    TNumEdit* Field = this->Field("EdSphTest");
    for (const auto& [Route, Paste] : kPasteRoutes) {
        SCOPED_TRACE(Route);
        // Each route starts again from "3". Without this, a route that pastes nothing would pass
        // on the text the previous route left in the field.
        Type("EdSphTest", "3");
        Field->selectAll();
        QGuiApplication::clipboard()->setText(C.Pasted);
        Paste(*Field);
        EXPECT_EQ(Field->text(), C.Shown);
        EXPECT_EQ(LabelText("LabSph"), C.LabSph);
        EXPECT_EQ(Model().GetTestSph(), Field->GetValue());
        // The test cylinder stays at its start value of zero, so nothing is transposed and the
        // framed square lies at the field's own value in cylinder column 0.
        EXPECT_TRUE(Framed(Chart(), Field->GetValue(), 0));
    }
}

// Direction marks, line breaks, tabs and the NUL character vanish from the pasted text and the
// rest joins up, so "-", a line break and "2" give "-2". The NUL case passes its length of 4
// explicitly because the text would otherwise end after the "2". Letters stay visible and count as
// zero.
INSTANTIATE_TEST_SUITE_P(
    Window, PasteTest,
    ::testing::Values(TPastedTestValue{"RightToLeftOverride", QString::fromUtf16(u"\u202E1.25"),
                                       "1.25", "1.25"},
                      TPastedTestValue{"RightToLeftMarks", QString::fromUtf16(u"\u200F-5.25\u200E"),
                                       "-5.25", "-5.25"},
                      TPastedTestValue{"LineBreak", "-\n2", "-2", "-2.00"},
                      TPastedTestValue{"Tab", "1\t,5", "1,5", "1.50"},
                      TPastedTestValue{"Nul",
                                       QString::fromLatin1("2\0"
                                                           ".5",
                                                           4),
                                       "2.5", "2.50"},
                      TPastedTestValue{"LettersCountAsZero", "abc", "abc", "0.00"}),
    [](const ::testing::TestParamInfo<TPastedTestValue>& Info) { return Info.param.Name; });

TEST_F(WindowTest, ArrowKeyAndTypedTextRecalculate) {
    Field("EdCylBisLb2")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Field("EdCylBisLb2"), Qt::Key_Up);
    EXPECT_EQ(Model().GetCylBis(2), 2.25);
    Type("EdCylWirkVonLb3", "50");
    EXPECT_EQ(Model().GetCylWirkVon(3), 50);
}

// Each range's controls in the layout's order: its fields as TRange holds
// their values, then its check box.
constexpr std::array<const char*, kRangeFieldCount + 1> kRangeControlNames{
    "EdSphVonLb",     "EdSphBisLb",     "EdCylVonLb",           "EdCylBisLb",
    "EdCylWirkVonLb", "EdCylWirkBisLb", "ChkWirkindexVerwenden"};
// After the ranges: the test value, the overlap box and the notation.
constexpr std::array<const char*, 4> kControlsAfterRanges{
    "EdSphTest", "EdCylTest", "ChkUeberschneidungenZeigen", "RbPlusCylinder"};

TEST_F(WindowTest, TabVisitsTheControlsInLayoutOrder) {
    std::vector<std::string> Expected;
    for (int32_t I = 1; I <= kWindowRangeCount; ++I)
        for (const char* Name : kRangeControlNames)
            Expected.push_back(Name + std::to_string(I));
    Expected.insert(Expected.end(), kControlsAfterRanges.begin(), kControlsAfterRanges.end());
    Find<QRadioButton>("RbPlusCylinder")->setFocus(Qt::TabFocusReason);
    std::vector<std::string> Visited;
    for (size_t I = 0; I < Expected.size(); ++I) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Visited.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(Visited, Expected);
}

// ---- The summary and the overlap marks ----

TEST_F(WindowTest, SummaryAtStartCountsEveryRangeUnderTheTip) {
    auto* Summary = Find<TSummaryView>("LabZusammenfassung");
    std::string Expected = "Lieferbereich 1: 108 von 117 Feldern\n"
                           "davon 9 von Lieferbereich 2 überdeckt\n"
                           "Lieferbereich 2: 72 von 81 Feldern\n"
                           "davon 9 von Lieferbereich 3 überdeckt\n"
                           "Lieferbereich 3: 81 von 81 Feldern\n";
    // The window's further ranges, if any, start off.
    for (int32_t I = 4; I <= kWindowRangeCount; ++I)
        Expected += RangeName(I) + ": aus\n";
    EXPECT_EQ(Summary->GetText().toStdString(), Expected + "Weiß: 415 Felder");
    ExpectSummaryShowsTheChart();
    // In the free part of the left column, whole, below the tip and the box.
    const QRect Tip = Find<QLabel>("Label17")->geometry();
    const QRect Box = Find<QCheckBox>("ChkUeberschneidungenZeigen")->geometry();
    EXPECT_GE(Box.top(), Tip.bottom());
    EXPECT_GE(Summary->y(), Box.bottom());
    EXPECT_LE(Summary->geometry().right(), Tip.right());
    EXPECT_LE(Summary->GetTextHeight(), Summary->height());
    EXPECT_LE(Summary->geometry().bottom(), Form->height());
}

TEST_F(WindowTest, SummaryFollowsEveryEditAndAgreesWithTheChart) {
    // The edits build on one another and their order matters: "range 1 on" is the same click as
    // "range 1 off" and turns the range on because the first edit turned it off. The later ones
    // try a limit off the quarter grid, 3.3, one above the field's maximum of 20, and spheres out
    // to both ends.
    const std::vector<std::pair<const char*, std::function<void()>>> Edits{
        {"range 1 off", [&] { Click(Find<QCheckBox>("ChkWirkindexVerwenden1")); }},
        {"range 2 empty", [&] { Type("EdSphVonLb2", "3"); }},
        {"0 %", [&] { Type("EdCylWirkBisLb3", "0"); }},
        {"minus", [&] { Click(Find<QRadioButton>("RbMinusCylinder")); }},
        {"range 1 on", [&] { Click(Find<QCheckBox>("ChkWirkindexVerwenden1")); }},
        {"off the grid", [&] { Type("EdSphBisLb1", "3.3"); }},
        {"beyond the limit", [&] { Type("EdCylBisLb1", "55"); }},
        {"largest",
         [&] {
             Type("EdSphVonLb1", "-100");
             Type("EdCylBisLb1", "20");
             Type("EdSphBisLb2", "100");
         }},
    };
    for (const auto& [Name, Edit] : Edits) {
        SCOPED_TRACE(Name);
        Edit();
        ExpectSummaryShowsTheChart();
    }
    const QString Text = Find<TSummaryView>("LabZusammenfassung")->GetText();
    EXPECT_TRUE(Text.startsWith("Lieferbereich 1: ")) << Text.toStdString();
}

TEST_F(WindowTest, SummaryNamesRangesOffAndWarnsOfRangesThatNeverShow) {
    Click(Find<QCheckBox>("ChkWirkindexVerwenden1"));
    Type("EdSphVonLb2", "3"); // above its upper limit: covers nothing
    const QString Text = Find<TSummaryView>("LabZusammenfassung")->GetText();
    EXPECT_TRUE(Text.startsWith("Lieferbereich 1: aus\nLieferbereich 2: 0 von 0 Feldern\n"))
        << Text.toStdString();
    EXPECT_TRUE(Text.endsWith(QString::fromUtf8("\nLieferbereich 2 kommt im Diagramm nicht vor.\n"
                                                "Lieferbereich 2: Sph von ist größer als Sph bis")))
        << Text.toStdString();
    auto* Summary = Find<TSummaryView>("LabZusammenfassung");
    // The warning is wider than the column: it wraps at a blank.
    const QFontMetrics Metrics(FontToQFont({"MS Sans Serif", 8, clWindowText}));
    EXPECT_GT(Summary->GetRows().size(), Text.count('\n') + 1);
    for (const QString& Row : Summary->GetRows())
        EXPECT_LE(Metrics.horizontalAdvance(Row), Summary->width()) << Row.toStdString();
    EXPECT_EQ(Summary->GetRows().join(' '), QString(Text).replace('\n', ' '));
    Form->resize(Form->width(), Form->height() + 40);
    EXPECT_LE(Summary->GetTextHeight(), Summary->height())
        << "a longer summary has room in a taller window";
}

// Halving the width forces wrapping, and going back to the old width must bring back the original
// lines. That works only if the rows are made from the text each time and not from the rows of the
// previous wrapping.
TEST_F(WindowTest, SummaryWrapsAnewWhenItsWidthChanges) {
    auto* Summary = Find<TSummaryView>("LabZusammenfassung");
    const QStringList Lines = Summary->GetText().split('\n');
    EXPECT_EQ(Summary->GetRows(), Lines) << "at start every line fits whole";
    const int Width = Summary->width();
    Summary->resize(Width / 2, Summary->height());
    const QFontMetrics Metrics(FontToQFont({"MS Sans Serif", 8, clWindowText}));
    EXPECT_GT(Summary->GetRows().size(), Lines.size());
    for (const QString& Row : Summary->GetRows())
        EXPECT_LE(Metrics.horizontalAdvance(Row), Summary->width()) << Row.toStdString();
    EXPECT_EQ(Summary->GetRows().join(' '), Lines.join(' '));
    Summary->resize(Width, Summary->height());
    EXPECT_EQ(Summary->GetRows(), Lines);
}

// Each thing wrong with the definition is a line of the summary, there as
// long as it is wrong; the test value's line agrees with the chart's frame.
TEST_F(WindowTest, SummaryNamesWhatIsWrongEachAsOneLine) {
    auto* Summary = Find<TSummaryView>("LabZusammenfassung");
    const auto Lines = [&] { return Summary->GetText().split('\n'); };
    const auto Has = [&](const char* Line) { return Lines().contains(QString::fromUtf8(Line)); };
    const auto Framed = [&] { return TChartPainter(Model()).TestSquare().has_value(); };
    const char* Inverted = "Lieferbereich 1: Sph von ist größer als Sph bis";
    const char* Outside = "Lieferbereich 1: Zyl bis 25.00 liegt außerhalb von 0.00 bis 20.00";
    const char* OffGrid = "Testwert Sph 1.10 / Zyl 0.00 rahmt kein Feld: nicht im Viertelraster";
    const char* Beyond = "15 Felder außerhalb des Diagramms";

    Type("EdSphVonLb1", "6");
    EXPECT_TRUE(Has(Inverted)) << Summary->GetText().toStdString();
    Type("EdSphVonLb1", "2");
    EXPECT_FALSE(Has(Inverted));

    Type("EdCylBisLb1", "25");
    EXPECT_TRUE(Has(Outside)) << Summary->GetText().toStdString();
    Type("EdCylBisLb1", "3");
    EXPECT_FALSE(Has(Outside));

    Type("EdSphTest", "1.1");
    EXPECT_TRUE(Has(OffGrid)) << Summary->GetText().toStdString();
    EXPECT_FALSE(Framed());
    Type("EdSphTest", "1");
    EXPECT_FALSE(Has(OffGrid));
    EXPECT_TRUE(Framed());

    Type("EdCylWirkBisLb1", "0");
    EXPECT_FALSE(Has(Beyond)) << "in plus notation the chart shows every covered square";
    Click(Find<QRadioButton>("RbMinusCylinder"));
    EXPECT_TRUE(Has(Beyond)) << Summary->GetText().toStdString();
    ExpectSummaryShowsTheChart();
}

// A summary longer than its room gets a scroll bar at every window height,
// the smallest included, whose last page shows the last row on screen.
TEST_F(WindowTest, SummaryIsWholeAtEveryWindowHeight) {
    for (const char* Name : {"EdSphVonLb1", "EdSphVonLb2", "EdSphVonLb3"})
        Type(Name, "9");
    Type("EdCylBisLb1", "25");
    Type("EdSphTest", "1.1");
    auto* Summary = Find<TSummaryView>("LabZusammenfassung");
    const QScrollBar* Bar = Summary->GetScrollBar();
    const int Rows = int(Summary->GetRows().size());
    const int Default = Form->height();
    for (int Height = Default + 200; Height >= Form->minimumHeight(); Height -= 37) {
        SCOPED_TRACE(Height);
        Form->resize(Form->width(), Height);
        ASSERT_EQ(Form->height(), std::max(Height, Form->minimumHeight()));
        EXPECT_LE(Summary->geometry().bottom(), Form->height());
        const int Shown = Summary->height() / Summary->GetRowHeight();
        EXPECT_GE(Shown, 3) << "a few rows at least";
        if (Summary->GetTextHeight() <= Summary->height()) {
            EXPECT_FALSE(Bar->isVisible());
            continue;
        }
        ASSERT_TRUE(Bar->isVisible());
        EXPECT_EQ(Bar->maximum(), int(Summary->GetRows().size()) - Shown);
        EXPECT_LE(Bar->geometry().bottom(), Summary->height());
    }
    // Page by page with the bar, to the last row, which then shows.
    Form->resize(Form->width(), Default);
    ASSERT_TRUE(Bar->isVisible());
    ASSERT_GT(Rows, Summary->height() / Summary->GetRowHeight());
    const QPoint Below(Bar->width() / 2, Bar->height() - Bar->width() - 2);
    for (int Page = 0; Page < Rows && Bar->value() < Bar->maximum(); ++Page)
        QTest::mouseClick(const_cast<QScrollBar*>(Bar), Qt::LeftButton, {}, Below);
    EXPECT_EQ(Bar->value(), Bar->maximum());
    const QRect Place(Summary->mapTo(Form.get(), QPoint(0, 0)), Summary->size());
    EXPECT_EQ(Screen(*Form).copy(Place),
              Summary->grab().toImage().convertToFormat(QImage::Format_RGB32));
    // The last row is drawn, in the last row's place.
    const QImage Shown = Summary->grab().toImage();
    const int Last = (Summary->height() / Summary->GetRowHeight() - 1) * Summary->GetRowHeight();
    bool Ink = false;
    for (int Y = Last; Y < Last + Summary->GetRowHeight(); ++Y)
        for (int X = 0; X < Bar->x(); ++X)
            Ink |= Shown.pixelColor(X, Y) != Summary->palette().window().color();
    EXPECT_TRUE(Ink);
}

// At twice the scale a screen 1024 pixels tall holds 512 rows of the
// window's own: the window can be made that small, and the summary then
// stands whole under the chart, clear of the left column and of the chart.
TEST_F(WindowTest, TheSmallestWindowFitsAScreenOf1024PixelsAtTwiceTheScale) {
    constexpr int kScreenPixels = 1024;
    constexpr int kScale = 2;
    EXPECT_LE(Form->minimumHeight() * kScale, kScreenPixels);
    Type("EdSphVonLb1", "9"); // a longer summary
    Form->resize(Form->minimumSize());
    auto* Summary = Find<TSummaryView>("LabZusammenfassung");
    const QRect Box = Find<QScrollArea>("ScrollBox1")->geometry();
    const QRect Place = Summary->geometry();
    EXPECT_TRUE(Form->rect().contains(Place));
    EXPECT_FALSE(Place.intersects(Box));
    EXPECT_GE(Place.top(), Box.bottom());
    for (QWidget* Child : Form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (Child != Summary && Child != Find<QScrollArea>("ScrollBox1") && Child->isVisible()) {
            EXPECT_FALSE(Place.intersects(Child->geometry())) << Child->objectName().toStdString();
        }
    EXPECT_GE(Summary->height(), 3 * Summary->GetRowHeight());
    EXPECT_TRUE(Summary->GetTextHeight() <= Summary->height() ||
                Summary->GetScrollBar()->isVisible());
    // The chart keeps two whole dioptres of squares each way.
    EXPECT_GE(Box.height(), int(ChartGeometry::ChartHeight(2)));
    // A taller window gives the summary its place in the left column again.
    Form->resize(Form->width(), 636);
    EXPECT_LT(Summary->geometry().right(), Find<QScrollArea>("ScrollBox1")->x());
}

// However narrow, a row never begins with a number, which stays with the
// word before it, and the rows that go on a line stand in: only a piece
// wider than the room it has reaches beyond it.
TEST_F(WindowTest, SummaryWrapsNeverBeforeANumberAndIndentsWhatGoesOn) {
    Type("EdSphVonLb2", "3"); // a warning, a line longer than the others
    auto* Summary = Find<TSummaryView>("LabZusammenfassung");
    const QString Text = Summary->GetText();
    const QFontMetrics Metrics(FontToQFont({"MS Sans Serif", 8, clWindowText}));
    const auto Number = [](QStringView Word) {
        const QStringView Digits = Word.startsWith('-') ? Word.mid(1) : Word;
        return !Digits.isEmpty() && Digits.front().isDigit();
    };
    // Whether a row holds a blank it could have been broken at.
    const auto Breakable = [&](const QString& Row) {
        for (qsizetype I = Row.indexOf(' '); I >= 0; I = Row.indexOf(' ', I + 1))
            if (!Number(QStringView(Row).mid(I + 1)))
                return true;
        return false;
    };
    const int Width = Summary->width();
    bool Wrapped = false;
    for (int Narrow = Width; Narrow >= Width / 3; Narrow -= 7) {
        SCOPED_TRACE(Narrow);
        Summary->resize(Narrow, Summary->height());
        const QStringList Rows = Summary->GetRows();
        EXPECT_EQ(Rows.join(' '), QString(Text).replace('\n', ' '));
        qsizetype Lines = 0;
        for (qsizetype I = 0; I < Rows.size(); ++I) {
            EXPECT_FALSE(Number(Rows[I])) << Rows[I].toStdString();
            Lines += !Summary->IsIndented(I);
            Wrapped |= Summary->IsIndented(I);
            const int Room = Narrow - (Summary->IsIndented(I) ? Summary->GetIndent() : 0);
            if (Breakable(Rows[I])) {
                EXPECT_LE(Metrics.horizontalAdvance(Rows[I]), Room) << Rows[I].toStdString();
            }
        }
        EXPECT_EQ(Lines, Text.count('\n') + 1);
    }
    EXPECT_TRUE(Wrapped);
    EXPECT_GT(Summary->GetIndent(), 0);
}

// "Zusammenfassung kopieren" puts the summary's text on the clipboard.
TEST_F(WindowTest, SummaryMenuCopiesTheText) {
    auto* Summary = Find<TSummaryView>("LabZusammenfassung");
    QGuiApplication::clipboard()->clear();
    const QPoint At = Summary->rect().center();
    QContextMenuEvent Event(QContextMenuEvent::Mouse, At, Summary->mapToGlobal(At));
    QApplication::sendEvent(Summary, &Event);
    auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(Menu, nullptr);
    ASSERT_EQ(Menu->actions().size(), 1);
    QAction* const Copy = Menu->actions().front();
    EXPECT_EQ(Copy->text(), QString::fromUtf8(kCopySummaryText));
    QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(Copy).center());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Summary->GetText());
}

// A key repaints the rows it changed, here the first and the last, and
// leaves those between: the view then shows what a whole paint gives.
TEST_F(WindowTest, SummaryRepaintedRowByRowShowsWhatAWholePaintGives) {
    auto* Summary = Find<TSummaryView>("LabZusammenfassung");
    TNumEdit* Stepped = Field("EdSphBisLb1");
    Stepped->setFocus(Qt::TabFocusReason);
    // Each key changes the square count of range 1 in the first row and the number of white
    // squares in the last. The checks on the rows between make sure that the case really is one
    // with unchanged rows in the middle.
    for (const Qt::Key Key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}) {
        const QStringList Before = Summary->GetRows();
        QTest::keyClick(Stepped, Key);
        const QStringList After = Summary->GetRows();
        ASSERT_EQ(After.size(), Before.size());
        EXPECT_NE(After.front(), Before.front());
        EXPECT_NE(After.back(), Before.back());
        EXPECT_EQ(After.mid(1, After.size() - 2), Before.mid(1, Before.size() - 2));
        // The summary's place is worked out in window coordinates to cut it from the screen image.
        // The screen holds what the partial repaints left, while grab() paints the view afresh, so
        // a row that was not repainted shows up as a difference.
        const QRect Place(Summary->mapTo(Form.get(), QPoint(0, 0)), Summary->size());
        EXPECT_EQ(Screen(*Form).copy(Place),
                  Summary->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
}

// Rows a key repaints on a dark or a coloured desktop: every pixel lies
// between the window's colour, which the text's box and the rest show, and
// the text's colour, and both show.
TEST_F(WindowTest, SummaryRowsTakeTheirColoursFromThePalette) {
    auto* Summary = Find<TSummaryView>("LabZusammenfassung");
    TNumEdit* Stepped = Field("EdSphBisLb1");
    Stepped->setFocus(Qt::TabFocusReason);
    // The palette belongs to the whole application, so the old one is kept here and put back at
    // the end; the later tests would otherwise run in these colours.
    const QPalette Saved = QApplication::palette();
    for (const auto& [Window, Text] : {std::pair{QColor(30, 30, 30), QColor(Qt::white)},
                                       {QColor(40, 200, 120), QColor(90, 0, 60)}}) {
        SCOPED_TRACE(Window.name().toStdString());
        QPalette Palette = Saved;
        Palette.setColor(QPalette::Window, Window);
        Palette.setColor(QPalette::WindowText, Text);
        QApplication::setPalette(Palette);
        // The step makes the summary repaint rows under the new palette. The step down at the end
        // of the loop returns the field to its old value, so both colour pairs start from the same
        // numbers.
        QTest::keyClick(Stepped, Qt::Key_Up);
        const QRect Place(Summary->mapTo(Form.get(), QPoint(0, 0)), Summary->size());
        const QImage Shown = Screen(*Form).copy(Place);
        int Background = 0;
        int Ink = 0;
        int Stray = 0;
        for (int Y = 0; Y < Shown.height(); ++Y)
            for (int X = 0; X < Shown.width(); ++X) {
                const QColor P = Shown.pixelColor(X, Y);
                Background += P == Window;
                Ink += P == Text;
                // Each channel between the two colours' own.
                const auto Between = [](int V, int A, int B) {
                    return V >= std::min(A, B) && V <= std::max(A, B);
                };
                // Smoothed glyph edges mix the two colours and so stay between them in each
                // channel. For the second pair that means red from 40 to 90, green from 0 to 200
                // and blue from 60 to 120; a pixel outside, such as a rest of another palette, is
                // counted as stray.
                Stray += !(Between(P.red(), Window.red(), Text.red()) &&
                           Between(P.green(), Window.green(), Text.green()) &&
                           Between(P.blue(), Window.blue(), Text.blue()));
            }
        EXPECT_GT(Background, Shown.width() * Shown.height() / 2);
        EXPECT_GT(Ink, 0);
        EXPECT_EQ(Stray, 0);
        QTest::keyClick(Stepped, Qt::Key_Down);
    }
    QApplication::setPalette(Saved);
}

TEST_F(WindowTest, ScreenReadersHearTheSummaryChange) {
    auto* Summary = Find<TSummaryView>("LabZusammenfassung");
    EXPECT_EQ(Accessible(Summary), "Zusammenfassung des Diagramms");
    EXPECT_EQ(Accessible(Summary, QAccessible::Description), Summary->GetText());
    EXPECT_EQ(Summary->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Summary)->role(), QAccessible::StaticText);
    // Qt tells screen readers of every new description.
    Click(Find<QCheckBox>("ChkWirkindexVerwenden3"));
    EXPECT_TRUE(Accessible(Summary, QAccessible::Description).contains("Lieferbereich 3: aus"));
    EXPECT_EQ(Accessible(Find<QCheckBox>("ChkUeberschneidungenZeigen")),
              QString::fromUtf8(kOverlapsText));
}

TEST_F(WindowTest, OverlapBoxMarksTheChartAndOffLeavesItAsBefore) {
    auto* Box = Find<QCheckBox>("ChkUeberschneidungenZeigen");
    // The box's caption, from the layout file, reads as the menu's entry.
    EXPECT_EQ(Box->text(), QString::fromUtf8(kOverlapsText));
    EXPECT_FALSE(Box->isChecked());
    const QImage Plain = Chart();
    Click(Box);
    EXPECT_TRUE(Model().GetUeberschneidungenZeigen());
    const QImage Marked = Chart();
    // Ranges 1 and 2 share sphere 2.00, ranges 2 and 3 sphere 0.00.
    for (const auto& [Sph, Cyl, Overlapped] :
         {std::tuple{2.0, 0.0, true}, {-1.0, 1.0, true}, {3.0, 0.0, false}, {-1.0, 0.0, false}}) {
        const QPoint Core =
            Cell(Sph, Cyl) + QPoint(ChartGeometry::kMarkCoreInset, ChartGeometry::kMarkCoreInset);
        EXPECT_EQ(At(Marked, Core), Overlapped ? clBlack : At(Plain, Core)) << Sph << "/" << Cyl;
        EXPECT_EQ(Fill(Marked, Sph, Cyl) == Fill(Plain, Sph, Cyl), !Overlapped);
    }
    Press(Qt::Key_Space); // the box has the focus after the click
    EXPECT_FALSE(Box->isChecked());
    EXPECT_EQ(Chart(), Plain);
}

// ---- Limit values in the fixed field sizes ----

// Where a line edit lays out its text: inside its frame and text margins, less
// the two pixels Qt's line edit keeps free on either side.
QRect TextArea(const QLineEdit& Field) {
    constexpr int kLineEditMargin = 2;
    QStyleOptionFrame Option;
    // The option is filled in much as QLineEdit does in its own protected initStyleOption, so the
    // style answers with the rectangle the field really uses for its contents.
    Option.initFrom(&Field);
    Option.rect = Field.contentsRect();
    Option.lineWidth = Field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &Option, &Field);
    const QRect Contents =
        Field.style()->subElementRect(QStyle::SE_LineEditContents, &Option, &Field);
    return Contents.marginsRemoved(Field.textMargins())
        .adjusted(kLineEditMargin, 0, -kLineEditMargin, 0);
}

// The texts a field's limits allow that need the most room.
QStringList LimitTexts(const TNumEdit& Field) {
    QStringList Texts;
    // The third value is one wheel step above the minimum, which brings in other digits: -100 +
    // 0.25 gives "-99.75", and for a percentage 0 + 50 gives "50". Decimals and plus sign follow
    // the field's own settings.
    for (const double X :
         {Field.GetMinvalue(), Field.GetMaxvalue(), Field.GetMinvalue() + Field.GetWheelValue()})
        Texts << FromLatin1Text(
            FloatToStrDec(Field.GetDecimals(), Field.GetPlusZeigen(), false, X));
    return Texts;
}

TEST_F(WindowTest, EveryFieldHasRoomForTheTextsItsLimitsAllow) {
    const QList<TNumEdit*> Fields = Form->findChildren<TNumEdit*>();
    // Each range's and the test value's two.
    ASSERT_EQ(Fields.size(), kWindowRangeCount * qsizetype(kRangeFieldCount) + 2);
    for (const TNumEdit* F : Fields) {
        // Qt keeps one more pixel for the caret; one pixel of background is to spare.
        const int Room = TextArea(*F).width() - 1 - 1;
        for (const QString& Text : LimitTexts(*F))
            EXPECT_LE(F->fontMetrics().horizontalAdvance(Text), Room)
                << F->objectName().toStdString() << " " << Text.toStdString();
    }
    EXPECT_EQ(LimitTexts(*Field("EdSphTest")), QStringList({"-100.00", "+100.00", "-99.75"}));
    EXPECT_EQ(LimitTexts(*Field("EdCylVonLb2")), QStringList({"0.00", "20.00", "0.25"}));
    EXPECT_EQ(LimitTexts(*Field("EdCylWirkBisLb3")), QStringList({"0", "100", "50"}));
}

QImage Grab(QWidget& W) {
    return W.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// First and last column in which the field shows Text differently from its
// empty self: the ink of the text.
std::pair<int, int> InkColumns(TNumEdit& Field, const QString& Text) {
    // Comparing with the empty field leaves out the frame and background, which are the same in
    // both images. The field must not have the focus, or a caret could be taken for ink. Text
    // stays in the field afterwards, and the result is -1 for both columns if nothing differs.
    Field.setText(QString());
    const QImage Empty = Grab(Field);
    Field.setText(Text);
    const QImage Image = Grab(Field);
    int First = -1;
    int Last = -1;
    for (int X = 0; X < Image.width(); ++X)
        for (int Y = 0; Y < Image.height(); ++Y)
            if (Image.pixel(X, Y) != Empty.pixel(X, Y)) {
                First = First < 0 ? X : First;
                Last = X;
                break;
            }
    return {First, Last};
}

TEST_F(WindowTest, LimitValuesAreDrawnWholeAfterBackground) {
    Find<QRadioButton>("RbPlusCylinder")->setFocus(Qt::TabFocusReason); // no caret in the fields
    for (const auto& [Name, Short, Long] :
         {std::tuple{"EdSphBisLb1", "+1.00", "+100.00"}, {"EdSphTest", "-1.00", "-100.00"}}) {
        TNumEdit* F = Field(Name);
        const int Digit = F->fontMetrics().horizontalAdvance('0');
        const auto [ShortFirst, ShortLast] = InkColumns(*F, Short);
        const auto [LongFirst, LongLast] = InkColumns(*F, Long);
        // The long text has two digits more than the short one, so its ink must be wider by just
        // two digit widths; if a glyph were cut off, it would be narrower. The last column stays
        // put because the text is aligned to the right, so the growth goes to the left.
        EXPECT_EQ(LongLast - LongFirst, ShortLast - ShortFirst + 2 * Digit) << Name;
        EXPECT_EQ(LongLast, ShortLast) << Name << ": right-aligned";
        // Between the frame and the first glyph lies at least one column of background.
        ASSERT_GT(LongFirst, 0) << Name;
        const QImage Shown = Grab(*F);
        // The column just left of the ink must show the field's base colour and not the frame. The
        // assertion above keeps LongFirst - 1 from going below zero and also catches the -1 for no
        // ink.
        EXPECT_EQ(Shown.pixelColor(LongFirst - 1, F->height() / 2).name().toStdString(),
                  F->palette().color(QPalette::Base).name().toStdString())
            << Name;
    }
}

TEST_F(WindowTest, FieldContextMenuSpeaksGerman) {
    // The translator must live as long as the texts are needed, since a QTranslator takes itself
    // out of the application when it is destroyed. The pointer therefore stays in scope until the
    // end of the test.
    const std::unique_ptr<QTranslator> German = InstallGermanQtTexts();
    ASSERT_NE(German, nullptr);
    TNumEdit* F = Field("EdSphBisLb1");
    F->setFocus(Qt::MouseFocusReason);
    // Through the window, as the platform delivers it: the window turns the
    // right button into a context menu request.
    QTest::mouseClick(Form->windowHandle(), Qt::RightButton, {},
                      F->mapTo(Form.get(), F->rect().center()));
    auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(Menu, nullptr);
    QStringList Entries;
    // An entry's text may hold a shortcut after a tab and an ampersand before its access key. Both
    // are taken off, so "&Kopieren" with a tab and a shortcut is compared as "Kopieren";
    // separators are left out.
    for (const QAction* Action : Menu->actions())
        if (!Action->isSeparator())
            Entries << Action->text().section('\t', 0, 0).remove('&');
    Menu->close();
    EXPECT_EQ(Entries, QStringList({"Rückgängig", "Wiederherstellen", "Ausschneiden", "Kopieren",
                                    "Einfügen", "Löschen", "Alles auswählen"}));
}

// Made as small as a user can: the left column stays whole, and the chart
// shows its labels and two whole dioptres of squares each way.
TEST_F(WindowTest, ShrinksNoFurtherThanTheLeftColumnAndAUsefulChart) {
    // The size asked for is far below what the window allows, so it must stop at its minimum. The
    // check on the width confirms that it did, since the rest would mean little if the request had
    // simply been granted.
    Form->resize(120, 80);
    QTest::qWait(0);
    const QRect Window = Form->rect();
    EXPECT_GT(Form->width(), 120);
    const auto* Box = Find<QScrollArea>("ScrollBox1");
    // Direct children have their geometry in the window's coordinates, so it can be compared with
    // the window's rectangle as it is. The scroll box is left out because it is the part that
    // gives way, and its visible area is measured separately below.
    for (QWidget* Child : Form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (Child != Box) {
            EXPECT_TRUE(Window.contains(Child->geometry().adjusted(0, 0, 8, 8)))
                << Child->objectName().toStdString() << " with the margin around it";
        }
    }
    const QSize Shown = Box->viewport()->size();
    EXPECT_GE(Shown.width(), ChartGeometry::ChartWidth(2)) << Shown.width();
    EXPECT_GE(Shown.height(), ChartGeometry::ChartHeight(2)) << Shown.height();
}

// Each range's colour swatch sits just inside its group box's frame: the
// frame's top line runs whole past it, and nothing of it pokes out above.
TEST_F(WindowTest, SwatchesSitInsideTheirGroupFrames) {
    for (const auto& [BoxName, SwatchName] :
         {std::pair{"GroupBox1", "Panel2"}, {"GroupBox2", "Panel3"}, {"GroupBox3", "Panel4"}}) {
        SCOPED_TRACE(BoxName);
        QWidget* const Box = Find<QWidget>(BoxName);
        const QImage Image = Box->grab().toImage();
        const qreal Ratio = Image.devicePixelRatio();
        // Takes coordinates in the widget's own units. The grabbed image has more pixels than that
        // on a scaled screen, so they are multiplied by the image's ratio first.
        const auto Pixel = [&Image, Ratio](int X, int Y) {
            return Image.pixel(int(X * Ratio), int(Y * Ratio));
        };
        // Right of the title and its check box, the frame line is the first
        // thing below the background.
        const int Right = Box->width() - 12;
        int Line = 0;
        // Walks down from the top edge until the colour changes. The first comparison is of row 0
        // with itself, so Line ends up at 1 or more and the row above the line, read further down,
        // exists. If no line is found the loop stops at the height, which the assertion rejects.
        while (Line < Box->height() && Pixel(Right, Line) == Pixel(Right, 0))
            ++Line;
        ASSERT_LT(Line, Box->height() / 2);
        const QRect Swatch = Find<QWidget>(SwatchName)->geometry();
        EXPECT_GT(Swatch.top(), Line);
        // The left edge, centre and right edge of the swatch are compared with the free column at
        // the right. The line must have the same colour there, and the row above it must still be
        // background.
        for (const int X : {Swatch.left(), Swatch.center().x(), Swatch.right()}) {
            EXPECT_EQ(Pixel(X, Line), Pixel(Right, Line)) << "the line at " << X;
            EXPECT_EQ(Pixel(X, Line - 1), Pixel(Right, Line - 1)) << "above the line at " << X;
        }
    }
}

// The face a widget's text is drawn in, as the font system found it.
std::string FaceOf(const QWidget& W) {
    // QFontInfo tells which face was really chosen, while QFont would repeat the family asked for
    // even if another one had replaced it.
    return QFontInfo(W.font()).family().toStdString();
}

// Tooltips, menus and dialogs speak in the window's face.
TEST_F(WindowTest, TooltipsMenusAndDialogsUseTheWindowsFace) {
    const std::string Face = FaceOf(*Find<QLabel>("LabSph"));
    // The face is fixed by name, so the comparisons below cannot pass merely because everything
    // fell back to the same substitute font.
    ASSERT_EQ(Face, "Liberation Sans");

    QWidget* const Test = Field("EdSphTest");
    const QPoint At = Test->rect().center();
    QHelpEvent Help(QEvent::ToolTip, At, Test->mapToGlobal(At));
    QApplication::sendEvent(Test, &Help);
    ASSERT_TRUE(QToolTip::isVisible());
    const QWidget* Tip = nullptr;
    // Qt gives no access to its tooltip widget, so it is looked for among the top-level widgets by
    // its class name and by being visible.
    for (const QWidget* W : QApplication::topLevelWidgets())
        if (W->inherits("QTipLabel") && W->isVisible())
            Tip = W;
    ASSERT_NE(Tip, nullptr);
    EXPECT_EQ(FaceOf(*Tip), Face) << "tooltip";
    QToolTip::hideText();

    QMenu* const Menu = OpenContextMenu(*Field("EdSphBisLb1"));
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(FaceOf(*Menu), Face) << "menu";
    Menu->close();

    QMessageBox Box(QMessageBox::Warning, "Titel", "Text", QMessageBox::Ok, Form.get());
    EXPECT_EQ(FaceOf(Box), Face) << "dialog";
}

// The chart's labels and the summary's rows are drawn in the captions' face,
// so that the font system makes one engine for the two, at one size.
TEST_F(WindowTest, ChartLabelsAndSummaryShareTheCaptionsFace) {
    const std::string Captions = FaceOf(*Find<QLabel>("LabSph"));
    const QFont Labels = FontToQFont(ChartLabelFont());
    EXPECT_EQ(QFontInfo(Labels).family().toStdString(), Captions);
    // The label font must name one family, and that must be the family found. An asked-for name
    // that is replaced by another face would fail here even though both look the same on screen.
    EXPECT_EQ(Labels.families(), QStringList{QFontInfo(Labels).family()})
        << "named as the font system finds it";
    const auto* Summary = Find<TSummaryView>("LabZusammenfassung");
    EXPECT_EQ(FaceOf(*Summary), Captions);
    // The summary's font is given in points, so both sizes are brought to pixels by the same
    // conversion before they are compared.
    EXPECT_EQ(FontToQFont(ChartLabelFont()).pixelSize(),
              FontToQFont(TFont{.Size = Summary->font().pointSize()}).pixelSize());
}

// Ctrl+P opens Qt's print dialog, under the print entry's title.
TEST_F(WindowTest, CtrlPOpensQtsPrintDialog) {
    Press(Qt::Key_P, Qt::ControlModifier);
    QDialog* Dialog = nullptr;
    for (QDialog* D : Form->findChildren<QDialog*>())
        if (D->isVisible())
            Dialog = D;
    ASSERT_NE(Dialog, nullptr);
    EXPECT_EQ(Dialog->windowTitle(), QString::fromUtf8(kPrintChartTitle));
    EXPECT_STREQ(Dialog->metaObject()->className(), "QPrintDialog");
    Dialog->reject();
}

TEST_F(WindowTest, KeyboardAloneReachesAndChangesEveryInput) {
    ASSERT_EQ(Focused(), "RbPlusCylinder"); // where the window starts
    Press(Qt::Key_Right);
    EXPECT_TRUE(Find<QRadioButton>("RbMinusCylinder")->isChecked());
    EXPECT_FALSE(Model().GetPlusCylinder());

    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), "EdSphVonLb1");
    Press(Qt::Key_Up);
    EXPECT_EQ(Field("EdSphVonLb1")->text(), "+2.25");
    Press(Qt::Key_Up, Qt::ShiftModifier);
    Press(Qt::Key_Down);
    EXPECT_EQ(Field("EdSphVonLb1")->text(), "+3.00");
    EXPECT_EQ(Model().GetSphVon(1), 3.0);

    for (size_t I = 0; I < kRangeFieldCount; ++I)
        Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), "ChkWirkindexVerwenden1");
    Press(Qt::Key_Space);
    EXPECT_FALSE(Model().GetVerwenden(1));

    // Past the other ranges' controls.
    for (size_t I = 0; I < (kWindowRangeCount - 1) * kRangeControlNames.size() + 1; ++I)
        Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), "EdSphTest");
    QTest::keyClicks(QApplication::focusWidget(), "1"); // Tab selected the old text
    Press(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "+2");
    EXPECT_EQ(LabelText("LabSph"), "3.00");
    EXPECT_EQ(LabelText("LabCyl"), "-2.00");
    EXPECT_EQ(Model().GetTestCyl(), -2.0);
}

TEST_F(WindowTest, EveryTabStopHasAnAccessibleNameOfItsOwn) {
    std::map<QString, std::string> Owner;
    for (QWidget* W : Form->findChildren<QWidget*>()) {
        if (!(W->focusPolicy() & Qt::TabFocus))
            continue;
        const QString Name = Accessible(W);
        EXPECT_FALSE(Name.trimmed().isEmpty()) << W->objectName().toStdString();
        const auto [It, Own] = Owner.emplace(Name, W->objectName().toStdString());
        EXPECT_TRUE(Own) << Name.toStdString() << ": " << It->second << " and "
                         << W->objectName().toStdString();
    }
    // Every range's controls, the test value's fields, the overlap box and
    // the notation's selected button: no label.
    EXPECT_EQ(Owner.size(),
              kWindowRangeCount * kRangeControlNames.size() + kControlsAfterRanges.size());
}

TEST_F(WindowTest, AccessibleNamesSayTheRangeAndTheLimit) {
    for (const auto& [Object, Name] : {std::pair{"EdSphBisLb1", "Lieferbereich 1, Sphäre bis"},
                                       {"EdCylVonLb2", "Lieferbereich 2, Zylinder von"},
                                       {"EdCylWirkVonLb3", "Lieferbereich 3, Zylinderwirkung von"},
                                       {"EdCylTest", "Testwert, Zylinder"},
                                       {"ChkWirkindexVerwenden2", "Lieferbereich 2 verwenden"},
                                       {"RgPlusCylinder", "Preisdefinition Zylinder"},
                                       {"RbMinusCylinder", "Minus-Cylinder"},
                                       {"PaintBox1", "Diagramm der Lieferbereiche"}})
        EXPECT_EQ(Accessible(Find<QWidget>(Object)), QString::fromUtf8(Name)) << Object;
    // A field's description gives its own limits.
    for (const auto& [Object, Limits] : {std::pair{"EdSphVonLb1", "von -100.00 bis +100.00"},
                                         {"EdCylBisLb3", "von 0.00 bis 20.00"},
                                         {"EdCylWirkBisLb2", "von 0 bis 100"}})
        EXPECT_TRUE(Accessible(Field(Object), QAccessible::Description).contains(Limits))
            << Object << ": " << Accessible(Field(Object), QAccessible::Description).toStdString();
}

TEST_F(WindowTest, TransposedTestValueIsAnnouncedAndCanBeCopied) {
    // With the sphere at 0 this is 0/-1, which the plus notation turns into -1/+1. The accessible
    // name must contain the converted value, so that it is read out together with what it stands
    // for.
    Type("EdCylTest", "-1");
    auto* Sph = Find<QLabel>("LabSph");
    EXPECT_EQ(Accessible(Sph), QString::fromUtf8("Testwert umgerechnet, Sphäre: -1.00"));
    EXPECT_EQ(Accessible(Find<QLabel>("LabCyl")), "Testwert umgerechnet, Zylinder: 1.00");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Sph)->role(), QAccessible::StaticText);

    const int Middle = Sph->height() / 2;
    QTest::mousePress(Sph, Qt::LeftButton, {}, QPoint(0, Middle));
    // The move is built by hand to carry the left button as held down, which a label needs to
    // extend a selection. It runs from the left edge to the last column at mid height and so takes
    // in the whole text.
    QMouseEvent Drag(QEvent::MouseMove, QPointF(Sph->width() - 1, Middle),
                     Sph->mapToGlobal(QPointF(Sph->width() - 1, Middle)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Sph, &Drag);
    QTest::mouseRelease(Sph, Qt::LeftButton, {}, QPoint(Sph->width() - 1, Middle));
    EXPECT_EQ(Sph->selectedText(), "-1.00");
    QTest::keyClick(Sph, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "-1.00");
}

// The window's first frame shows them plain, every later one selectable.
TEST_F(WindowTest, SelectableTestValueLooksLikeAPlainLabel) {
    for (const char* Typed : {"", "-99.75"}) {
        if (*Typed != '\0')
            Type("EdSphTest", Typed);
        for (const char* Name : {"LabSph", "LabCyl"}) {
            auto* Label = Find<QLabel>(Name);
            // Without this check the comparison could be between two plain labels and would say
            // nothing about the selectable kind. The empty text in the loop stands for leaving the
            // start value, while "-99.75" tries a longer one.
            ASSERT_TRUE(Label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
            // The plain label is made in the same parent, so it inherits the same font and
            // palette; with text, alignment and geometry copied, only the selectable flag can make
            // a difference.
            QLabel Plain(Label->text(), Label->parentWidget());
            Plain.setAlignment(Label->alignment());
            Plain.setGeometry(Label->geometry());
            EXPECT_EQ(Label->grab().toImage(), Plain.grab().toImage())
                << Name << " " << Label->text().toStdString();
        }
    }
}

TEST_F(WindowTest, ScrollBoxFollowsTheWindowSizeAndTheLeftSideStays) {
    auto* Box = Find<QScrollArea>("ScrollBox1");
    const QRect Group = Find<QWidget>("GroupBox1")->geometry();
    const QSize Before = Box->size();
    Form->resize(Form->size() + QSize(150, 200));
    QCoreApplication::processEvents();
    // The scroll box takes up the whole growth of the window in both directions, and its corner
    // stays where it was, so the left column neither moves nor widens.
    EXPECT_EQ(Box->size(), Before + QSize(150, 200));
    EXPECT_EQ(Box->pos(), QPoint(208, 13));
    EXPECT_EQ(Find<QWidget>("GroupBox1")->geometry(), Group);
}

QRect DevicePixels(const QRect& R, double Ratio) {
    // Converts from widget units to image pixels. At a ratio of 2, a rectangle at (10, 5) of size
    // 30 by 20 becomes one at (20, 10) of size 60 by 40; fractions are cut off.
    return {QPoint(int(R.x() * Ratio), int(R.y() * Ratio)),
            QSize(int(R.width() * Ratio), int(R.height() * Ratio))};
}

void WindowTest::ExpectScreenShowsAWholePaint(const std::string& When) {
    auto* Box = Find<QScrollArea>("ScrollBox1");
    // The screen is taken first, before Chart() paints everything anew, so it shows what the
    // partial repaints and scrolling have left there.
    const QImage Shot = Screen(*Form);
    const QImage Whole = Chart(); // one paint of everything
    const double Ratio = Form->devicePixelRatioF();
    TChartPainter Painter(Model());
    // The painter is given the view's zoom, so its width and height, brought to image pixels, are
    // the size a whole chart must have. If they differ, comparing parts of the two images would
    // make no sense, and the check stops here.
    Painter.SetZoom(Form->findChild<TChartView*>()->GetZoom());
    ASSERT_EQ(Whole.size(),
              DevicePixels(QRect(0, 0, Painter.GetWidth(), Painter.GetHeight()), Ratio).size())
        << When;
    QWidget* Viewport = Box->viewport();
    const QPoint Origin = Viewport->mapTo(Form.get(), QPoint(0, 0));
    const QPoint Scroll(Box->horizontalScrollBar()->value(), Box->verticalScrollBar()->value());
    // Only the part the chart covers: a small chart leaves the rest of the
    // viewport to the panel.
    const QSize Shown =
        Viewport->size().boundedTo(Whole.size() / Ratio - QSize(Scroll.x(), Scroll.y()));
    // The same part is cut from both images: on the screen it begins at the viewport's corner, in
    // the whole chart at the scroll position. Both rectangles are scaled to image pixels before
    // copying.
    EXPECT_EQ(Shot.copy(DevicePixels(QRect(Origin, Shown), Ratio)),
              Whole.copy(DevicePixels(QRect(Scroll, Shown), Ratio)))
        << When;
}

// Also run with the screen at twice the pixels (see CMakeLists.txt).
TEST_F(WindowTest, ScrolledChartOnScreenEqualsAWholePaint) {
    Type("EdSphVonLb1", "-30");
    Type("EdCylBisLb1", "8");
    Click(Find<QRadioButton>("RbMinusCylinder"));
    auto* Box = Find<QScrollArea>("ScrollBox1");
    // The chart is painted once so that the panel takes its new size; before that the scroll bars
    // would still have the range of the old chart.
    Chart();
    // Scroll as a user does, so that Qt moves what it shows and paints only
    // the strips that come into view.
    for (const int V : {13, 250, 251, 777, 1400, 1401, 1650}) {
        // The steps mix long jumps with moves of a single pixel, 250 to 251, and the events are
        // worked off after each, so the steps are not merged into one large repaint.
        Box->verticalScrollBar()->setValue(V);
        Box->horizontalScrollBar()->setValue(V / 10);
        QCoreApplication::processEvents();
    }
    ASSERT_GT(Box->verticalScrollBar()->value(), 0);
    ASSERT_GT(Box->horizontalScrollBar()->value(), 0);
    ExpectScreenShowsAWholePaint("after scrolling");
}

// A scrolled chart's strips hide the squares under them, which an edit
// leaves as they were; once the strips move away those squares show as
// they are now.
TEST_F(WindowTest, SquaresAnEditChangedUnderTheStripsShowWhenTheStripsMoveAway) {
    using ChartGeometry::kLeftMargin;
    using ChartGeometry::kTopMargin;
    Type("EdSphVonLb1", "-30");
    Type("EdCylBisLb1", "20");
    auto* Box = Find<QScrollArea>("ScrollBox1");
    QScrollBar* Down = Box->verticalScrollBar();
    QScrollBar* Across = Box->horizontalScrollBar();
    Chart();
    Down->setValue(Down->maximum());
    Across->setValue(Across->maximum());
    QCoreApplication::processEvents();
    // Both positions must exceed the width of the label strips, since the test later scrolls back
    // by just that much to uncover the squares under them.
    ASSERT_GT(Down->value(), kTopMargin);
    ASSERT_GT(Across->value(), kLeftMargin);
    // The test value onto a square under the corner of the two strips.
    std::optional<TChartSquare> Hidden;
    // Goes diagonally inwards from the visible corner until a point hits a square, since a point
    // on a line between squares belongs to none. Staying below the smaller margin keeps the point
    // under both strips.
    for (int D = 0; D < std::min(kLeftMargin, kTopMargin) && !Hidden; ++D)
        Hidden = TChartPainter(Model()).SquareAt(Across->value() + D, Down->value() + D);
    ASSERT_TRUE(Hidden) << Across->value() << "," << Down->value();
    Type("EdCylTest", TwoDecimalText(std::fabs(Hidden->Cyl)).c_str());
    Type("EdSphTest", TwoDecimalText(Hidden->Sph).c_str());
    // Confirms that the two typed numbers really led to the hidden square. Otherwise the edit
    // would have changed a visible one and the test would miss what it is for.
    ASSERT_EQ(TChartPainter(Model()).TestSquare(), Hidden->Rect);
    Down->setValue(Down->value() - kTopMargin);
    Across->setValue(Across->value() - kLeftMargin);
    QCoreApplication::processEvents();
    ExpectScreenShowsAWholePaint("after the strips moved off the test square");
}

// Each edit repaints only the squares it changes; whatever the edits, what
// the screen shows stays what one paint of everything gives.
TEST_F(WindowTest, ChartOnScreenEqualsAWholePaintAfterEveryEdit) {
    // The two test fields are listed twice, which makes them twice as likely to be picked as each
    // of the others.
    constexpr const char* kFields[] = {
        "EdSphVonLb1",     "EdSphBisLb1",     "EdCylVonLb1", "EdCylBisLb1",
        "EdCylWirkVonLb1", "EdCylWirkBisLb1", "EdSphVonLb2", "EdSphBisLb2",
        "EdCylBisLb2",     "EdCylWirkBisLb2", "EdSphBisLb3", "EdCylWirkVonLb3",
        "EdSphTest",       "EdCylTest",       "EdSphTest",   "EdCylTest"};
    constexpr const char* kTexts[] = {"0", "1.25", "-2", "3", "-0.75", "50", "2.5", "-4"};
    constexpr const char* kChecks[] = {"ChkWirkindexVerwenden1", "ChkWirkindexVerwenden2",
                                       "ChkWirkindexVerwenden3", "ChkUeberschneidungenZeigen"};
    // The fixed seed repeats the same sequence of edits on each run with the same standard
    // library, so the edit number in a failure message can be found again.
    std::mt19937 Random(23);
    const auto Pick = [&Random](const auto& Items) {
        return Items[std::uniform_int_distribution<size_t>(0, std::size(Items) - 1)(Random)];
    };
    auto* Box = Find<QScrollArea>("ScrollBox1");
    for (int Edit = 0; Edit < 60; ++Edit) {
        std::string What;
        // Values 5 to 10 fall to the default branch, so six of eleven draws on average step a
        // field with an arrow key, the edit that changes the fewest squares at a time.
        switch (std::uniform_int_distribution<int>(0, 10)(Random)) {
        case 0:
            What = std::string("types into ") + Pick(kFields);
            // The field's name is read back out of the message: "types into " is 11 characters
            // long, and "clicks " in the next case is 7. A changed wording needs a changed offset.
            Type(What.c_str() + 11, Pick(kTexts));
            break;
        case 1:
            What = std::string("clicks ") + Pick(kChecks);
            Click(Find<QCheckBox>(What.c_str() + 7));
            break;
        case 2:
            What = "switches the notation";
            Click(Find<QRadioButton>(Find<QRadioButton>("RbPlusCylinder")->isChecked()
                                         ? "RbMinusCylinder"
                                         : "RbPlusCylinder"));
            break;
        case 3:
            What = "scrolls";
            Box->verticalScrollBar()->setValue(
                std::uniform_int_distribution<int>(0, Box->verticalScrollBar()->maximum())(Random));
            break;
        case 4: {
            const bool In = std::uniform_int_distribution<int>(0, 1)(Random) == 1;
            What = In ? "zooms in" : "zooms out";
            Press(In ? Qt::Key_Plus : Qt::Key_Minus, Qt::ControlModifier);
            break;
        }
        default: {
            const bool Up = std::uniform_int_distribution<int>(0, 1)(Random) == 1;
            What = std::string(Up ? "steps up " : "steps down ") + Pick(kFields);
            // The search for the blank starts at 6, past the one after "steps", and so finds the
            // blank after "up" or "down"; the name begins one further on. Its message then names
            // the field that was really stepped.
            Field(What.c_str() + What.find(' ', 6) + 1)->setFocus(Qt::TabFocusReason);
            Press(Up ? Qt::Key_Up : Qt::Key_Down);
        }
        }
        ExpectScreenShowsAWholePaint("after edit " + std::to_string(Edit) + ", which " + What);
    }
}

// Records which widgets paint.
class TPaintSpy : public QObject {
public:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint)
            Painted.insert(Watched->objectName().toStdString());
        // The base class answers false, so the paint event goes on to its widget and the spy does
        // not alter what is painted.
        return QObject::eventFilter(Watched, Event);
    }
    std::set<std::string> Painted;
};

TEST_F(WindowTest, AKeystrokeRepaintsOnlyItsFieldAndTheChart) {
    TNumEdit* Stepped = Field("EdSphBisLb1");
    Stepped->setFocus(Qt::TabFocusReason);
    // What the focus change left to paint is dealt with before the spy is installed, or it would
    // be counted as work of the keystroke. The second call paints what the key caused while the
    // spy is still listening.
    PaintPending();
    TPaintSpy Spy;
    qApp->installEventFilter(&Spy);
    QTest::keyClick(Stepped, Qt::Key_Up);
    PaintPending();
    qApp->removeEventFilter(&Spy);
    // The summary changes too, and paints its own background.
    EXPECT_EQ(Spy.Painted,
              (std::set<std::string>{"EdSphBisLb1", "PaintBox1", "LabZusammenfassung"}));
}

// Fields and chart paint over what lies behind them themselves; the window
// must look exactly as when Qt paints that first. Also run at twice the pixels.
TEST_F(WindowTest, OpaqueFieldsAndChartLookAsQtComposesThem) {
    Type("EdSphBisLb1", "9");
    Type("EdCylTest", "-1");
    const QImage Opaque = Screen(*Form);
    std::vector<QWidget*> Opaques{Find<QWidget>("PaintBox1")};
    // Deletes the helper objects of type TBackdrop. For other objects the cast gives null, and
    // deleting null does nothing. Together with switching off the opaque attribute below, this
    // leaves the background to Qt.
    for (QObject* Object : Form->findChildren<QObject*>())
        delete dynamic_cast<TBackdrop*>(Object);
    for (TNumEdit* F : Form->findChildren<TNumEdit*>())
        Opaques.push_back(F);
    for (QWidget* W : Opaques) {
        // A widget without the attribute would look the same before and after, and the comparison
        // would prove nothing for it.
        ASSERT_TRUE(W->testAttribute(Qt::WA_OpaquePaintEvent)) << W->objectName().toStdString();
        W->setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    Form->repaint();
    EXPECT_EQ(Screen(*Form), Opaque);
}

} // namespace
