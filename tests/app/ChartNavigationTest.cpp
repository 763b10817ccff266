// SPDX-License-Identifier: MIT
// Finding one's way in a large chart: the label strips that stay in view,
// the test value brought into view, the keys that scroll, copy and save, and
// the zoom.
#include "cylinderwirkung1.h"

#include "ChartExport.h"

#include "Canvas.h"
#include "ChartGeometry.h"
#include "ChartOracle.h"
#include "ChartPainter.h"
#include "ChartView.h"
#include "ChartZoom.h"
#include "Colors.h"
#include "Dtools1.h"
#include "Edit2.h"
#include "Pixels.h"
#include "RangeExplanation.h"
#include "Texts.h"
#include "UserInput.h"
#include "WindowFixture.h"
#include "cylinderwirkungTypes.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using ChartGeometry::kGroupPitch;
using ChartGeometry::kLeftMargin;
using ChartGeometry::kSquare;
using ChartGeometry::kTopMargin;

class ChartNavigationTest : public TWindowFixture {
protected:
    void SetUp() override {
        TWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        Box = Form->findChild<QScrollArea*>("ScrollBox1");
        Chart = Form->findChild<QWidget*>("PaintBox1");
        ASSERT_NE(Box, nullptr);
        ASSERT_NE(Chart, nullptr);
    }

    void TypeTheLargestChart() {
        Type("EdSphVonLb1", "-100");
        Type("EdCylBisLb1", "20");
        Type("EdSphBisLb2", "100");
        ASSERT_EQ(Model().GetChartWidth(), ChartGeometry::kMaxChartWidth);
        ASSERT_EQ(Model().GetChartHeight(), ChartGeometry::kMaxChartHeight);
        PaintPending();
    }

    QScrollBar* Across() const { return Box->horizontalScrollBar(); }
    QScrollBar* Down() const { return Box->verticalScrollBar(); }
    QPoint Scroll() const { return {Across()->value(), Down()->value()}; }
    QSize Visible() const { return Box->viewport()->size(); }
    void ScrollTo(QPoint To) {
        Across()->setValue(To.x());
        Down()->setValue(To.y());
        PaintPending();
    }
    QPoint Middle() const { return {Across()->maximum() / 2, Down()->maximum() / 2}; }

    // What the screen shows of the chart, its visible area's top left at (0, 0).
    QImage Shown() const {
        const QImage Shot = Screen(*Form);
        return Shot.copy(QRect(Box->viewport()->mapTo(Form.get(), QPoint(0, 0)), Visible()));
    }

    // The whole chart as copied or saved: labels in the margins.
    QImage Exported() const {
        QImage Image = WhiteImage(Model().GetChartWidth(), Model().GetChartHeight());
        TCanvas Canvas(Image);
        PaintChart(Model(), Canvas);
        return Image.convertToFormat(QImage::Format_RGB32);
    }

    // What the chart says of a point while the pointer rests there.
    QString DescriptionAt(const QPoint& Pos) const {
        QMouseEvent Move(QEvent::MouseMove, Pos, Chart->mapToGlobal(Pos), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Chart, &Move);
        return Chart->accessibleDescription();
    }

    // The square of the test prescription lies whole beside the strips.
    bool ShowsWhole(const TRect& Square) const {
        if (Square.IsEmpty())
            return false;
        const QPoint S = Scroll();
        return Square.Left >= S.x() + kLeftMargin && Square.Right <= S.x() + Visible().width() &&
               Square.Top >= S.y() + kTopMargin && Square.Bottom <= S.y() + Visible().height();
    }

    // Red on all four sides of the square, where the screen shows it.
    bool FramedOnScreen(const TRect& Square) const {
        const QImage Image = Shown();
        const QPoint At = QPoint(Square.Left, Square.Top) - Scroll();
        constexpr int Mid = ChartGeometry::kSquare / 2;
        constexpr int Last = ChartGeometry::kSquare - 1;
        for (const QPoint P : {At + QPoint(0, Mid), At + QPoint(Last, Mid), At + QPoint(Mid, 0),
                               At + QPoint(Mid, Last)})
            if (PixelAt(Image, P.x(), P.y()) != clRed)
                return false;
        return true;
    }

    // At any zoom: a red pixel on each side of the square, none around it.
    // At any zoom: red all along each side of the frame, at least
    // kTestFrameLeast across, none just around it.
    bool ZoomedFramedOnScreen(const TRect& Frame) const {
        const QImage Image = Shown();
        const TRect R{Frame.Left - Scroll().x(), Frame.Top - Scroll().y(),
                      Frame.Right - Scroll().x(), Frame.Bottom - Scroll().y()};
        if (R.Right - R.Left < ChartGeometry::kTestFrameLeast ||
            R.Bottom - R.Top < ChartGeometry::kTestFrameLeast)
            return false;
        const TRect Sides[] = {{R.Left, R.Top, R.Left + 1, R.Bottom},
                               {R.Right - 1, R.Top, R.Right, R.Bottom},
                               {R.Left, R.Top, R.Right, R.Top + 1},
                               {R.Left, R.Bottom - 1, R.Right, R.Bottom}};
        for (const TRect& Side : Sides)
            if (CountPixels(Image, Side, clRed) !=
                (Side.Right - Side.Left) * (Side.Bottom - Side.Top))
                return false;
        const TRect Around{R.Left - 2, R.Top - 2, R.Right + 2, R.Bottom + 2};
        return CountPixels(Image, Around, clRed) == CountPixels(Image, R, clRed);
    }

    // Where the painter frames the test square at the view's zoom: the
    // square, or the ring around it.
    TRect PaintedTestFrame() const {
        TChartPainter Painter(Model());
        Painter.SetZoom(View().GetZoom());
        return Painter.TestSquare().value_or(TRect{});
    }

    // Below a pixel for each square.
    bool IsOverview() const { return Scale() * ChartGeometry::kSquare < 1; }

    TRect TestSquare() const {
        return CellRect(Model(), Model().GetTestSph(), Model().GetTestCyl());
    }

    // The whole text at once, as Shift+Insert pastes it.
    void PasteInto(const char* Name, const char* Text) {
        auto* Field = Form->findChild<TNumEdit*>(Name);
        Field->setFocus(Qt::TabFocusReason);
        Field->selectAll();
        QGuiApplication::clipboard()->setText(Text);
        PasteByShiftInsert(*Field);
        PaintPending();
    }

    static void Press(int Key, Qt::KeyboardModifiers Modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(Key), Modifiers);
        PaintPending();
    }

    TChartView& View() const { return *Form->findChild<TChartView*>(); }
    double Scale() const { return double(View().GetZoom().Parts()) / TChartZoom::kWhole; }

    // The square whose zoomed pixels cover Pos (chart coordinates), by the
    // oracle's layout; its sphere and cylinder in plus notation.
    std::optional<std::pair<double, double>> SquareUnder(QPoint Pos) const {
        const double Top = Model().GetMaxSph() + 0.75;
        for (double Sph = Top; Sph > Top - Model().GetSphGroupCount(); Sph -= 0.25)
            for (double Cyl = 0; Cyl <= Model().GetMaxCylWhole(); Cyl += 0.25) {
                const TRect R = ZoomedRect(CellRect(Model(), Sph, Cyl), Scale());
                if (R.Left <= Pos.x() && Pos.x() < R.Right && R.Top <= Pos.y() &&
                    Pos.y() < R.Bottom)
                    return std::pair{Sph, Cyl};
            }
        return std::nullopt;
    }

    // The zoom entry the chart menu checks: its actions are the view's.
    QString CheckedZoomEntry() const {
        QString Checked;
        for (const QAction* Action : View().ZoomActions())
            if (Action->isChecked())
                Checked += Action->text();
        return Checked;
    }

    // The size of the chart a painter paints at the zoom.
    QSize PaintedSize(TChartZoom Zoom) const {
        TChartPainter Painter(Model());
        Painter.SetZoom(Zoom);
        return {Painter.GetWidth(), Painter.GetHeight()};
    }

    // The entry for a step of the zoom.
    static QString StepEntry(int32_t Parts) {
        return Parts == TChartZoom::kWhole
                   ? QString::fromUtf8(kZoomWholeText)
                   : QString::fromStdString(PercentText(TChartZoom(Parts).Tenths()));
    }

    QScrollArea* Box = nullptr;
    QWidget* Chart = nullptr;
};

// Scrolled to the middle, the strips hold the margins' labels of the rows
// and columns in view, the squares show beside them, the corner is white.
TEST_F(ChartNavigationTest, StripsHoldTheLabelsOfWhatIsInView) {
    TypeTheLargestChart();
    ScrollTo(Middle());
    // In small steps too, where Qt moves the pixels it has and paints only
    // what comes into view.
    for (const int Step : {1, 20, -7, -60, 3})
        ScrollTo(Scroll() + QPoint(Step, Step));
    const QPoint S = Scroll();
    ASSERT_GT(S.x(), kLeftMargin);
    ASSERT_GT(S.y(), kTopMargin);
    const QImage Screen = Shown();
    const QImage Whole = Exported();
    const int W = Visible().width();
    const int H = Visible().height();
    // The corner is white but for the zoom written in it.
    QImage Corner = WhiteImage(kLeftMargin, kTopMargin);
    {
        TCanvas Canvas(Corner);
        TChartPainter(Model()).Paint(Canvas, TRect{0, 0, kLeftMargin, kTopMargin},
                                     TLabelStrips{0, 0, PercentText(1000)});
    }
    EXPECT_EQ(Screen.copy(0, 0, kLeftMargin, kTopMargin),
              Corner.convertToFormat(QImage::Format_RGB32));
    EXPECT_LT(CountPixels(Corner, TRect{0, 0, kLeftMargin, kTopMargin}, clWhite),
              kLeftMargin * kTopMargin);
    EXPECT_EQ(Screen.copy(0, kTopMargin, kLeftMargin, H - kTopMargin),
              Whole.copy(0, S.y() + kTopMargin, kLeftMargin, H - kTopMargin));
    EXPECT_EQ(Screen.copy(kLeftMargin, 0, W - kLeftMargin, kTopMargin),
              Whole.copy(S.x() + kLeftMargin, 0, W - kLeftMargin, kTopMargin));
    EXPECT_EQ(Screen.copy(kLeftMargin, kTopMargin, W - kLeftMargin, H - kTopMargin),
              Whole.copy(S.x() + kLeftMargin, S.y() + kTopMargin, W - kLeftMargin, H - kTopMargin));

    // The label of a group in view stands level with the squares the pointer
    // calls by that sphere; the same for a column.
    const double Sph = Model().GetMaxSph() - (S.y() + H / 2 - kTopMargin) / kGroupPitch;
    const TAnchor SphLabel = SphLabelAnchor(Model(), Sph);
    EXPECT_LT(CountPixels(Screen,
                          TRect{0, SphLabel.Y - S.y(), kLeftMargin, SphLabel.Y - S.y() + kSquare},
                          clWhite),
              kLeftMargin * kSquare)
        << "no label for " << Sph;
    const TRect Square = CellRect(Model(), Sph, 10);
    EXPECT_TRUE(DescriptionAt(QPoint(Square.Left + kSquare / 2, Square.Top + kSquare / 2))
                    .startsWith(QString::fromStdString("Feld Sph " + TwoDecimalText(Sph))));
}

TEST_F(ChartNavigationTest, OverAStripThereIsNoSquare) {
    TypeTheLargestChart();
    ScrollTo(Middle());
    const QPoint S = Scroll();
    const QString Resting = DescriptionAt(QPoint(S.x() + 1, S.y() + 1));
    EXPECT_FALSE(Resting.startsWith("Feld")) << Resting.toStdString();
    // Squares lie there in the chart, hidden under the strips now.
    const std::vector<QPoint> Hidden{
        {S.x() + 20, S.y() + 200}, {S.x() + 200, S.y() + 20}, {S.x() + 20, S.y() + 20}};
    for (const QPoint P : Hidden) {
        QPoint Inside = P; // off the gaps
        while (ChartGeometry::ColumnAt(Inside.x()) < 0 || ChartGeometry::RowAt(Inside.y()) < 0)
            Inside += QPoint(1, 1);
        ASSERT_TRUE(Inside.x() < S.x() + kLeftMargin || Inside.y() < S.y() + kTopMargin);
        EXPECT_EQ(DescriptionAt(Inside), Resting) << Inside.x() << "," << Inside.y();
    }
    // Beside the strips the squares speak again.
    EXPECT_TRUE(DescriptionAt(QPoint(S.x() + kLeftMargin + 30, S.y() + kTopMargin + 30))
                    .startsWith("Feld Sph "));
}

// The test value typed far outside the view brings its square into view
// by the least scroll, with a sphere group of room, and the screen shows
// its red frame.
TEST_F(ChartNavigationTest, ATestValueOutOfViewScrollsIntoViewWithAGroupOfRoom) {
    TypeTheLargestChart();
    ScrollTo({0, 0});
    struct TStep {
        const char* Field;
        const char* Text;
        std::function<void(const TRect&, QPoint Before)> Check;
    };
    const std::vector<TStep> Steps{
        {"EdSphTest", "-80",
         [&](const TRect& Sq, QPoint Before) {
             EXPECT_EQ(Scroll().x(), Before.x());
             EXPECT_EQ(Sq.Bottom + kGroupPitch, Scroll().y() + Visible().height());
         }},
        {"EdCylTest", "15",
         [&](const TRect& Sq, QPoint Before) {
             EXPECT_EQ(Scroll().y(), Before.y());
             EXPECT_EQ(Sq.Right + kGroupPitch, Scroll().x() + Visible().width());
         }},
        {"EdSphTest", "90",
         [&](const TRect& Sq, QPoint Before) {
             EXPECT_EQ(Scroll().x(), Before.x());
             EXPECT_EQ(Sq.Top - kGroupPitch - kTopMargin, Scroll().y());
         }},
        {"EdCylTest", "0.5",
         [&](const TRect& Sq, QPoint Before) {
             EXPECT_EQ(Scroll().y(), Before.y());
             EXPECT_EQ(Scroll().x(), 0) << "the chart allows no more room on the left";
             EXPECT_LT(Sq.Left - kGroupPitch - kLeftMargin, 0);
         }},
    };
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(std::string(Step.Field) + " " + Step.Text);
        const QPoint Before = Scroll();
        Type(Step.Field, Step.Text);
        PaintPending();
        const TRect Square = TestSquare();
        EXPECT_TRUE(ShowsWhole(Square));
        EXPECT_TRUE(FramedOnScreen(Square));
        Step.Check(Square, Before);
    }
}

TEST_F(ChartNavigationTest, ANotationChangeFollowsTheTransposedTestValue) {
    TypeTheLargestChart();
    Type("EdSphTest", "50");
    Type("EdCylTest", "10");
    PaintPending();
    const QPoint Before = Scroll();
    QTest::mouseClick(Form->findChild<QRadioButton*>("RbMinusCylinder"), Qt::LeftButton);
    PaintPending();
    ASSERT_EQ(Model().GetTestSph(), 60);
    EXPECT_NE(Scroll().y(), Before.y());
    EXPECT_TRUE(ShowsWhole(TestSquare()));
    EXPECT_TRUE(FramedOnScreen(TestSquare()));
}

// Only a change of the test value or the notation scrolls, and only to a
// square the chart has.
TEST_F(ChartNavigationTest, RangeEditsAndTestValuesWithoutASquareDoNotScroll) {
    TypeTheLargestChart();
    ScrollTo(Middle());
    const QPoint Middle = Scroll();
    ASSERT_FALSE(ShowsWhole(TestSquare())) << "the test value 0/0 lies above the view";
    struct TEdit {
        const char* Field;
        const char* Text;
    };
    for (const auto& [Field, Text] : std::vector<TEdit>{
             {"EdSphVonLb3", "-50"}, {"EdCylBisLb2", "1"}, {"EdCylWirkVonLb1", "50"}}) {
        Type(Field, Text);
        PaintPending();
        EXPECT_EQ(Scroll(), Middle) << Field << " " << Text;
    }
    QTest::mouseClick(Form->findChild<QCheckBox*>("ChkWirkindexVerwenden2"), Qt::LeftButton);
    EXPECT_EQ(Scroll(), Middle);
    // Pasted whole, so that no keystroke on the way frames a square.
    for (const auto& [Field, Text] :
         std::vector<TEdit>{{"EdCylTest", "0.3"}, {"EdSphTest", "0.1"}}) {
        PasteInto(Field, Text);
        EXPECT_EQ(Scroll(), Middle) << Field << " " << Text;
    }
}

TEST_F(ChartNavigationTest, ATestValueOutsideTheChartDoesNotScroll) {
    Type("EdSphVonLb1", "-30");
    ScrollTo({0, Down()->maximum()});
    const QPoint Bottom = Scroll();
    ASSERT_GT(Bottom.y(), 0);
    PasteInto("EdSphTest", "50");
    ASSERT_EQ(Model().GetTestSph(), 50);
    EXPECT_EQ(Scroll(), Bottom);
}

// Each key, pressed where a user is: in a field, on a check box, on a
// radio button. The focus stays, and a field keeps its text.
TEST_F(ChartNavigationTest, PageKeysScrollTheChartFromAnyControl) {
    TypeTheLargestChart();
    const int PageDown = Visible().height() - kTopMargin;
    const int PageAcross = Visible().width() - kLeftMargin;
    struct TKey {
        const char* Name;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        std::function<QPoint(QPoint)> Expected;
    };
    const std::vector<TKey> Keys{
        {"Page Down", Qt::Key_PageDown, {}, [&](QPoint P) { return P + QPoint(0, PageDown); }},
        {"Page Up", Qt::Key_PageUp, {}, [&](QPoint P) { return P - QPoint(0, PageDown); }},
        {"Alt+Page Down", Qt::Key_PageDown, Qt::AltModifier,
         [&](QPoint P) { return P + QPoint(PageAcross, 0); }},
        {"Alt+Page Up", Qt::Key_PageUp, Qt::AltModifier,
         [&](QPoint P) { return P - QPoint(PageAcross, 0); }},
        {"Alt+End", Qt::Key_End, Qt::AltModifier,
         [&](QPoint) { return QPoint(Across()->maximum(), Down()->maximum()); }},
        {"Alt+Home", Qt::Key_Home, Qt::AltModifier, [&](QPoint) { return QPoint(0, 0); }},
    };
    for (const char* Name : {"EdSphBisLb1", "ChkWirkindexVerwenden1", "RbPlusCylinder"}) {
        auto* Control = Form->findChild<QWidget*>(Name);
        Control->setFocus(Qt::TabFocusReason);
        auto* Field = qobject_cast<TNumEdit*>(Control);
        const QString Text = Field != nullptr ? Field->text() : QString();
        ScrollTo(Middle());
        for (const TKey& Key : Keys) {
            const QPoint Expected = Key.Expected(Scroll());
            Press(Key.Key, Key.Modifiers);
            EXPECT_EQ(Scroll(), Expected) << Key.Name << " on " << Name;
            EXPECT_EQ(QApplication::focusWidget(), Control) << Key.Name << " on " << Name;
            if (Field != nullptr) {
                EXPECT_EQ(Field->text(), Text) << Key.Name;
            }
        }
    }
}

// Home, End, the arrows and Shift with them are the field's.
TEST_F(ChartNavigationTest, AFieldKeepsItsOwnKeys) {
    TypeTheLargestChart();
    ScrollTo(Middle());
    const QPoint Middle = Scroll();
    auto* Field = Form->findChild<TNumEdit*>("EdSphBisLb2");
    Field->setFocus(Qt::TabFocusReason);
    Field->setCursorPosition(2);
    Press(Qt::Key_End);
    EXPECT_EQ(Field->cursorPosition(), Field->text().size());
    Press(Qt::Key_Home);
    EXPECT_EQ(Field->cursorPosition(), 0);
    Press(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(Field->selectedText(), Field->text());
    Press(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Field->selectedText(), Field->text().chopped(1));
    Press(Qt::Key_Up);
    EXPECT_EQ(Model().GetSphBis(2), 100) << "at its limit";
    Press(Qt::Key_Down);
    EXPECT_EQ(Model().GetSphBis(2), 99.75);
    EXPECT_EQ(Scroll(), Middle);
}

// The zoom keys from a field, a check box and a radio button: each goes a
// step or to its zoom, and the focus and the field's text stay.
TEST_F(ChartNavigationTest, ZoomKeysWorkFromAnyControl) {
    TypeTheLargestChart();
    constexpr int32_t kWhole = TChartZoom::kWhole;
    struct TKey {
        const char* Name;
        int Key;
        int32_t Parts;
        bool Fitted; // the menu checks the whole chart rather than the step
    };
    // The largest chart fits the visible area only below the smallest step.
    const QSize Room = Box->maximumViewportSize();
    const int32_t Fit = TChartPainter(Model()).FittedZoom(Room.width(), Room.height()).Parts();
    ASSERT_LT(Fit, kZoomSteps.back().Parts());
    const std::vector<TKey> Keys{{"Ctrl++ at 100 %", Qt::Key_Plus, kWhole, false},
                                 {"Ctrl+-", Qt::Key_Minus, kWhole * 3 / 4, false},
                                 {"Ctrl+-", Qt::Key_Minus, kWhole / 2, false},
                                 {"Ctrl++", Qt::Key_Plus, kWhole * 3 / 4, false},
                                 {"Ctrl+9", Qt::Key_9, Fit, true},
                                 {"Ctrl+- below the smallest step", Qt::Key_Minus, Fit, true},
                                 {"Ctrl++", Qt::Key_Plus, kWhole / 8, false},
                                 {"Ctrl+0", Qt::Key_0, kWhole, false}};
    for (const char* Name : {"EdSphBisLb1", "ChkWirkindexVerwenden1", "RbPlusCylinder"}) {
        auto* Control = Form->findChild<QWidget*>(Name);
        Control->setFocus(Qt::TabFocusReason);
        auto* Field = qobject_cast<TNumEdit*>(Control);
        const QString Text = Field != nullptr ? Field->text() : QString();
        for (const TKey& Key : Keys) {
            Press(Key.Key, Qt::ControlModifier);
            EXPECT_EQ(View().GetZoom().Parts(), Key.Parts) << Key.Name << " on " << Name;
            EXPECT_EQ(CheckedZoomEntry(),
                      Key.Fitted ? QString::fromUtf8(kZoomFitText) : StepEntry(Key.Parts))
                << Key.Name;
            EXPECT_EQ(Chart->size(), PaintedSize(View().GetZoom())) << Key.Name;
            EXPECT_EQ(QApplication::focusWidget(), Control) << Key.Name << " on " << Name;
            if (Field != nullptr) {
                EXPECT_EQ(Field->text(), Text) << Key.Name;
            }
        }
    }
}

// At every step, reached by its key: a test value typed far outside the view
// comes into it framed in red, and the pointer's explanation over a square
// in view is the model's for that square.
TEST_F(ChartNavigationTest, AtEveryZoomTheFrameAndTheHoveredSquareAgreeWithTheModel) {
    TypeTheLargestChart();
    Form->findChild<QWidget*>("EdSphBisLb1")->setFocus(Qt::TabFocusReason);
    const std::vector<std::pair<const char*, int>> Steps{
        {"75 %", Qt::Key_Minus},   {"50 %", Qt::Key_Minus}, {"25 %", Qt::Key_Minus},
        {"12.5 %", Qt::Key_Minus}, {"fitted", Qt::Key_9},   {"100 %", Qt::Key_0}};
    const char* TestSpheres[] = {"-90", "80"};
    int32_t Step = 0;
    for (const auto& [Name, Key] : Steps) {
        SCOPED_TRACE(Name);
        Press(Key, Qt::ControlModifier);
        Type("EdSphTest", TestSpheres[Step++ % 2]);
        Type("EdCylTest", "12.5");
        PaintPending();
        const TRect Frame = PaintedTestFrame();
        EXPECT_TRUE(ShowsWhole(Frame));
        EXPECT_TRUE(ZoomedFramedOnScreen(Frame));
        if (IsOverview())
            continue; // OverviewShowsWhatItsPixelsStandFor

        // Zoomed out, the chart may be narrower than the visible area.
        const QSize InView = Visible().boundedTo(Chart->size());
        // Each point moves off the gaps away from the view's edge it is near:
        // from the strips down and right, from the border right of and below
        // the squares up and left.
        const QPoint Down(1, 1);
        const QPoint Up(-1, -1);
        for (const auto& [Offset, Step] : {std::pair{QPoint(kLeftMargin + 3, kTopMargin + 2), Down},
                                           {QPoint(InView.width() / 2, InView.height() / 2), Up},
                                           {QPoint(InView.width() - 4, InView.height() - 5), Up}}) {
            QPoint Pos = Scroll() + Offset;
            std::optional<std::pair<double, double>> Under = SquareUnder(Pos);
            for (int I = 0; I < kGroupPitch && !Under; ++I)
                Under = SquareUnder(Pos += Step);
            ASSERT_TRUE(Under) << Pos.x() << "," << Pos.y();
            const auto [Sph, Cyl] = *Under;
            EXPECT_EQ(DescriptionAt(Pos).toStdString(), ExplainSquare(Model(), Sph, Cyl))
                << Pos.x() << "," << Pos.y();
        }
    }
}

// The largest chart, by Ctrl+9, at the window's least size, its own and a
// large one: all of it shows without a scroll bar, the corner names the
// zoom, and it stays whole while the window changes size. The pointer on a
// pixel names a square of it in the colour the pixel shows.
TEST_F(ChartNavigationTest, TheWholeChartFitsEveryWindowSizeAsAnOverview) {
    TypeTheLargestChart();
    Form->findChild<QWidget*>("EdSphBisLb1")->setFocus(Qt::TabFocusReason);
    const QSize Own = Form->size();
    Press(Qt::Key_9, Qt::ControlModifier);
    const QRegularExpression Named("^Feld Sph (\\S+) / Zyl (\\S+)");
    for (const QSize Size : {Own, Form->minimumSize(), QSize(1200, 900), Own}) {
        Form->resize(Size);
        PaintPending();
        SCOPED_TRACE(std::to_string(Size.width()) + "x" + std::to_string(Size.height()));
        EXPECT_EQ(Across()->maximum(), 0);
        EXPECT_EQ(Down()->maximum(), 0);
        EXPECT_LE(Chart->width(), Visible().width());
        EXPECT_LE(Chart->height(), Visible().height());
        EXPECT_EQ(CheckedZoomEntry(), QString::fromUtf8(kZoomFitText));
        const QImage Image = Shown();
        const TRect Ring = PaintedTestFrame();
        int Named0 = 0;
        for (int Y = kTopMargin; Y < Chart->height(); Y += 7)
            for (int X = kLeftMargin; X < Chart->width(); X += 3) {
                const QRegularExpressionMatch Match = Named.match(DescriptionAt({X, Y}));
                const bool Ringed =
                    Ring.Left <= X && X < Ring.Right && Ring.Top <= Y && Y < Ring.Bottom;
                if (!Match.hasMatch() || Ringed)
                    continue;
                ++Named0;
                const double Sph = Match.captured(1).toDouble();
                const double Cyl = Match.captured(2).toDouble();
                ASSERT_EQ(PixelAt(Image, X, Y), Model().GetFarbe(Sph, Cyl)) << X << "," << Y;
                const TRect R = ZoomedRect(CellRect(Model(), Sph, Cyl), Scale());
                EXPECT_LE(std::abs(R.Left - X), 1) << X << "," << Y;
                EXPECT_LE(std::abs(R.Top - Y), 1) << X << "," << Y;
            }
        EXPECT_GT(Named0, 100);
    }
    EXPECT_LT(View().GetZoom().Parts(), kZoomSteps.back().Parts());
}

TEST_F(ChartNavigationTest, TheFittedZoomShowsTheWholeChart) {
    Type("EdSphVonLb1", "-30");
    Type("EdCylBisLb1", "6");
    PaintPending();
    const QSize Room = Box->maximumViewportSize();
    ASSERT_GT(Model().GetChartHeight(), Room.height());
    Press(Qt::Key_9, Qt::ControlModifier);
    const double Fit = Scale();
    EXPECT_GT(Fit, 0.125);
    EXPECT_LT(Fit, 1);
    EXPECT_EQ(Across()->maximum(), 0);
    EXPECT_EQ(Down()->maximum(), 0);
    // The next larger zoom would not fit.
    const QSize Larger = PaintedSize(TChartZoom(View().GetZoom().Parts() + 1));
    EXPECT_TRUE(Larger.width() > Room.width() || Larger.height() > Room.height());
    // The screen shows the whole chart as a painter at that zoom paints it.
    TChartPainter Painter(Model());
    Painter.SetZoom(View().GetZoom());
    QImage Whole = WhiteImage(Painter.GetWidth(), Painter.GetHeight());
    {
        TCanvas Canvas(Whole);
        Painter.Paint(Canvas, TRect{0, 0, Painter.GetWidth(), Painter.GetHeight()},
                      TLabelStrips{0, 0, PercentText(View().GetZoom().Tenths())});
    }
    EXPECT_EQ(Shown().copy(0, 0, Whole.width(), Whole.height()),
              Whole.convertToFormat(QImage::Format_RGB32));
    // The last square of the chart is on it.
    const TRect Last =
        ZoomedRect(CellRect(Model(), Model().GetMinSph(), Model().GetMaxCylWhole()), Fit);
    EXPECT_LE(Last.Right, Visible().width());
    EXPECT_LE(Last.Bottom, Visible().height());
}

// The width of a label's ink as the chart writes it.
int InkWidth(const std::string& Text) {
    QImage Image = WhiteImage(80, 30);
    {
        TCanvas Canvas(Image);
        Canvas.Font = ChartLabelFont();
        Canvas.TextOut(5, 5, Text);
    }
    const std::vector<TInkSpan> Spans = InkSpans(Image, TRect{0, 0, 80, 30}, true);
    return Spans.empty() ? 0 : Spans.back().End - Spans.front().First;
}

// At every step, reached by its key: the pointer at the middle of a label's
// ink, beside it on the first column or below it on the first row, names a
// square of the whole dioptre the label writes (as wide as its text), and
// the labels follow each other a stride apart.
TEST_F(ChartNavigationTest, AtEveryStepThePointerLevelWithALabelNamesItsValue) {
    Type("EdSphVonLb1", "-30");
    Type("EdCylBisLb1", "6");
    Form->findChild<QWidget*>("EdSphBisLb1")->setFocus(Qt::TabFocusReason);
    const QRegularExpression Named("^Feld Sph (\\S+) / Zyl (\\S+)");
    QWidget* const Viewport = Box->viewport();
    for (size_t Step = 0; Step < kZoomSteps.size(); ++Step) {
        Press(Step == 0 ? Qt::Key_0 : Qt::Key_Minus, Qt::ControlModifier);
        ASSERT_EQ(View().GetZoom(), kZoomSteps[Step]);
        SCOPED_TRACE(StepEntry(kZoomSteps[Step].Parts()).toStdString());
        ScrollTo({0, 0});
        const QImage Image = Shown();
        const TRect First = ZoomedRect(CellRect(Model(), Model().GetMaxSph() + 0.75, 0), Scale());
        const int32_t Into = ChartGeometry::kSquare / 2;
        for (const bool Across : {false, true}) {
            SCOPED_TRACE(Across ? "cylinder labels" : "sphere labels");
            const QSize InView = Visible().boundedTo(Chart->size());
            // The cylinder labels' below the zoom written in the corner.
            const int32_t BelowZoom = kTopMargin / 3;
            const TRect Strip =
                Across ? TRect{kLeftMargin - Into, BelowZoom, InView.width(), kTopMargin}
                       : TRect{0, kTopMargin - Into, kLeftMargin - Into, InView.height()};
            std::vector<TInkSpan> Spans = InkSpans(Image, Strip, Across);
            // One cut by the visible area's edge says nothing.
            if (!Spans.empty() && Spans.back().End == (Across ? Strip.Right : Strip.Bottom))
                Spans.pop_back();
            ASSERT_GE(Spans.size(), 3U);
            std::vector<double> Values;
            for (const TInkSpan& Span : Spans) {
                const int Middle = (Span.First + Span.End - 1) / 2;
                const QPoint At = Across ? QPoint(Middle, (First.Top + First.Bottom - 1) / 2)
                                         : QPoint((First.Left + First.Right - 1) / 2, Middle);
                const QRegularExpressionMatch Match =
                    Named.match(DescriptionAt(Chart->mapFrom(Viewport, At)));
                ASSERT_TRUE(Match.hasMatch()) << Middle;
                const QString Text = Match.captured(Across ? 2 : 1);
                const double Value = Text.toDouble();
                EXPECT_EQ(Value, std::round(Value)) << Middle;
                Values.push_back(Value);
                if (!Across) {
                    const TRect Ink{0, Span.First, kLeftMargin, Span.End};
                    const std::vector<TInkSpan> Columns = InkSpans(Image, Ink, true);
                    ASSERT_FALSE(Columns.empty());
                    EXPECT_EQ(Columns.back().End - Columns.front().First,
                              InkWidth(Text.toStdString()))
                        << Text.toStdString();
                }
            }
            for (size_t I = 2; I < Values.size(); ++I)
                EXPECT_EQ(Values[I] - Values[I - 1], Values[1] - Values[0]);
        }
    }
}

// The ranges change the chart, not its zoom; copies are at 100 %; back at
// 100 % and the top left the window is what it was.
TEST_F(ChartNavigationTest, TheZoomStaysWhileTheRangesChangeAndCopiesAreWhole) {
    const QImage Before = Shown();
    Press(Qt::Key_Minus, Qt::ControlModifier);
    Press(Qt::Key_Minus, Qt::ControlModifier);
    Press(Qt::Key_Minus, Qt::ControlModifier);
    ASSERT_EQ(Scale(), 0.25);
    Type("EdSphVonLb1", "-40");
    Type("EdCylBisLb2", "9");
    PaintPending();
    EXPECT_EQ(Scale(), 0.25);
    EXPECT_EQ(Chart->size(), PaintedSize(View().GetZoom()));

    QGuiApplication::clipboard()->clear();
    Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return !ClipboardChart().isNull(); }));
    EXPECT_EQ(ClipboardChart(), Exported());

    Type("EdSphVonLb1", "2");
    Type("EdCylBisLb2", "2");
    Press(Qt::Key_0, Qt::ControlModifier);
    Press(Qt::Key_Home, Qt::AltModifier);
    EXPECT_EQ(Shown(), Before);
}

// Ctrl and the wheel over the chart zoom a step a notch around the pointer:
// the square under it stays under it. The focused field keeps its text, and
// the menu checks the step.
TEST_F(ChartNavigationTest, CtrlAndTheWheelZoomAroundThePointer) {
    TypeTheLargestChart();
    auto* Field = Form->findChild<TNumEdit*>("EdSphBisLb1");
    Field->setFocus(Qt::TabFocusReason);
    const QString Text = Field->text();
    ScrollTo(Middle());
    QWidget* const Viewport = Box->viewport();
    constexpr int32_t kWhole = TChartZoom::kWhole;
    struct TTurn {
        int Angle;
        QPoint At; // in the visible area
        int32_t Parts;
    };
    const std::vector<TTurn> Turns{{-120, {kLeftMargin + 37, kTopMargin + 61}, kWhole * 3 / 4},
                                   {-120, {250, 400}, kWhole / 2},
                                   {60, {100, 300}, kWhole / 2},
                                   {60, {100, 300}, kWhole * 3 / 4},
                                   {240, {kLeftMargin + 90, kTopMargin + 20}, kWhole}};
    for (const TTurn& Turn : Turns) {
        QPoint At = Turn.At;
        QString Before = DescriptionAt(Chart->mapFrom(Viewport, At));
        for (int I = 0; I < 6 && !Before.startsWith("Feld"); ++I)
            Before = DescriptionAt(Chart->mapFrom(Viewport, At += QPoint(1, 1))); // off the gaps
        ASSERT_TRUE(Before.startsWith("Feld")) << At.x() << "," << At.y();
        TurnWheelAt(*Viewport, At, {0, Turn.Angle}, Qt::ControlModifier);
        PaintPending();
        EXPECT_EQ(View().GetZoom().Parts(), Turn.Parts) << Turn.Angle;
        EXPECT_EQ(DescriptionAt(Chart->mapFrom(Viewport, At)), Before) << Turn.Angle;
        EXPECT_EQ(Field->text(), Text);
        EXPECT_EQ(CheckedZoomEntry(), StepEntry(Turn.Parts));
    }
    // Without Ctrl the wheel steps the field.
    TurnWheelAt(*Viewport, {100, 100}, {0, -120});
    EXPECT_EQ(View().GetZoom().Parts(), kWhole);
    EXPECT_NE(Field->text(), Text);
}

// Wherever the pointer names a square, on any pixel of a group's squares
// across and down, even one it shares with a gap, a step in keeps that
// square under it.
TEST_F(ChartNavigationTest, AStepInKeepsTheSquareUnderThePointerOnEveryPixel) {
    TypeTheLargestChart();
    QWidget* const Viewport = Box->viewport();
    constexpr int32_t kWhole = TChartZoom::kWhole;
    TurnWheelAt(*Viewport, {200, 200}, {0, -120}, Qt::ControlModifier);
    ASSERT_EQ(View().GetZoom().Parts(), kWhole * 3 / 4);
    TurnWheelAt(*Viewport, {200, 200}, {0, -120}, Qt::ControlModifier);
    ASSERT_EQ(View().GetZoom().Parts(), kWhole / 2);
    ScrollTo(Middle());
    const QPoint Start = Scroll();
    const int32_t GroupPixels = ChartGeometry::kGroupPitch / 2;
    // A pixel of a square, from which to walk down its column and along its row.
    QPoint From(kLeftMargin + 40, kTopMargin + 40);
    for (int32_t I = 0;
         I < GroupPixels && !DescriptionAt(Chart->mapFrom(Viewport, From)).startsWith("Feld"); ++I)
        From += QPoint(1, 1);
    int32_t Named = 0;
    for (int32_t Step = 0; Step < 2 * GroupPixels; ++Step) {
        const bool Down = Step < GroupPixels;
        const QPoint At = From + (Down ? QPoint(0, Step) : QPoint(Step - GroupPixels, 0));
        const QString Before = DescriptionAt(Chart->mapFrom(Viewport, At));
        if (!Before.startsWith("Feld"))
            continue; // a gap's own pixel
        ++Named;
        TurnWheelAt(*Viewport, At, {0, 120}, Qt::ControlModifier);
        PaintPending();
        ASSERT_EQ(View().GetZoom().Parts(), kWhole * 3 / 4);
        EXPECT_EQ(DescriptionAt(Chart->mapFrom(Viewport, At)), Before) << At.x() << "," << At.y();
        TurnWheelAt(*Viewport, At, {0, -120}, Qt::ControlModifier);
        ScrollTo(Start);
    }
    EXPECT_GT(Named, GroupPixels) << Named;
}

// A key's zoom keeps the view at the chart's start where it was there, and
// what showed in the middle elsewhere.
TEST_F(ChartNavigationTest, ZoomKeysKeepTheViewAtTheChartsTopLeft) {
    TypeTheLargestChart();
    Form->findChild<QWidget*>("EdSphBisLb1")->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Minus, Qt::ControlModifier);
    Press(Qt::Key_Minus, Qt::ControlModifier);
    ScrollTo({0, 0});
    Press(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(Scroll(), QPoint(0, 0));
    Press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(Scroll(), QPoint(0, 0));
    ScrollTo({0, Down()->maximum() / 2});
    const int Half = Scroll().y();
    Press(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Scroll().x(), 0);
    EXPECT_NEAR(Scroll().y() + Visible().height() / 2, (Half + Visible().height() / 2) * 3 / 4,
                kGroupPitch);
}

// The chart menu's keys work with a field focused, and the menu shows them.
TEST_F(ChartNavigationTest, CopySaveAndPrintHaveKeysTheMenuShows) {
    Type("EdSphTest", "1");
    QGuiApplication::clipboard()->clear();
    Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return !ClipboardChart().isNull(); }));
    EXPECT_EQ(ClipboardChart(), Exported());
    EXPECT_EQ(Form->findChild<TNumEdit*>("EdSphTest")->text(), "1");
    // Ctrl+A and Ctrl+C are the field's: they copy its text, not the chart.
    QGuiApplication::clipboard()->clear();
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(ClipboardChart().isNull());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1");

    Press(kExportChartKey[0].key(), kExportChartKey[0].keyboardModifiers());
    auto* Dialog = Form->findChild<QFileDialog*>();
    ASSERT_NE(Dialog, nullptr);
    EXPECT_TRUE(Dialog->isVisible());
    Dialog->reject();

    // The window is active again, as it is once a dialog has gone.
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    auto* Field = Form->findChild<TNumEdit*>("EdSphTest");
    Field->setFocus();
    Press(Qt::Key_P, Qt::ControlModifier);
    auto* PrintDialog = Form->findChild<QPrintDialog*>();
    ASSERT_NE(PrintDialog, nullptr);
    EXPECT_TRUE(PrintDialog->isVisible());
    PrintDialog->reject();
    EXPECT_EQ(Field->text(), "1");

    const QPoint Pos(100, 100);
    QContextMenuEvent Event(QContextMenuEvent::Mouse, Pos, Chart->mapToGlobal(Pos));
    QApplication::sendEvent(Chart, &Event);
    auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(Menu, nullptr);
    std::vector<std::pair<QString, QKeySequence>> Shortcuts;
    for (const QAction* Action : Menu->actions())
        Shortcuts.emplace_back(Action->text(), Action->shortcut());
    Menu->close();
    // The entries' texts are the program's; the keys are what this checks.
    const auto Entry = [](const char* Text, const char* Key = "") {
        return std::pair{QString::fromUtf8(Text), QKeySequence(QString::fromLatin1(Key))};
    };
    std::vector<std::pair<QString, QKeySequence>> Expected{
        Entry(kCopyChartText, "Ctrl+Shift+C"),
        Entry(kExportChartText, "Ctrl+Shift+E"),
        Entry(kPrintChartText, "Ctrl+P"),
        Entry(""),
        Entry(kCompareWithText, "Ctrl+Shift+D"),
        Entry(kCompareWithSavedText),
        Entry(kEndComparisonText),
        Entry(""),
        Entry(kZoomInText, "Ctrl++"),
        Entry(kZoomOutText, "Ctrl+-"),
        Entry(kZoomWholeText, "Ctrl+0"),
    };
    for (const TChartZoom Step : kZoomSteps)
        if (!Step.IsWhole())
            Expected.push_back(Entry(PercentText(Step.Tenths()).c_str()));
    Expected.push_back(Entry(kZoomFitText, "Ctrl+9"));
    EXPECT_EQ(Shortcuts, Expected);
}

struct TScrollCase {
    const char* Name;
    int32_t Scroll, First, End, Max;
    int32_t Expected;
};

class ScrollToShowTest : public ::testing::TestWithParam<TScrollCase> {};

// A visible part of 100 pixels beside a 10-pixel strip, room 20.
TEST_P(ScrollToShowTest, MovesTheLeastThatShowsTheItemWithRoom) {
    const TScrollCase& C = GetParam();
    EXPECT_EQ(ScrollToShow(C.Scroll, 100, 10, C.First, C.End, 20, C.Max), C.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollToShowTest,
    ::testing::Values(TScrollCase{"WholeAlreadyStays", 100, 150, 162, 1000, 100},
                      TScrollCase{"WholeWithoutRoomStays", 100, 110, 122, 1000, 100},
                      TScrollCase{"BelowComesUpWithRoom", 0, 300, 312, 1000, 232},
                      TScrollCase{"PartlyBelow", 100, 195, 207, 1000, 127},
                      TScrollCase{"AboveComesDownWithRoom", 500, 300, 312, 1000, 270},
                      TScrollCase{"UnderTheStrip", 100, 105, 117, 1000, 75},
                      TScrollCase{"NoRoomBeforeTheChartsStart", 500, 12, 24, 1000, 0},
                      TScrollCase{"NoRoomAfterTheChartsEnd", 0, 1090, 1102, 1002, 1002},
                      TScrollCase{"TooNarrowForRoomShowsItWhole", 0, 300, 370, 1000, 270},
                      TScrollCase{"WiderThanTheViewShowsItsStart", 0, 300, 500, 1000, 290},
                      TScrollCase{"NothingToScroll", 0, 300, 312, 0, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
