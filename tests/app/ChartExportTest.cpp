// SPDX-License-Identifier: MIT
// The chart's context menu as a user drives it: copying to the clipboard,
// saving through the file dialog, and the message when a write fails.
#include "cylinderwirkung1.h"

#include "PictureFile.h"
#include "WindowFixture.h"
#include "cylinderwirkungTypes.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>

namespace {

QString RunTool(const QString& Program, const QStringList& Arguments) {
    QProcess Process;
    Process.start(Program, Arguments);
    EXPECT_TRUE(Process.waitForFinished(10000)) << Program.toStdString();
    EXPECT_EQ(Process.exitCode(), 0)
        << Program.toStdString() << " " << Process.readAllStandardError().toStdString();
    return QString::fromUtf8(Process.readAllStandardOutput());
}

class ChartExportTest : public TWindowFixture {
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

    // The chart's context menu, as a right click opens it.
    QMenu* OpenChartMenu() {
        const QPoint Pos(100, 100);
        QContextMenuEvent Event(QContextMenuEvent::Mouse, Pos, Box->mapToGlobal(Pos));
        QApplication::sendEvent(Box, &Event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // Opens the chart's context menu and clicks its entry Text.
    void Choose(const QString& Text) {
        QMenu* Menu = OpenChartMenu();
        ASSERT_NE(Menu, nullptr);
        const QList<QAction*> Actions = Menu->actions();
        const auto Entry = std::ranges::find(Actions, Text, &QAction::text);
        ASSERT_NE(Entry, Actions.end()) << Text.toStdString();
        QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(*Entry).center());
    }

    // The dialog or message box the window shows now.
    template <typename T> T* Shown() const {
        for (T* W : Form->findChildren<T*>())
            if (W->isVisible())
                return W;
        return nullptr;
    }

    // Saves through the file dialog as Name in Folder with the name filter
    // Filter, after checking what the dialog offers.
    void SaveAs(
        const QString& Name, TPictureFormat Format, const std::function<void()>& Accepted = [] {}) {
        Choose(QStringLiteral("Diagramm speichern …"));
        auto* Dialog = Shown<QFileDialog>();
        ASSERT_NE(Dialog, nullptr);
        EXPECT_TRUE(Dialog->isModal());
        EXPECT_EQ(Dialog->windowTitle(), "Diagramm speichern");
        EXPECT_EQ(Dialog->nameFilters(), QStringList({"PNG-Bild (*.png)", "PDF-Dokument (*.pdf)"}));
        // Chosen and typed over the offered name, as a user does.
        auto* Kind = Dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(Kind, nullptr);
        const QString Filter = NameFilter(Format);
        if (Kind->currentText() != Filter)
            QTest::keyClick(Kind, Qt::Key_Down);
        EXPECT_EQ(Dialog->selectedNameFilter(), Filter);
        auto* Edit = Dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(Edit, nullptr);
        EXPECT_EQ(Edit->text(), QStringLiteral("Zylinderwirkung.") + FormatInfo(Format).Suffix);
        Edit->setText(Name.startsWith('/') ? Name : Folder.filePath(Name));
        Accepted();
        static_cast<QDialog*>(Dialog)->accept(); // as the Save button does
    }

    QTemporaryDir Folder;
    QWidget* Box = nullptr;
};

TEST_F(ChartExportTest, OffersToCopyAndToSave) {
    QMenu* Menu = OpenChartMenu();
    ASSERT_NE(Menu, nullptr);
    QStringList Entries;
    for (QAction* Action : Menu->actions())
        Entries << Action->text();
    Menu->close();
    EXPECT_EQ(Entries, QStringList({"Diagramm kopieren", "Diagramm speichern …"}));
}

TEST_F(ChartExportTest, CopyPutsTheWholeChartOnTheClipboard) {
    TypeALargeChart();
    QGuiApplication::clipboard()->clear();
    Choose(QStringLiteral("Diagramm kopieren"));
    // Painted away from the window's thread, so it comes a little later.
    ASSERT_TRUE(QTest::qWaitFor([] { return !QGuiApplication::clipboard()->image().isNull(); }));
    const QImage Copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    const QImage Whole = WholeChart();
    ASSERT_EQ(Whole.size(), QSize(Model().GetChartWidth(), Model().GetChartHeight()));
    EXPECT_EQ(Copied, Whole);
}

TEST_F(ChartExportTest, TheCopyShowsTheOverlapMarksWhenTheWindowDoes) {
    TypeALargeChart();
    const QImage Plain = WholeChart();
    QTest::mouseClick(Form->findChild<QCheckBox*>("ChkUeberschneidungenZeigen"), Qt::LeftButton);
    const QImage Marked = WholeChart();
    ASSERT_NE(Marked, Plain);
    QGuiApplication::clipboard()->clear();
    Choose(QStringLiteral("Diagramm kopieren"));
    ASSERT_TRUE(QTest::qWaitFor([] { return !QGuiApplication::clipboard()->image().isNull(); }));
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), Marked);
}

TEST_F(ChartExportTest, SavesAPngThatIsTheWholeChart) {
    TypeALargeChart();
    SaveAs("chart.png", TPictureFormat::Png);
    // Written away from the window's thread; the name appears once it is complete.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QFile::exists(Folder.filePath("chart.png")); }));
    const QImage Saved(Folder.filePath("chart.png"));
    ASSERT_FALSE(Saved.isNull());
    EXPECT_EQ(Saved.convertToFormat(QImage::Format_RGB32), WholeChart());
}

TEST_F(ChartExportTest, SavesAOnePagePdfOfTheChartsSizeWithShapesAndText) {
    const QString PdfInfo = QStandardPaths::findExecutable("pdfinfo");
    ASSERT_FALSE(PdfInfo.isEmpty()) << "pdfinfo (poppler-utils) is needed";
    TypeALargeChart();
    SaveAs("chart", TPictureFormat::Pdf); // the ending comes from the filter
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

TEST_F(ChartExportTest, AFailedWriteSaysSoInGermanAndLosesNothing) {
    // Not a folder, so nothing can be written below it, not even by root.
    const QString NotAFolder = Folder.filePath("Diagramme");
    {
        QFile F(NotAFolder);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("kept");
    }
    TypeALargeChart();
    const QImage Before = WholeChart();
    SaveAs(NotAFolder + "/Zylinderwirkung.png", TPictureFormat::Png);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Shown<QMessageBox>() != nullptr; }));
    QMessageBox* Message = Shown<QMessageBox>();
    EXPECT_TRUE(Message->isModal());
    EXPECT_EQ(Message->windowTitle() + "|" + Message->text(),
              "Diagramm speichern|Das Diagramm konnte nicht als „" + NotAFolder +
                  "/Zylinderwirkung.png“ gespeichert werden.");
    Message->accept();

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
TEST_F(ChartExportTest, TheLargestChartIsSavedWhileTheWindowGoesOn) {
    Type("EdSphVonLb1", "-100");
    Type("EdCylBisLb1", "20");
    Type("EdSphBisLb2", "100");
    ASSERT_EQ(QSize(Model().GetChartWidth(), Model().GetChartHeight()), QSize(1272, 12538));
    for (const auto& [Name, Format] : {std::pair{"largest.png", TPictureFormat::Png},
                                       std::pair{"largest.pdf", TPictureFormat::Pdf}}) {
        const QString File = Folder.filePath(Name);
        QElapsedTimer Clock;
        qint64 Started = -1;
        qint64 Last = 0;
        qint64 LongestStop = 0;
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
        SaveAs(Name, Format, [&] { Started = Last = Clock.elapsed(); });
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
