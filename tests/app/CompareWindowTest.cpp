// SPDX-License-Identifier: MIT
// The window compared with a reference definition: the marks on screen, the
// moves in the summary, the changed square's tooltip, and the end of it.
#include "cylinderwirkung1.h"

#include "Canvas.h"
#include "ChartComparison.h"
#include "ChartExport.h"
#include "ChartOracle.h"
#include "ChartPainter.h"
#include "CommandLineOutputs.h"
#include "ComparisonText.h"
#include "DefinitionFile.h"
#include "Pixels.h"
#include "RangeExplanation.h"
#include "ReferenceChoice.h"
#include "StartValues.h"
#include "SummaryView.h"
#include "Texts.h"
#include "WindowFixture.h"
#include "cylinderwirkungTypes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Runs the window against a reference and checks that its chart, summary and tooltips agree with
// what the painter and the text functions make of the same model and comparison. A reference comes
// in directly through CompareWith, from a file through the reference choice, or from the saved
// state handed to that choice. Then a test reads the window back with SummaryText, Painted and
// ToolTipAt. Expected moves run from the reference to the window, so exchanging the two turns
// every arrow around. The last tests carry the same agreement over to the clipboard, the PNG
// export and the command line.
class CompareWindowTest : public TWindowFixture {
protected:
    std::string SummaryText() const {
        return Form->findChild<TSummaryView*>("LabZusammenfassung")->GetText().toStdString();
    }

    // The chart as the window's model and comparison paint it whole.
    QImage Painted() const {
        TChartPainter Painter(Model());
        // GetComparison() is null when nothing is compared, so this helper also gives the expected
        // picture without marks after EndComparison().
        Painter.SetReference(Form->GetComparison());
        QImage Image = WhiteImage(Painter.GetWidth(), Painter.GetHeight());
        TCanvas Canvas(Image);
        Painter.Paint(Canvas, TRect{0, 0, Painter.GetWidth(), Painter.GetHeight()});
        // QImage's == also compares the formats, so pictures are brought to one format before they
        // are held against each other.
        return Image.convertToFormat(QImage::Format_RGB32);
    }

    QString ToolTipAt(double Sph, double Cyl) const {
        auto* Box = Form->findChild<QWidget*>("PaintBox1");
        const TRect Square = CellRect(Model(), Sph, Cyl);
        // Three pixels in from the corner, so that the point belongs to this square and not to a
        // neighbour sharing its edge.
        const QPoint Pos(Square.Left + 3, Square.Top + 3);
        QHelpEvent Help(QEvent::ToolTip, Pos, Box->mapToGlobal(Pos));
        // Sent directly, the event is handled before sendEvent returns; no hover delay has to be
        // waited for.
        QApplication::sendEvent(Box, &Help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    static TCylinderwirkung StartModel() {
        TCylinderwirkung M;
        SetStartValues(M);
        return M;
    }
};

TEST_F(CompareWindowTest, AnEditShowsItsMovesMarksAndTooltipsUntilTheComparisonEnds) {
    // Reference and window both hold the start values here, so the summary gets its heading but no
    // moves.
    Form->CompareWith(StartModel(), "Januar.zylw");
    const std::string Plain = ExplainChart(SummarizeChart(Model()), kWindowRangeCount);
    EXPECT_EQ(SummaryText(), Plain + "\n\nVergleich mit „Januar.zylw“:\nkeine Änderung");
    EXPECT_TRUE(WholeChart() == Painted());

    QTest::mouseClick(Form->findChild<QCheckBox*>("ChkWirkindexVerwenden2"), Qt::LeftButton);
    // Shows that the click reached the model; otherwise the moves expected below could not arise.
    ASSERT_FALSE(Model().GetVerwenden(2));
    // Range 2 gives up 72 squares: 63 have nothing else to show and turn white, 9 fall to range 1.
    EXPECT_EQ(SummaryText(), ExplainChart(SummarizeChart(Model()), kWindowRangeCount) +
                                 "\n\nVergleich mit „Januar.zylw“:\n"
                                 "Lieferbereich 2 → Weiß: 63 Felder\n"
                                 "Lieferbereich 2 → Lieferbereich 1: 9 Felder");
    const QImage Shown = WholeChart();
    EXPECT_TRUE(Shown == Painted());
    // Range 2 alone covered sphere 1, cylinder 0; it is white now, and marked.
    const QString Tip = ToolTipAt(1, 0);
    EXPECT_TRUE(Tip.startsWith("vorher: Lieferbereich 2, jetzt: Weiß\n")) << Tip.toStdString();
    // The line about the change is put before the usual explanation and does not replace it.
    EXPECT_TRUE(Tip.endsWith(QString::fromStdString(ExplainSquare(Model(), 1, 0))));
    // A square that kept its range has the explanation alone.
    EXPECT_EQ(ToolTipAt(4, 0).toStdString(), ExplainSquare(Model(), 4, 0));

    Form->EndComparison();
    EXPECT_EQ(Form->GetComparison(), nullptr);
    EXPECT_EQ(SummaryText(), ExplainChart(SummarizeChart(Model()), kWindowRangeCount));
    const QImage Ended = WholeChart();
    EXPECT_TRUE(Ended == Painted());
    // The model is the same in both pictures, so a difference can only come from the marks.
    // Without this check a painter that never marked anything would pass.
    EXPECT_FALSE(Ended == Shown);
    EXPECT_FALSE(ToolTipAt(1, 0).startsWith("vorher:"));
}

// The reference reaches sphere 9: the chart shows its squares as long as the
// comparison runs, and the window's own extents once it ends.
TEST_F(CompareWindowTest, TheChartCoversTheReferenceWhileComparing) {
    // Taken before the comparison, because the reference widens the extents of the window's own
    // model.
    const int32_t OwnGroups = Model().GetSphGroupCount();
    TCylinderwirkung Reference = StartModel();
    Reference.SetSphBis(1, 9);
    Reference.CalcExtents();
    Form->CompareWith(Reference, "weit.zylw");
    EXPECT_EQ(Model().GetMaxSph(), Reference.GetMaxSph());
    EXPECT_EQ(Model().GetSphGroupCount(), Reference.GetSphGroupCount());
    EXPECT_TRUE(WholeChart() == Painted());
    // Only range 1 of the reference reaches sphere 8, and the window has nothing there. The
    // tooltip can be asked for at all because the chart was widened.
    EXPECT_TRUE(ToolTipAt(8, 0).startsWith("vorher: Lieferbereich 1, jetzt: Weiß\n"));

    Form->EndComparison();
    EXPECT_EQ(Model().GetSphGroupCount(), OwnGroups);
    EXPECT_TRUE(WholeChart() == Painted());
}

// The window's start texts with range 2 switched off.
TDefinition StartWithoutRangeTwo() {
    TDefinition D = StartDefinition();
    // The definition counts its ranges from 0, the model from 1: Ranges[1] is what GetVerwenden(2)
    // reports.
    D.Ranges[1].Verwenden = false;
    return D;
}

// What MakeOutputs writes to its standard output.
std::string OutputOf(const TOutputRequest& Request) {
    std::FILE* Out = std::tmpfile();
    // EXPECT and not ASSERT, since an ASSERT can only stand in a function that returns void.
    EXPECT_EQ(MakeOutputs(Request, Out, stderr), kOutputsMade);
    // The same stream is written and then read; C requires a repositioning between the two, and
    // reading has to begin at the start.
    std::rewind(Out);
    std::string Text;
    // C stays an int until it is compared: as a char, the byte 0xFF could be taken for EOF.
    for (int C = std::fgetc(Out); C != EOF; C = std::fgetc(Out))
        Text += char(C);
    std::fclose(Out);
    return Text;
}

TEST_F(CompareWindowTest, AFileChosenIsTheReferenceUntilTheComparisonEnds) {
    const QTemporaryDir Folder;
    const QString File = Folder.filePath(QStringLiteral("Februar.zylw"));
    ASSERT_EQ(SaveDefinition(File, StartWithoutRangeTwo()), std::nullopt);
    TReferenceChoice& Choice = Form->ReferenceChoice();
    QAction* End = Choice.Actions().back();
    EXPECT_FALSE(End->isEnabled());

    Choice.CompareWithFile(File);
    ASSERT_NE(Form->GetComparison(), nullptr);
    EXPECT_TRUE(End->isEnabled());
    const std::string Summary = SummaryText();
    // The mirror image of the moves after switching range 2 off: here the file lacks it and the
    // window has it, so the same 63 and 9 squares move towards range 2.
    EXPECT_TRUE(Summary.ends_with("\n\nVergleich mit „Februar.zylw“:\n"
                                  "Weiß → Lieferbereich 2: 63 Felder\n"
                                  "Lieferbereich 1 → Lieferbereich 2: 9 Felder"))
        << Summary;
    EXPECT_TRUE(WholeChart() == Painted());

    End->trigger();
    EXPECT_EQ(Form->GetComparison(), nullptr);
    EXPECT_FALSE(End->isEnabled());
    EXPECT_EQ(SummaryText(), ExplainChart(SummarizeChart(Model()), kWindowRangeCount));
}

// The open definition as saved last is a reference while it has a file.
TEST_F(CompareWindowTest, TheSavedStateIsAReferenceWhileThereIsOne) {
    TReferenceChoice& Choice = Form->ReferenceChoice();
    QAction* Saved = Choice.Actions()[1];
    EXPECT_FALSE(Saved->isEnabled());
    bool HasFile = true;
    // The choice gets a function, not a definition, so it can ask again later. HasFile is captured
    // by reference, and the test can take the file away below.
    Choice.SetSaved([&HasFile]() -> TReferenceChoice::TSaved {
        if (!HasFile)
            return std::nullopt;
        return std::pair{StartWithoutRangeTwo(), QStringLiteral("Stand.zylw")};
    });
    // SetSaved alone enables the action; UpdateSaved is needed only when the function's answer
    // changes afterwards.
    ASSERT_TRUE(Saved->isEnabled());
    Saved->trigger();
    EXPECT_TRUE(SummaryText().ends_with("\n\nVergleich mit „Stand.zylw“:\n"
                                        "Weiß → Lieferbereich 2: 63 Felder\n"
                                        "Lieferbereich 1 → Lieferbereich 2: 9 Felder"))
        << SummaryText();
    HasFile = false;
    Choice.UpdateSaved();
    EXPECT_FALSE(Saved->isEnabled());
}

// The copy and a saved PNG show the marks the window shows.
TEST_F(CompareWindowTest, TheChartsOutputsShowTheMarks) {
    Form->CompareWith(StartModel(), "alt.zylw");
    QTest::mouseClick(Form->findChild<QCheckBox*>("ChkWirkindexVerwenden2"), Qt::LeftButton);
    // With no changed square the pictures below would match without a single mark in them.
    ASSERT_GT(Form->GetComparison()->Changed(), 0);
    const QImage Marked = Painted();
    // Emptied first, so that the wait below cannot be satisfied by a picture copied earlier.
    QGuiApplication::clipboard()->clear();
    for (QAction* Action : Form->actions())
        if (Action->text() == QString::fromUtf8(kCopyChartText))
            Action->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return !ClipboardChart().isNull(); }));
    EXPECT_TRUE(ClipboardChart() == Marked);

    const QTemporaryDir Folder;
    const QString File = Folder.filePath(QStringLiteral("Vergleich.png"));
    Form->findChild<TChartExport*>()->Write(File, TPictureFormat::Png);
    ASSERT_TRUE(QTest::qWaitFor([&File] { return QFile::exists(File); }));
    EXPECT_TRUE(QImage(File).convertToFormat(QImage::Format_RGB32) == Marked);
}

// The command line's picture is the window's export pixel for pixel, and
// its summary the window's, as text and as CSV.
TEST_F(CompareWindowTest, TheCommandLinesOutputsAreTheWindows) {
    const QTemporaryDir Folder;
    const QString Now = Folder.filePath(QStringLiteral("jetzt.zylw"));
    const QString Before = Folder.filePath(QStringLiteral("alt.zylw"));
    // The window still shows its start values, so this file holds the same definition as the
    // window and the command line can be held against it.
    ASSERT_EQ(SaveDefinition(Now, StartDefinition()), std::nullopt);
    ASSERT_EQ(SaveDefinition(Before, StartWithoutRangeTwo()), std::nullopt);
    Form->ReferenceChoice().CompareWithFile(Before);
    ASSERT_NE(Form->GetComparison(), nullptr);
    const QString Exported = Folder.filePath(QStringLiteral("Fenster.png"));
    Form->findChild<TChartExport*>()->Write(Exported, TPictureFormat::Png);
    ASSERT_TRUE(QTest::qWaitFor([&Exported] { return QFile::exists(Exported); }));

    TOutputRequest Request;
    Request.Export = Folder.filePath(QStringLiteral("Befehl.png"));
    Request.Summary = true;
    Request.File = Now;
    Request.Compare = Before;
    // The call also writes the picture that is read next. The command line ends the summary with a
    // line break of its own.
    EXPECT_EQ(OutputOf(Request), SummaryText() + "\n");
    const QImage Written(*Request.Export);
    ASSERT_FALSE(Written.isNull());
    EXPECT_TRUE(Written == QImage(Exported));

    // Summary stays set: the second run prints the same summary as CSV and exports no picture.
    Request.Export.reset();
    Request.Csv = true;
    EXPECT_EQ(OutputOf(Request),
              SummaryCsv(SummarizeChart(Model()), &Form->GetComparison()->Moves()));
}

// A file that is no definition: the window says so and compares nothing.
TEST_F(CompareWindowTest, AFileRefusedSaysWhyAndComparesNothing) {
    const QTemporaryDir Folder;
    const QString File = Folder.filePath(QStringLiteral("kaputt.zylw"));
    {
        // The file's scope ends before the comparison reads it, so its destructor has closed it
        // and the bytes are written out.
        QFile Bad(File);
        ASSERT_TRUE(Bad.open(QIODevice::WriteOnly));
        Bad.write("{ nicht ganz");
    }
    Form->ReferenceChoice().CompareWithFile(File);
    EXPECT_EQ(Form->GetComparison(), nullptr);
    // The message is looked up after CompareWithFile has returned, so it must be open without
    // blocking the call.
    auto* Message = Form->findChild<QMessageBox*>();
    ASSERT_NE(Message, nullptr);
    EXPECT_TRUE(Message->text().startsWith("„" + QDir::toNativeSeparators(File) +
                                           "“ kann nicht zum Vergleich geöffnet werden."))
        << Message->text().toStdString();
    Message->close();
}

} // namespace
