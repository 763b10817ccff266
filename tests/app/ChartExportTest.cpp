// SPDX-License-Identifier: MIT
// The chart's context menu as a user drives it: copying to the clipboard,
// saving through the file dialog, the message when a write fails, requests
// that overlap, and closing the window while a save runs.
#include "cylinderwirkung1.h"

#include "ChartExport.h"
#include "ChartGeometry.h"
#include "ChartHeader.h"
#include "PdfTools.h"
#include "PictureFile.h"
#include "StopWatch.h"
#include "Texts.h"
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
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

namespace {

// A field of /proc/self/status, such as the peak resident memory in KiB.
long ProcessStatus(const std::string& Field) {
    std::ifstream Status("/proc/self/status");
    std::string Name;
    long Value = 0;
    while (Status >> Name) {
        if (Name == Field + ":" && Status >> Value)
            return Value;
        Status.ignore(1 << 10, '\n');
    }
    return -1;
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

    // The threads the window's exports run on.
    int RunningExports() const {
        const QList<QThread*> Jobs = Form->findChildren<QThread*>();
        return static_cast<int>(std::ranges::count_if(Jobs, &QThread::isRunning));
    }

    // Waits until every export has ended, the dropped ones too, also after
    // the events an ended job leaves (its result, the next job's start).
    void WaitForTheExports() const {
        QElapsedTimer Clock;
        Clock.start();
        do {
            ASSERT_TRUE(QTest::qWaitFor([this] { return RunningExports() == 0; },
                                        static_cast<int>(60000 - Clock.elapsed())));
            QTest::qWait(50);
        } while (RunningExports() > 0);
    }

    // The largest chart the fields allow.
    void TypeTheLargestChart() {
        Type("EdSphVonLb1", "-100");
        Type("EdCylBisLb1", "20");
        Type("EdSphBisLb2", "100");
        ASSERT_EQ(QSize(Model().GetChartWidth(), Model().GetChartHeight()),
                  QSize(ChartGeometry::kMaxChartWidth, ChartGeometry::kMaxChartHeight));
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
        Choose(QString::fromUtf8(kExportChartText));
        auto* Dialog = Shown<QFileDialog>();
        ASSERT_NE(Dialog, nullptr);
        EXPECT_TRUE(Dialog->isModal());
        EXPECT_EQ(Dialog->windowTitle(), QString::fromUtf8(kSaveChartTitle));
        EXPECT_EQ(Dialog->nameFilters(), NameFilters());
        // Chosen and typed over the offered name, as a user does.
        auto* Kind = Dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(Kind, nullptr);
        const QString Filter = NameFilter(Format);
        const int Wanted = Kind->findText(Filter);
        while (Kind->currentIndex() != Wanted)
            QTest::keyClick(Kind, Kind->currentIndex() < Wanted ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(Dialog->selectedNameFilter(), Filter);
        auto* Edit = Dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(Edit, nullptr);
        EXPECT_EQ(Edit->text(), QStringLiteral("Zylinderwirkung.") + FormatInfo(Format).Ending());
        Edit->setText(Name.startsWith('/') ? Name : Folder.filePath(Name));
        Accepted();
        static_cast<QDialog*>(Dialog)->accept(); // as the Save button does
    }

    QTemporaryDir Folder;
    QWidget* Box = nullptr;
};

TEST_F(ChartExportTest, OffersToCopySaveAndPrint) {
    QMenu* Menu = OpenChartMenu();
    ASSERT_NE(Menu, nullptr);
    QStringList Entries;
    for (QAction* Action : Menu->actions())
        Entries << Action->text();
    Menu->close();
    // The zoom's entries follow (ChartNavigationTest).
    EXPECT_EQ(Entries.mid(0, 3),
              QStringList({QString::fromUtf8(kCopyChartText), QString::fromUtf8(kExportChartText),
                           QString::fromUtf8(kPrintChartText)}));
}

TEST_F(ChartExportTest, CopyPutsTheWholeChartOnTheClipboard) {
    TypeALargeChart();
    QGuiApplication::clipboard()->clear();
    Choose(QString::fromUtf8(kCopyChartText));
    // Painted away from the window's thread, so it comes a little later.
    ASSERT_TRUE(QTest::qWaitFor([] { return !ClipboardChart().isNull(); }));
    const QImage Whole = WholeChart();
    ASSERT_EQ(Whole.size(), QSize(Model().GetChartWidth(), Model().GetChartHeight()));
    EXPECT_EQ(ClipboardChart(), Whole);
    // Only the bytes, ready made: nothing for the window to convert when
    // another program asks for them.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"image/png"});
}

TEST_F(ChartExportTest, TheCopyShowsTheOverlapMarksWhenTheWindowDoes) {
    TypeALargeChart();
    const QImage Plain = WholeChart();
    QTest::mouseClick(Form->findChild<QCheckBox*>("ChkUeberschneidungenZeigen"), Qt::LeftButton);
    const QImage Marked = WholeChart();
    ASSERT_NE(Marked, Plain);
    QGuiApplication::clipboard()->clear();
    Choose(QString::fromUtf8(kCopyChartText));
    ASSERT_TRUE(QTest::qWaitFor([] { return !ClipboardChart().isNull(); }));
    EXPECT_EQ(ClipboardChart(), Marked);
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

// The header above the chart, a point for each pixel: the page is as wide as
// the wider of the two.
TEST_F(ChartExportTest, SavesAOnePagePdfOfTheHeaderAndTheChartWithShapesAndText) {
    TypeALargeChart();
    SaveAs("chart", TPictureFormat::Pdf); // the ending comes from the filter
    const QString File = Folder.filePath("chart.pdf");
    ASSERT_TRUE(QTest::qWaitFor([File] { return QFile::exists(File); }));
#ifdef CYLINDERWIRKUNG_EMULATED
    GTEST_SKIP() << "an emulated program cannot start the host's PDF tools";
#endif

    const TChartHeader Header(Model(), nullptr, {}, TodayText());
    EXPECT_EQ(PdfInfoValue(File, "Pages"), "1");
    EXPECT_EQ(PdfInfoValue(File, "Page size"),
              QStringLiteral("%1 x %2 pts")
                  .arg(std::max(Model().GetChartWidth(), Header.GetWidth()))
                  .arg(Header.GetHeight() + Model().GetChartHeight()));
    EXPECT_EQ(PdfInfoValue(File, "Title"), "Diagramm der Lieferbereiche");
    EXPECT_EQ(PdfInfoValue(File, "Creator"), "Zylinderwirkung");
    // Vector squares and real text: no picture inside, and the labels read back.
    const QStringList Images =
        RunPdfTool("pdfimages", {"-list", File}).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(Images.size(), 2) << "only the list's heading: " << Images.join('\n').toStdString();
    const QString Text = PdfText(File);
    for (const char* Label : {"10.00", "-6.00", "-0.00", "-6.00"})
        EXPECT_TRUE(Text.contains(Label)) << Label;
    EXPECT_TRUE(Text.contains("Preisdefinition Zylinder: Minus-Cylinder"));
    EXPECT_TRUE(Text.contains(
        "Lieferbereich 1 (ein): Sph von +2.00 (Zyl-Wirk 100 %) bis +9.00 (Zyl-Wirk 100 %)"));
    EXPECT_TRUE(Text.contains("Testwert: Sph 0.00 / Zyl 0.00"));
    // The header stands above the chart.
    const std::vector<TPdfWord> Words = PdfWords(File);
    const auto Heading = std::ranges::find(Words, "Preisdefinition", &TPdfWord::Text);
    const auto Label = std::ranges::find(Words, "10.00", &TPdfWord::Text);
    ASSERT_TRUE(Heading != Words.end() && Label != Words.end());
    EXPECT_LT(Heading->Box.bottom(), Header.GetHeight());
    EXPECT_GT(Label->Box.top(), Header.GetHeight());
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
    EXPECT_EQ(Message->informativeText(),
              "Im Ordner „" + NotAFolder +
                  "“ ließ sich keine neue Datei anlegen. Ein Teil des Pfades ist eine Datei, "
                  "kein Ordner.");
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
    TypeTheLargestChart();
    for (const auto& [Name, Format] : {std::pair{"largest.png", TPictureFormat::Png},
                                       std::pair{"largest.pdf", TPictureFormat::Pdf}}) {
        const QString File = Folder.filePath(Name);
        TStopWatch Watch;
        SaveAs(Name, Format, [&] { Watch.Start(); });
        ASSERT_TRUE(QTest::qWaitFor([&File] { return QFile::exists(File); }, 30000));
        const qint64 Worked = Watch.Worked();
        std::cout << Name << ": written with " << Worked
                  << " ms of CPU time, the window stopped for at most " << Watch.LongestStop()
                  << " ms of it\n";
        // Written on the window's thread, the stop would last the whole job.
        EXPECT_LT(Watch.LongestStop() * 2, Worked) << Name;
    }
}

// The newer request wins although the older, larger chart takes longer.
TEST_F(ChartExportTest, OfTwoOverlappingCopiesTheNewerStays) {
    TypeTheLargestChart();
    Choose(QString::fromUtf8(kCopyChartText));
    Type("EdSphVonLb1", "-3");
    const QImage Newer = WholeChart();
    Choose(QString::fromUtf8(kCopyChartText));
    WaitForTheExports();
    EXPECT_EQ(ClipboardChart(), Newer);
}

TEST_F(ChartExportTest, OfTwoOverlappingSavesToOneNameTheNewerStays) {
    TypeTheLargestChart();
    SaveAs("chart.png", TPictureFormat::Png);
    Type("EdSphVonLb1", "-3");
    const QImage Newer = WholeChart();
    SaveAs("chart.png", TPictureFormat::Png);
    WaitForTheExports();
    EXPECT_EQ(QImage(Folder.filePath("chart.png")).convertToFormat(QImage::Format_RGB32), Newer);
    EXPECT_EQ(Shown<QMessageBox>(), nullptr);
}

// One file under two names: the link's, then its own. The older, larger
// chart must not land after the newer.
TEST_F(ChartExportTest, OfTwoOverlappingSavesUnderALinkAndItsFileTheNewerStays) {
    ASSERT_TRUE(QFile::link("chart.png", Folder.filePath("link.png")));
    TypeTheLargestChart();
    SaveAs("link.png", TPictureFormat::Png);
    Type("EdSphVonLb1", "-3");
    const QImage Newer = WholeChart();
    SaveAs("chart.png", TPictureFormat::Png);
    WaitForTheExports();
    EXPECT_EQ(QImage(Folder.filePath("chart.png")).convertToFormat(QImage::Format_RGB32), Newer);
    EXPECT_TRUE(QFileInfo(Folder.filePath("link.png")).isSymLink());
    EXPECT_EQ(Shown<QMessageBox>(), nullptr);
}

// Typed "victim.txt", with an ending of no picture format, is saved as
// "victim.txt.png": that is the file asked about.
TEST_F(ChartExportTest, AFileThatTheAddedEndingWouldReplaceIsAskedAbout) {
    const QString Victim = Folder.filePath("victim.txt.png");
    {
        QFile F(Victim);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("kept");
    }
    for (const QMessageBox::StandardButton Answer : {QMessageBox::No, QMessageBox::Yes}) {
        SaveAs("victim.txt", TPictureFormat::Png);
        QMessageBox* Question = Shown<QMessageBox>();
        ASSERT_NE(Question, nullptr);
        EXPECT_TRUE(Question->isModal());
        EXPECT_EQ(Question->windowTitle() + "|" + Question->text(),
                  "Diagramm speichern|Die Datei „" + Victim +
                      "“ gibt es schon. Soll sie ersetzt werden?");
        EXPECT_EQ(Question->standardButton(Question->defaultButton()), QMessageBox::No);
        Question->button(Answer)->click();
        WaitForTheExports();
        if (Answer == QMessageBox::No) {
            QFile F(Victim);
            ASSERT_TRUE(F.open(QIODevice::ReadOnly));
            EXPECT_EQ(F.readAll(), "kept");
        } else {
            EXPECT_EQ(QImage(Victim).convertToFormat(QImage::Format_RGB32), WholeChart());
        }
    }
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"victim.txt.png"});
}

// The next dialog opens where the last save went, with its kind; a save that
// failed changes neither.
TEST_F(ChartExportTest, TheDialogOffersTheFolderAndKindOfTheLastSave) {
    ASSERT_TRUE(QDir(Folder.path()).mkdir("Diagramme"));
    const QString Saved = Folder.filePath("Diagramme/chart.pdf");
    SaveAs(Saved, TPictureFormat::Pdf);
    ASSERT_TRUE(QTest::qWaitFor([&Saved] { return QFile::exists(Saved); }));
    WaitForTheExports();
    SaveAs("/proc/chart.png", TPictureFormat::Png);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Shown<QMessageBox>() != nullptr; }));
    Shown<QMessageBox>()->accept();

    Choose(QString::fromUtf8(kExportChartText));
    auto* Dialog = Shown<QFileDialog>();
    ASSERT_NE(Dialog, nullptr);
    EXPECT_EQ(Dialog->directory().absolutePath(), Folder.filePath("Diagramme"));
    EXPECT_EQ(Dialog->selectedNameFilter(), NameFilter(TPictureFormat::Pdf));
    EXPECT_EQ(Dialog->findChild<QLineEdit*>("fileNameEdit")->text(), "Zylinderwirkung.pdf");
    Dialog->reject();
}

// Closing while a save runs: the window stays with a note until the save is
// done, and then closes; a save that fails meanwhile is reported first, and
// the program ends with a status that says a save was lost.
TEST_F(ChartExportTest, ClosingWaitsForTheSavesAndReportsAFailure) {
    const QString NotAFolder = Folder.filePath("Diagramme");
    {
        QFile F(NotAFolder);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    }
    TypeTheLargestChart();
    for (const bool Fails : {false, true}) {
        const QString File = Fails ? NotAFolder + "/chart.png" : Folder.filePath("chart.png");
        SaveAs(File, TPictureFormat::Png);
        EXPECT_FALSE(Form->close()) << Fails;
        EXPECT_TRUE(Form->isVisible());
        auto* Note = Shown<QProgressDialog>();
        ASSERT_NE(Note, nullptr);
        EXPECT_EQ(Note->labelText(), "Das Diagramm wird noch gespeichert …");
        EXPECT_TRUE(Note->isModal());

        QString Reported;
        QTimer::singleShot(0, [&] {
            if (Fails && QTest::qWaitFor([this] { return Shown<QMessageBox>() != nullptr; })) {
                Reported = Shown<QMessageBox>()->text();
                EXPECT_TRUE(Form->isVisible());
                Shown<QMessageBox>()->accept();
            }
        });
        // A hang ends the test instead of the run.
        QTimer::singleShot(60000, [] { QCoreApplication::exit(-1); });
        const int Status = QApplication::exec();
        if (Fails) {
            EXPECT_EQ(Status, TChartExport::kExitSaveLost);
            EXPECT_EQ(Reported, "Das Diagramm konnte nicht als „" + File + "“ gespeichert werden.");
        } else {
            EXPECT_EQ(Status, 0);
            EXPECT_FALSE(Form->isVisible());
            EXPECT_EQ(QImage(File).convertToFormat(QImage::Format_RGB32), WholeChart());
            Form->show();
        }
    }
}

// A copy is of no use once the program ends: it does not hold the window.
TEST_F(ChartExportTest, ClosingDuringACopyClosesAtOnce) {
    TypeTheLargestChart();
    Choose(QString::fromUtf8(kCopyChartText));
    EXPECT_TRUE(Form->close());
    EXPECT_EQ(Shown<QProgressDialog>(), nullptr);
}

// Ten quick copies of the largest chart: only a few are painted at once, so
// memory stays within a few pictures, and the window goes on meanwhile.
// Prints the figures it measured.
TEST_F(ChartExportTest, TenCopiesOfTheLargestChartStayWithinAFewPictures) {
    TypeTheLargestChart();
    const long PictureKiB = long{Model().GetChartWidth()} * Model().GetChartHeight() * 4 / 1024;
    const long PeakBefore = ProcessStatus("VmHWM");
    int MostRunning = 0;
    QTimer Counter;
    QObject::connect(&Counter, &QTimer::timeout,
                     [&] { MostRunning = std::max(MostRunning, RunningExports()); });
    Counter.start(1);
    TStopWatch Watch;
    Watch.Start();
    for (int I = 0; I < 10; ++I)
        Choose(QString::fromUtf8(kCopyChartText));
    WaitForTheExports();
    const qint64 Worked = Watch.Worked();
    const long Grown = ProcessStatus("VmHWM") - PeakBefore;
    std::cout << "ten copies: done with " << Worked
              << " ms of CPU time, the window stopped for at most " << Watch.LongestStop()
              << " ms of it, peak memory grew by " << Grown / 1024 << " MiB (a picture is "
              << PictureKiB / 1024 << " MiB), at most " << MostRunning << " running at once\n";
    EXPECT_LE(MostRunning, TChartExport::kMaxRunningJobs);
    EXPECT_LT(Grown, 4 * PictureKiB);
    EXPECT_LT(Watch.LongestStop() * 2, Worked);
    EXPECT_EQ(ClipboardChart(), WholeChart());
}

} // namespace
