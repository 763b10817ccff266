// SPDX-License-Identifier: MIT
// The chart explained square by square under the pointer, the test value in
// its tooltip, and the chart's context menu, driven as a user does: the menu,
// the file dialog and the error message each answered when it comes up.
#include "cylinderwirkung1.h"

#include "ChartOracle.h"
#include "Colors.h"
#include "Dtools1.h"
#include "Edit2.h"
#include "Pixels.h"
#include "WindowFixture.h"
#include "cylinderwirkungTypes.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Answers the menus and dialogs a click brings up, in the order they come,
// each once it is shown. Whatever is still up when time runs out is closed,
// so that a missing dialog fails the test instead of hanging it.
class TAnswers {
public:
    struct TStep {
        std::function<bool(QWidget* Shown)> Fits;
        std::function<void(QWidget* Shown)> Answer;
    };

    void Then(TStep Step) { FSteps.push_back(std::move(Step)); }

    TAnswers() {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
    }

    void Start() { FTimer.start(); }

    bool AllAnswered() const { return FNext == FSteps.size(); }

private:
    // A popup that is being closed may still count as active for a while.
    static QWidget* Shown() {
        for (QWidget* W : {QApplication::activePopupWidget(), QApplication::activeModalWidget()})
            if (W != nullptr && W->isVisible())
                return W;
        return nullptr;
    }

    void Poll() {
        QWidget* W = Shown();
        if (W == nullptr)
            return;
        if (FNext < FSteps.size() && FSteps[FNext].Fits(W)) {
            // Answered from a timer of its own: an answer may open the next
            // dialog, whose event loop must see this timer fire again.
            QTimer::singleShot(0, W, [Answer = FSteps[FNext].Answer, W] { Answer(W); });
            ++FNext;
            FTicks = 0;
        } else if (++FTicks > 500) {
            W->close();
        }
    }

    std::vector<TStep> FSteps;
    size_t FNext = 0;
    int FTicks = 0;
    QTimer FTimer;
};

template <typename T> TAnswers::TStep When(std::function<void(T*)> Answer) {
    return {[](QWidget* Shown) { return qobject_cast<T*>(Shown) != nullptr; },
            [Answer](QWidget* Shown) { Answer(qobject_cast<T*>(Shown)); }};
}

QString RunTool(const QString& Program, const QStringList& Arguments) {
    QProcess Process;
    Process.start(Program, Arguments);
    EXPECT_TRUE(Process.waitForFinished(10000)) << Program.toStdString();
    EXPECT_EQ(Process.exitCode(), 0)
        << Program.toStdString() << " " << Process.readAllStandardError().toStdString();
    return QString::fromUtf8(Process.readAllStandardOutput());
}

class ChartExplainTest : public TWindowFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        TWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        Box = Form->findChild<QWidget*>("PaintBox1");
        ASSERT_NE(Box, nullptr);
    }

    // The window waits for its exports, which write into the folder.
    void TearDown() override { Form.reset(); }

    // A chart far larger than the scroll box shows, in minus notation.
    void TypeALargeChart() {
        Type("EdSphBisLb1", "9");
        Type("EdCylBisLb2", "5");
        QTest::mouseClick(Form->findChild<QRadioButton*>("RbMinusCylinder"), Qt::LeftButton);
        ASSERT_FALSE(Model().GetPlusCylinder());
    }

    // What the chart says of a point while the pointer rests there.
    QString DescriptionAt(const QPoint& Pos) const {
        QMouseEvent Move(QEvent::MouseMove, Pos, Box->mapToGlobal(Pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Box, &Move);
        return Box->accessibleDescription();
    }

    // Every square of the chart: its sphere, its cylinder as the chart
    // shows it, and where it lies.
    void ForEachSquare(const std::function<void(double, double, const TRect&)>& Visit) const {
        const TCylinderwirkung& M = Model();
        for (int K = 0; K <= 4 * int(M.GetMaxCyl()); ++K)
            for (int J = 0; J < 4 * M.GetSphGroupCount(); ++J) {
                const double Sph = M.GetMaxSph() + 0.75 - J * 0.25;
                const double Cyl =
                    M.GetPlusCylinder() ? K * 0.25 : -(K * 0.25); // -0 in minus notation
                Visit(Sph, Cyl, CellRect(M, Sph, Cyl));
            }
    }

    // The whole chart as the window paints it.
    QImage WholeChart() const {
        Box->grab(); // the first paint sizes the panel to the chart
        return Box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Opens the chart's context menu and picks the entry Text from it, and
    // answers what comes up then.
    void Choose(const QString& Text) {
        Answers.Then(When<QMenu>([Text](QMenu* Menu) {
            for (QAction* Action : Menu->actions())
                if (Action->text() == Text)
                    QTest::mouseClick(Menu, Qt::LeftButton, {},
                                      Menu->actionGeometry(Action).center());
        }));
    }

    // Saves through the file dialog as Name in Folder with the name filter
    // Filter, after checking what the dialog offers.
    void SaveAs(
        const QString& Name, const QString& Filter, const std::function<void()>& Accepted = [] {}) {
        Choose(QStringLiteral("Diagramm speichern …"));
        Answers.Then(When<QFileDialog>([this, Name, Filter, Accepted](QFileDialog* Dialog) {
            EXPECT_EQ(Dialog->windowTitle(), "Diagramm speichern");
            EXPECT_EQ(Dialog->nameFilters(),
                      QStringList({"PNG-Bild (*.png)", "PDF-Dokument (*.pdf)"}));
            // Chosen and typed over the offered name, as a user does.
            auto* Kind = Dialog->findChild<QComboBox*>("fileTypeCombo");
            ASSERT_NE(Kind, nullptr);
            if (Kind->currentText() != Filter)
                QTest::keyClick(Kind, Qt::Key_Down);
            EXPECT_EQ(Dialog->selectedNameFilter(), Filter);
            auto* Edit = Dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(Edit, nullptr);
            EXPECT_EQ(Edit->text(),
                      Filter.startsWith("PNG") ? "Zylinderwirkung.png" : "Zylinderwirkung.pdf");
            Edit->setText(Name.startsWith('/') ? Name : Folder.filePath(Name));
            Accepted();
            static_cast<QDialog*>(Dialog)->accept(); // as the Save button does
        }));
    }

    void RightClickTheChart() {
        Answers.Start();
        const QPoint Pos(100, 100);
        QContextMenuEvent Event(QContextMenuEvent::Mouse, Pos, Box->mapToGlobal(Pos));
        QApplication::sendEvent(Box, &Event);
        EXPECT_TRUE(QTest::qWaitFor([this] { return Answers.AllAnswered(); }, 10000));
    }

    QTemporaryDir Folder;
    QWidget* Box = nullptr;
    TAnswers Answers;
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
        const QString Description = DescriptionAt(QPoint(R.Left + 6, R.Top + 6));
        ASSERT_EQ(Description.section('\n', 0, 0).toStdString(), Heading(Sph, Cyl));
        const TColor Shown = PixelAt(Chart, R.Left + 6, R.Top + 6);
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

TEST_F(ChartExplainTest, DescriptionFollowsEditsAndLeavesWithThePointer) {
    const QString Resting = Box->accessibleDescription();
    ASSERT_FALSE(Resting.isEmpty()) << "the chart describes itself";
    const TRect Square = CellRect(Model(), 2, 0);
    const QString Before = DescriptionAt(QPoint(Square.Left + 6, Square.Top + 6));
    EXPECT_TRUE(Before.endsWith("der höchste entscheidet.")) << Before.toStdString();
    // Range 2 off while the pointer rests: range 1 alone decides.
    QTest::mouseClick(Form->findChild<QCheckBox*>("ChkWirkindexVerwenden2"), Qt::LeftButton);
    EXPECT_TRUE(Box->accessibleDescription().endsWith("Farbe von Lieferbereich 1 (grün)."))
        << Box->accessibleDescription().toStdString();
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(Box, &Leave);
    EXPECT_EQ(Box->accessibleDescription(), Resting);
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
        {"4", "-1", false,
         "Testwert Sph 4.00 / Zyl -1.00\nTransponiert zum Prüfen: Sph 3.00 / Zyl 1.00",
         "Farbe von Lieferbereich 1 (grün)."},
        {"3", "1", true, "Testwert Sph 3.00 / Zyl 1.00", "Farbe von Lieferbereich 1 (grün)."},
        {"5.1", "0", false, "Testwert Sph 5.10 / Zyl 0.00",
         "Weiß: kein Lieferbereich deckt den Testwert ab."},
    };
    for (const auto& C : Cases) {
        if (C.Minus)
            QTest::mouseClick(Form->findChild<QRadioButton*>("RbMinusCylinder"), Qt::LeftButton);
        Type("EdSphTest", C.Sph);
        Type("EdCylTest", C.Cyl);
        for (const char* Name : {"EdSphTest", "EdCylTest", "LabSph", "LabCyl"}) {
            const QString Tip = Form->findChild<QWidget*>(Name)->toolTip();
            EXPECT_TRUE(Tip.startsWith(QString::fromUtf8(C.Heading) + "\n")) << Name << "\n"
                                                                             << Tip.toStdString();
            EXPECT_TRUE(Tip.endsWith(QString::fromUtf8(C.Decision))) << Name << "\n"
                                                                     << Tip.toStdString();
        }
    }
}

TEST_F(ChartExplainTest, OffersToCopyAndToSave) {
    QStringList Entries;
    Answers.Then(When<QMenu>([&Entries](QMenu* Menu) {
        for (QAction* Action : Menu->actions())
            Entries << Action->text();
        Menu->close();
    }));
    RightClickTheChart();
    EXPECT_EQ(Entries, QStringList({"Diagramm kopieren", "Diagramm speichern …"}));
}

TEST_F(ChartExplainTest, CopyPutsTheWholeChartOnTheClipboard) {
    TypeALargeChart();
    Choose(QStringLiteral("Diagramm kopieren"));
    QGuiApplication::clipboard()->clear();
    RightClickTheChart();
    // Painted away from the window's thread, so it comes a little later.
    ASSERT_TRUE(QTest::qWaitFor([] { return !QGuiApplication::clipboard()->image().isNull(); }));
    const QImage Copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    const QImage Whole = WholeChart();
    ASSERT_EQ(Whole.size(), QSize(Model().GetChartWidth(), Model().GetChartHeight()));
    EXPECT_EQ(Copied, Whole);
}

TEST_F(ChartExplainTest, SavesAPngThatIsTheWholeChart) {
    TypeALargeChart();
    SaveAs("chart.png", "PNG-Bild (*.png)");
    RightClickTheChart();
    // Written away from the window's thread; the name appears once it is complete.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QFile::exists(Folder.filePath("chart.png")); }));
    const QImage Saved(Folder.filePath("chart.png"));
    ASSERT_FALSE(Saved.isNull());
    EXPECT_EQ(Saved.convertToFormat(QImage::Format_RGB32), WholeChart());
}

TEST_F(ChartExplainTest, SavesAOnePagePdfOfTheChartsSizeWithShapesAndText) {
    const QString PdfInfo = QStandardPaths::findExecutable("pdfinfo");
    ASSERT_FALSE(PdfInfo.isEmpty()) << "pdfinfo (poppler-utils) is needed";
    TypeALargeChart();
    SaveAs("chart", "PDF-Dokument (*.pdf)"); // the ending comes from the filter
    RightClickTheChart();
    const QString File = Folder.filePath("chart.pdf");
    ASSERT_TRUE(QTest::qWaitFor([File] { return QFile::exists(File); }));

    const QString Info = RunTool(PdfInfo, {File});
    EXPECT_TRUE(
        Info.contains(QRegularExpression("^Pages: +1$", QRegularExpression::MultilineOption)))
        << Info.toStdString();
    const QString Size = QStringLiteral("Page size: +%1 x %2 pts")
                             .arg(Model().GetChartWidth())
                             .arg(Model().GetChartHeight());
    EXPECT_TRUE(Info.contains(QRegularExpression(Size))) << Info.toStdString();
    // Vector squares and real text: no picture inside, and the labels read back.
    const QStringList Images = RunTool(QStandardPaths::findExecutable("pdfimages"), {"-list", File})
                                   .split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(Images.size(), 2) << "only the list's heading: " << Images.join('\n').toStdString();
    const QString Text = RunTool(QStandardPaths::findExecutable("pdftotext"), {File, "-"});
    for (const char* Label : {"10.00", "-6.00", "-0.00", "-6.00"})
        EXPECT_TRUE(Text.contains(Label)) << Label;
}

TEST_F(ChartExplainTest, AFailedWriteSaysSoInGermanAndLosesNothing) {
    // Not a folder, so nothing can be written below it, not even by root.
    const QString NotAFolder = Folder.filePath("Diagramme");
    {
        QFile F(NotAFolder);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("kept");
    }
    TypeALargeChart();
    const QImage Before = WholeChart();
    QString Message;
    SaveAs(NotAFolder + "/Zylinderwirkung.png", "PNG-Bild (*.png)");
    Answers.Then(When<QMessageBox>([&Message](QMessageBox* Box) {
        Message = Box->windowTitle() + "|" + Box->text();
        Box->accept();
    }));
    RightClickTheChart();

    EXPECT_EQ(Message, "Diagramm speichern|Das Diagramm konnte nicht als „" + NotAFolder +
                           "/Zylinderwirkung.png“ gespeichert werden.");
    QFile F(NotAFolder);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_EQ(F.readAll(), "kept");
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"Diagramme"});
    EXPECT_EQ(WholeChart(), Before);
    EXPECT_EQ(Model().GetSphBis(1), 9);
}

// Painting and writing the largest chart takes a while; the window must go
// on handling events meanwhile, so that it never stops for more than a
// moment. Prints the figures it measured.
TEST_F(ChartExplainTest, TheLargestChartIsSavedWhileTheWindowGoesOn) {
    Type("EdSphVonLb1", "-100");
    Type("EdCylBisLb1", "20");
    Type("EdSphBisLb2", "100");
    ASSERT_EQ(QSize(Model().GetChartWidth(), Model().GetChartHeight()), QSize(1272, 12538));
    for (const auto& [Name, Filter] : {std::pair{"largest.png", "PNG-Bild (*.png)"},
                                       std::pair{"largest.pdf", "PDF-Dokument (*.pdf)"}}) {
        const QString File = Folder.filePath(Name);
        QElapsedTimer Clock;
        qint64 Started = -1;
        qint64 Last = 0;
        qint64 LongestStop = 0;
        SaveAs(Name, Filter, [&] { Started = Last = Clock.elapsed(); });
        QTimer Beat;
        Beat.setInterval(2);
        QObject::connect(&Beat, &QTimer::timeout, [&] {
            const qint64 Now = Clock.elapsed();
            if (Started >= 0)
                LongestStop = std::max(LongestStop, Now - Last);
            Last = Now;
        });
        Clock.start();
        Beat.start();
        RightClickTheChart();
        ASSERT_TRUE(QTest::qWaitFor([&File] { return QFile::exists(File); }, 30000));
        const qint64 Took = Clock.elapsed() - Started;
        Beat.stop();
        std::cout << Name << ": written in " << Took << " ms, the window stopped for at most "
                  << LongestStop << " ms\n";
        // Written on the window's thread, the stop would last the whole job;
        // half of it leaves room for a busy machine's scheduling.
        EXPECT_LT(LongestStop * 2, Took) << Name;
    }
}

} // namespace
