// SPDX-License-Identifier: MIT
// Hostile texts pasted into every kind of field of the real window: the
// window stays quick, the value is what the text counts as, the chart keeps
// within its bound, no handler throws, and leaving the field shows its
// display form.
#include "cylinderwirkung1.h"

#include "ChartGeometry.h"
#include "Dtools1.h"
#include "Edit2.h"
#include "NumberText.h"
#include "WindowFixture.h"
#include "cylinderwirkungTypes.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using ChartGeometry::kMaxChartHeight;
using ChartGeometry::kMaxChartWidth;
// Generous for a sanitizer build on a busy machine; a hang takes minutes.
constexpr qint64 kResponsiveMs = 5000;

struct THostileText {
    const char* Name;
    QString Text;
    // What the value may be: 0 for nearly all. A field that drops invisible
    // and control characters from a paste reads the digits around them, and
    // one that writes digits, signs and separators of other scripts and
    // widths in ASCII reads the number they make.
    std::vector<double> Values;
};

struct TFieldKind {
    const char* Name;
    const char* Field;
    // What the model holds of the field's value; a percentage is whole.
    std::function<double(const TCylinderwirkung&)> ModelValue;
    bool Whole = false;
    // A cylinder enters the model with the notation's sign: only its
    // magnitude is the field's.
    bool Magnitude = false;
};

const std::vector<THostileText>& HostileTexts() {
    static const std::vector<THostileText> Texts{
        {"MegabyteOfDigits", QString(1 << 20, QChar('7')), {0}},
        {"HugeExponent", "1e4000", {0}},
        {"HugeNegativeExponent", "-1e4000", {0}},
        {"TinyExponent", "1e-400", {0}},
        {"NotANumber", "nan", {0}},
        {"Infinity", "inf", {0}},
        {"Hexadecimal", "0x10", {0}},
        {"ArabicIndicDigits", QString::fromUtf8("\u0661\u0662"), {12}},
        {"ArabicIndicDecimal", QString::fromUtf8("\u0661\u0662\u066B\u0665"), {12.5}},
        {"ExtendedArabicIndicDigits", QString::fromUtf8("\u06F3\u06F4"), {34}},
        {"FullWidthDigits", QString::fromUtf8("\uFF11\uFF12"), {12}},
        {"FullWidthDecimal", QString::fromUtf8("\uFF11\uFF12\uFF0E\uFF15"), {12.5}},
        {"FullWidthComma", QString::fromUtf8("\uFF11\uFF0C\uFF15"), {1.5}},
        {"FullWidthMinus", QString::fromUtf8("\uFF0D\uFF13"), {-3}},
        {"UnicodeMinus", QString::fromUtf8("\u22125"), {-5}},
        {"MathematicalBoldDigits", QString::fromUtf8("\U0001D7CF\U0001D7D0"), {12}},
        {"DevanagariDigits", QString::fromUtf8("\u0967\u096A"), {14}},
        {"RightToLeftMarks", QString::fromUtf8("\u200F3\u200F"), {0, 3}},
        {"Emoji", QString::fromUtf8("\U0001F600"), {0}},
        {"NulCharacter", QString("4") + QChar(0) + "4", {0, 44}},
        {"OnlyBlanks", "     ", {0}},
        {"TwoSigns", "+-", {0}},
        {"TwoSeparators", "1,2.3", {0}},
    };
    return Texts;
}

const std::vector<TFieldKind>& FieldKinds() {
    static const std::vector<TFieldKind> Kinds{
        {"Sphere", "EdSphVonLb1", [](const TCylinderwirkung& M) { return M.GetSphVon(1); }},
        {"Cylinder", "EdCylBisLb2",
         [](const TCylinderwirkung& M) { return std::fabs(M.GetCylBis(2)); }, false, true},
        {"Percentage", "EdCylWirkBisLb3",
         [](const TCylinderwirkung& M) { return double(M.GetCylWirkBis(3)); }, true},
        {"TestSphere", "EdSphTest", [](const TCylinderwirkung& M) { return M.GetTestSph(); }},
        // A negative test cylinder enters the model transposed to plus cylinder.
        {"TestCylinder", "EdCylTest", [](const TCylinderwirkung& M) { return M.GetTestCyl(); },
         false, true},
    };
    return Kinds;
}

// The text's number as a double; nothing beyond the double range.
std::optional<double> TextValue(const QString& Text) {
    const auto X = static_cast<double>(StrToFloatSafe(ToLatin1Text(Text)));
    return std::isinf(X) ? std::nullopt : std::optional<double>(X);
}

using THostileCase = std::tuple<TFieldKind, THostileText>;

class HostilePaste : public TWindowFixture, public ::testing::WithParamInterface<THostileCase> {};

TEST_P(HostilePaste, CountsAsItsValueAndLeavesTheDisplayForm) {
    const auto& [Kind, Hostile] = GetParam();
    TNumEdit* Field = Form->findChild<TNumEdit*>(Kind.Field);
    ASSERT_NE(Field, nullptr);
    auto* Other = Form->findChild<TNumEdit*>("EdCylVonLb1");
    const QString Before = Field->text();

    QElapsedTimer Timer;
    Timer.start();
    Field->setFocus(Qt::MouseFocusReason);
    Field->selectAll();
    QGuiApplication::clipboard()->setText(Hostile.Text);
    EXPECT_NO_THROW(Field->paste()); // as the context menu pastes
    QWidget* Box = Form->findChild<QWidget*>("PaintBox1");
    Box->grab(); // the paint handler sizes the panel to the chart
    const QImage Chart = Box->grab().toImage();
    EXPECT_LT(Timer.elapsed(), kResponsiveMs);

    // A field may refuse a paste longer than any number it can hold.
    const bool Refused = Field->text() == Before;
    const double Value = Field->GetValue();
    EXPECT_EQ(Value, TextValue(Field->text()).value_or(0));
    if (!Refused) {
        EXPECT_NE(std::find(Hostile.Values.begin(), Hostile.Values.end(), Value),
                  Hostile.Values.end())
            << Value << " from \"" << Field->text().left(40).toStdString() << '"';
    }
    const double Held = Kind.Whole ? double(Field->GetIntValue()) : Value;
    EXPECT_EQ(Kind.ModelValue(Model()), Kind.Magnitude ? std::fabs(Held) : Held);
    EXPECT_LE(Model().GetChartWidth(), kMaxChartWidth);
    EXPECT_LE(Model().GetChartHeight(), kMaxChartHeight);
    EXPECT_EQ(Chart.size(), QSize(Model().GetChartWidth(), Model().GetChartHeight()));
    ExpectSummaryShowsTheChart();

    const std::optional<double> Shown = TextValue(Field->text());
    EXPECT_NO_THROW(Other->setFocus(Qt::TabFocusReason));
    EXPECT_LT(Timer.elapsed(), kResponsiveMs);
    // A number beyond the double range leaves an empty field.
    const QString DisplayForm =
        Shown ? FromLatin1Text(
                    FloatToStrDec(Field->GetDecimals(), Field->GetPlusZeigen(), false, *Shown))
              : QString();
    EXPECT_EQ(Field->text(), DisplayForm);
}

INSTANTIATE_TEST_SUITE_P(Window, HostilePaste,
                         ::testing::Combine(::testing::ValuesIn(FieldKinds()),
                                            ::testing::ValuesIn(HostileTexts())),
                         [](const ::testing::TestParamInfo<THostileCase>& Info) {
                             return std::string(std::get<0>(Info.param).Name) + "_" +
                                    std::get<1>(Info.param).Name;
                         });

} // namespace
