// SPDX-License-Identifier: MIT
// The chart's context menu, driven as a user does: the menu, the file dialog
// and the error message each answered when it comes up.
#include "cylinderwirkung1.h"

#include "Edit2.h"
#include "cylinderwirkungTypes.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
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

#include <functional>
#include <memory>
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

    void Start() {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
        FTimer.start();
    }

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

class ChartMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        Form = std::make_unique<TForm1>();
        Form->show();
        QApplication::setActiveWindow(Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        Box = Form->findChild<QWidget*>("PaintBox1");
        ASSERT_NE(Box, nullptr);
    }

    const TCylinderwirkung& Model() const { return *Form->GetCylinderwirkung(); }

    void Type(const char* Name, const char* Text) {
        auto* F = Form->findChild<TNumEdit*>(Name);
        ASSERT_NE(F, nullptr) << Name;
        F->setFocus(Qt::TabFocusReason);
        F->selectAll();
        QTest::keyClicks(F, Text);
    }

    // A chart far larger than the scroll box shows, in minus notation.
    void TypeALargeChart() {
        Type("EdSphBisLb1", "9");
        Type("EdCylBisLb2", "5");
        QTest::mouseClick(Form->findChild<QRadioButton*>("RbMinusCylinder"), Qt::LeftButton);
        ASSERT_FALSE(Model().GetPlusCylinder());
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
    void SaveAs(const QString& Name, const QString& Filter) {
        Choose(QStringLiteral("Diagramm speichern …"));
        Answers.Then(When<QFileDialog>([this, Name, Filter](QFileDialog* Dialog) {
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
    std::unique_ptr<TForm1> Form;
    QWidget* Box = nullptr;
    TAnswers Answers;
};

TEST_F(ChartMenuTest, OffersToCopyAndToSave) {
    QStringList Entries;
    Answers.Then(When<QMenu>([&Entries](QMenu* Menu) {
        for (QAction* Action : Menu->actions())
            Entries << Action->text();
        Menu->close();
    }));
    RightClickTheChart();
    EXPECT_EQ(Entries, QStringList({"Diagramm kopieren", "Diagramm speichern …"}));
}

TEST_F(ChartMenuTest, CopyPutsTheWholeChartOnTheClipboard) {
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

TEST_F(ChartMenuTest, SavesAPngThatIsTheWholeChart) {
    TypeALargeChart();
    SaveAs("chart.png", "PNG-Bild (*.png)");
    RightClickTheChart();
    // Written away from the window's thread; the name appears once it is complete.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QFile::exists(Folder.filePath("chart.png")); }));
    const QImage Saved(Folder.filePath("chart.png"));
    ASSERT_FALSE(Saved.isNull());
    EXPECT_EQ(Saved.convertToFormat(QImage::Format_RGB32), WholeChart());
}

TEST_F(ChartMenuTest, SavesAOnePagePdfOfTheChartsSizeWithShapesAndText) {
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

TEST_F(ChartMenuTest, AFailedWriteSaysSoInGermanAndLosesNothing) {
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

} // namespace
