// SPDX-License-Identifier: MIT
// The chart explained square by square under the pointer, and the test value
// in its tooltip.
#include "cylinderwirkung1.h"

#include "ChartOracle.h"
#include "ChartPainter.h"
#include "Colors.h"
#include "Dtools1.h"
#include "Edit2.h"
#include "Pixels.h"
#include "RangeExplanation.h"
#include "UserInput.h"
#include "WindowFixture.h"
#include "cylinderwirkungTypes.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The middle of a square, inside its outline.
QPoint Middle(const TRect& R) {
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

class ChartExplainTest : public TWindowFixture {
protected:
    void SetUp() override {
        TWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        Box = Form->findChild<QWidget*>("PaintBox1");
        ASSERT_NE(Box, nullptr);
    }

    // What the chart says of a point while the pointer rests there.
    QString DescriptionAt(const QPoint& Pos) const {
        QMouseEvent Move(QEvent::MouseMove, Pos, Box->mapToGlobal(Pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Box, &Move);
        return Box->accessibleDescription();
    }

    // Every square of the chart as the painter walks them: its sphere, its
    // cylinder as the chart shows it, and where the oracle has it.
    void ForEachSquare(const std::function<void(double, double, const TRect&)>& Visit) const {
        const TCylinderwirkung& M = Model();
        TChartPainter(M).ForEachSquare([&](const TChartSquare& Square) {
            Visit(Square.Sph, Square.Cyl, CellRect(M, Square.Sph, Square.Cyl));
        });
    }

    QWidget* Box = nullptr;
};

std::string Heading(double Sph, double Cyl) {
    return "Feld Sph " + TwoDecimalText(Sph) + " / Zyl " + TwoDecimalText(Cyl);
}

// The colour the description names as the deciding range's, or white.
TColor NamedColour(const QString& Description) {
    const QString Last = Description.section('\n', -1);
    const QRegularExpressionMatch Match =
        QRegularExpression("^Farbe von Lieferbereich ([1-5]) ").match(Last);
    if (Match.hasMatch())
        return TCylinderwirkung::GetRangeColor(Match.captured(1).toInt());
    EXPECT_TRUE(Last.startsWith("Weiß: kein Lieferbereich")) << Last.toStdString();
    return clWhite;
}

struct ChartTyping {
    const char* Name;
    std::vector<std::pair<const char*, const char*>> Fields;
    bool Minus;
    bool Range1Off;
};

class PointerOverTheChart : public ChartExplainTest,
                            public ::testing::WithParamInterface<ChartTyping> {};

// Square by square, the pointer's description names the square under it
// and the range whose colour the chart shows there.
TEST_P(PointerOverTheChart, DescribesEverySquareByTheColourItShows) {
    for (const auto& [Name, Text] : GetParam().Fields)
        Type(Name, Text);
    if (GetParam().Minus)
        QTest::mouseClick(Form->findChild<QRadioButton*>("RbMinusCylinder"), Qt::LeftButton);
    if (GetParam().Range1Off)
        QTest::mouseClick(Form->findChild<QCheckBox*>("ChkWirkindexVerwenden1"), Qt::LeftButton);
    const QImage Chart = WholeChart();
    ASSERT_EQ(Chart.size(), QSize(Model().GetChartWidth(), Model().GetChartHeight()));
    const QString Resting = DescriptionAt(QPoint(1, 1));
    std::set<TColor> Seen;
    ForEachSquare([&](double Sph, double Cyl, const TRect& R) {
        const QString Description = DescriptionAt(Middle(R));
        ASSERT_EQ(Description.section('\n', 0, 0).toStdString(), Heading(Sph, Cyl));
        const TColor Shown = PixelAt(Chart, Middle(R).x(), Middle(R).y());
        ASSERT_EQ(NamedColour(Description), Shown) << Description.toStdString();
        Seen.insert(Shown);
        // The gap after a square belongs to no square.
        ASSERT_EQ(DescriptionAt(QPoint(R.Right, R.Bottom)), Resting) << Heading(Sph, Cyl);
    });
    EXPECT_GT(Seen.size(), 2u) << "a chart of a few colours";
}

INSTANTIATE_TEST_SUITE_P(Charts, PointerOverTheChart,
                         ::testing::Values(ChartTyping{"StartValues", {}, false, false},
                                           ChartTyping{"OverlappingInMinusNotation",
                                                       {{"EdSphVonLb2", "-2"},
                                                        {"EdCylWirkVonLb2", "0"},
                                                        {"EdCylVonLb3", "0.5"},
                                                        {"EdCylBisLb1", "3"}},
                                                       true,
                                                       false},
                                           ChartTyping{"RangeOneOffPercentagesZero",
                                                       {{"EdCylWirkBisLb2", "0"},
                                                        {"EdCylWirkVonLb3", "100"}},
                                                       false,
                                                       true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ChartExplainTest, TooltipIsTheDescriptionAndGoesWithTheSquare) {
    const TRect Square = CellRect(Model(), 2, 0);
    const QPoint Pos(Square.Left + 3, Square.Top + 3);
    const QString Description = DescriptionAt(Pos);
    QHelpEvent Help(QEvent::ToolTip, Pos, Box->mapToGlobal(Pos));
    QApplication::sendEvent(Box, &Help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), Description);
    EXPECT_TRUE(Description.endsWith("Farbe von Lieferbereich 2 (rotbraun): Lieferbereiche 1 und "
                                     "2 decken das Feld ab, der höchste entscheidet."))
        << Description.toStdString();

    const QPoint Margin(10, 10);
    QHelpEvent Nothing(QEvent::ToolTip, Margin, Box->mapToGlobal(Margin));
    QApplication::sendEvent(Box, &Nothing);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

// A key changes the chart under the resting pointer: the tooltip on show
// tells of the chart as it is now, or goes where nothing is left to tell.
TEST_F(ChartExplainTest, TooltipOnShowFollowsAKeyboardEdit) {
    auto* Field = Form->findChild<TNumEdit*>("EdSphBisLb1");
    QTest::mouseClick(Field, Qt::LeftButton);
    ASSERT_TRUE(Field->hasFocus());
    const TRect Square = CellRect(Model(), 5.25, 0);
    const QPoint Pos(Square.Left + 3, Square.Top + 3);
    DescriptionAt(Pos);
    QHelpEvent Help(QEvent::ToolTip, Pos, Box->mapToGlobal(Pos));
    QApplication::sendEvent(Box, &Help);
    ASSERT_TRUE(QToolTip::isVisible());
    ASSERT_TRUE(QToolTip::text().endsWith("Weiß: kein Lieferbereich deckt das Feld ab."))
        << QToolTip::text().toStdString();

    QTest::keyClick(Field, Qt::Key_Up);
    ASSERT_EQ(Field->text(), "+5.25");
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), Box->accessibleDescription());
    EXPECT_TRUE(QToolTip::text().endsWith("Farbe von Lieferbereich 1 (grün)."))
        << QToolTip::text().toStdString();
}

// Range 1 one dioptre lower: the chart loses its top group of rows, so that
// where the bottom row was, there is no square any more.
TEST_F(ChartExplainTest, TooltipOnShowGoesWhenItsSquareDoes) {
    auto* Field = Form->findChild<TNumEdit*>("EdSphBisLb1");
    QTest::mouseClick(Field, Qt::LeftButton);
    const double Bottom = Model().GetMaxSph() + 0.75 - (4 * Model().GetSphGroupCount() - 1) * 0.25;
    const TRect Square = CellRect(Model(), Bottom, 0);
    const QPoint Pos(Square.Left + 3, Square.Top + 3);
    ASSERT_TRUE(DescriptionAt(Pos).startsWith("Feld"));
    QHelpEvent Help(QEvent::ToolTip, Pos, Box->mapToGlobal(Pos));
    QApplication::sendEvent(Box, &Help);
    ASSERT_TRUE(QToolTip::isVisible());

    const int32_t Groups = Model().GetSphGroupCount();
    QTest::keyClick(Field, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(Field->text(), "+4.00");
    ASSERT_EQ(Model().GetSphGroupCount(), Groups - 1);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

TEST_F(ChartExplainTest, DescriptionFollowsEditsAndLeavesWithThePointer) {
    const QString Resting = Box->accessibleDescription();
    ASSERT_FALSE(Resting.isEmpty()) << "the chart describes itself";
    const TRect Square = CellRect(Model(), 2, 0);
    const QString Before = DescriptionAt(Middle(Square));
    EXPECT_TRUE(Before.endsWith("der höchste entscheidet.")) << Before.toStdString();
    // Range 2 off while the pointer rests: range 1 alone decides.
    QTest::mouseClick(Form->findChild<QCheckBox*>("ChkWirkindexVerwenden2"), Qt::LeftButton);
    EXPECT_TRUE(Box->accessibleDescription().endsWith("Farbe von Lieferbereich 1 (grün)."))
        << Box->accessibleDescription().toStdString();
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(Box, &Leave);
    EXPECT_EQ(Box->accessibleDescription(), Resting);
}

// A sum that shows as its limit yet fails the test says why, under the
// pointer and in the test value's tooltip alike.
TEST_F(ChartExplainTest, ASumThatShowsAsItsLimitSaysWhyItFails) {
    Type("EdSphBisLb1", "3.90");
    Type("EdCylWirkBisLb1", "30");
    Type("EdCylBisLb1", "4.00");
    Type("EdSphTest", "3");
    Type("EdCylTest", "3");
    const QString Why = QString::fromUtf8(
        "  Sph bis: 3.00 + 30 % × 3.00 = 3.90 > 3.90 – nicht erfüllt, knapp über der Grenze "
        "(Rundung: 3.90000000… > 3.89999999…)\n");
    const QString Description = DescriptionAt(Middle(CellRect(Model(), 3, 3)));
    EXPECT_TRUE(Description.startsWith("Feld Sph 3.00 / Zyl 3.00\n")) << Description.toStdString();
    EXPECT_TRUE(Description.contains(Why)) << Description.toStdString();
    const QString Tip = RestingToolTip(*Form->findChild<QWidget*>("EdSphTest"));
    EXPECT_TRUE(Tip.contains(Why)) << Tip.toStdString();
}

// The test value as typed, on the quarter grid or between its squares.
TEST_F(ChartExplainTest, TestValueTellsWhichRangeItLiesIn) {
    const struct {
        const char* Sph;
        const char* Cyl;
        bool Minus;
        const char* Heading;
        const char* Decision;
    } Cases[] = {
        {"1.1", "0", false, "Testwert Sph 1.10 / Zyl 0.00",
         "Farbe von Lieferbereich 2 (rotbraun)."},
        {"4", "-1", false, "Testwert Sph 3.00 / Zyl 1.00\nEingegeben: Sph 4.00 / Zyl -1.00",
         "Farbe von Lieferbereich 1 (grün)."},
        {"3", "1", true,
         "Testwert Sph 4.00 / Zyl -1.00\nEingegeben: Sph 3.00 / Zyl 1.00\n"
         "Transponiert zum Prüfen: Sph 3.00 / Zyl 1.00",
         "Farbe von Lieferbereich 1 (grün)."},
        {"5.1", "0", false, "Testwert Sph 5.10 / Zyl 0.00",
         "Weiß: kein Lieferbereich deckt den Testwert ab."},
    };
    for (const auto& C : Cases) {
        if (C.Minus)
            QTest::mouseClick(Form->findChild<QRadioButton*>("RbMinusCylinder"), Qt::LeftButton);
        Type("EdSphTest", C.Sph);
        Type("EdCylTest", C.Cyl);
        for (const char* Name : {"EdSphTest", "EdCylTest", "LabSph", "LabCyl"}) {
            const QString Tip = RestingToolTip(*Form->findChild<QWidget*>(Name));
            EXPECT_TRUE(Tip.startsWith(QString::fromUtf8(C.Heading) + "\n")) << Name << "\n"
                                                                             << Tip.toStdString();
            EXPECT_TRUE(Tip.endsWith(QString::fromUtf8(C.Decision))) << Name << "\n"
                                                                     << Tip.toStdString();
        }
    }
}

// The tooltip names the limits of every range switched on: an edit of a
// range changes it as an edit of the test value does, and one of a range
// switched off leaves it until the range is on again.
TEST_F(ChartExplainTest, TestValueTooltipFollowsEveryEditItSpeaksOf) {
    const auto ExpectTooltips = [&](const char* Contains, bool Present) {
        const auto* Sph = Form->findChild<TNumEdit*>("EdSphTest");
        const auto* Cyl = Form->findChild<TNumEdit*>("EdCylTest");
        const QString Expected =
            QString::fromStdString(ExplainTestwert(Model(), Sph->GetValue(), Cyl->GetValue()));
        EXPECT_EQ(Expected.contains(QString::fromUtf8(Contains)), Present)
            << Expected.toStdString();
        for (const char* Name : {"EdSphTest", "EdCylTest", "LabSph", "LabCyl"})
            EXPECT_EQ(RestingToolTip(*Form->findChild<QWidget*>(Name)), Expected) << Name;
    };
    const auto ToggleRange3 = [&] {
        QTest::mouseClick(Form->findChild<QCheckBox*>("ChkWirkindexVerwenden3"), Qt::LeftButton);
    };
    const struct {
        std::function<void()> Edit;
        const char* Contains; // in the explanation afterwards, or not
        bool Present;
    } Steps[] = {
        {[&] { Type("EdSphBisLb1", "4"); }, "= 0.00 ≤ 4.00 – erfüllt", true},
        {[&] { Type("EdSphTest", "1.5"); }, "Testwert Sph 1.50 / Zyl 0.00", true},
        {ToggleRange3, "Lieferbereich 3", false},
        {[&] { Type("EdSphBisLb3", "-1.25"); }, "-1.25", false},
        {ToggleRange3, "= 1.50 > -1.25 – nicht erfüllt", true},
    };
    for (const auto& Step : Steps) {
        SCOPED_TRACE(Step.Contains);
        Step.Edit();
        ExpectTooltips(Step.Contains, Step.Present);
    }
}

// A pasted value with more decimals than the field shows is tested as the
// transposed value displays it, where the red frame sits: so is it explained.
TEST_F(ChartExplainTest, PastedTestValueIsExplainedAsFramed) {
    QTest::mouseClick(Form->findChild<QCheckBox*>("ChkWirkindexVerwenden2"), Qt::LeftButton);
    QGuiApplication::clipboard()->setText("1.995");
    auto* Field = Form->findChild<TNumEdit*>("EdSphTest");
    Field->setFocus(Qt::TabFocusReason);
    PasteByShiftInsert(*Field);
    ASSERT_EQ(Field->text(), "1.995");
    ASSERT_EQ(Form->findChild<QLabel*>("LabSph")->text(), "2.00");
    ASSERT_EQ(Model().GetTestSph(), 2.0);
    const QString Tip = RestingToolTip(*Field);
    EXPECT_TRUE(Tip.startsWith("Testwert Sph 2.00 / Zyl 0.00\nEingegeben: Sph 1.995 / Zyl 0.00\n"))
        << Tip.toStdString();
    EXPECT_TRUE(Tip.contains("  Sph von: 2.00 + 100 % × 0.00 = 2.00 ≥ 2.00 – erfüllt\n"))
        << Tip.toStdString();
    EXPECT_TRUE(Tip.endsWith("Farbe von Lieferbereich 1 (grün)."));
    EXPECT_EQ(NamedColour(Tip), Model().GetFarbe(2.0, 0.0)) << "the framed square's colour";
}

} // namespace
