// SPDX-License-Identifier: MIT
#include "Application.h"
#include "ApplicationInfo.h"
#include "GermanQtTexts.h"
#include "NumEditWheelRouter.h"
#include "cylinderwirkung1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Our own options rather than Qt's built-in ones, whose descriptions Qt's
// German translation leaves English.
struct TCommandLine {
    TCommandLine() {
        Parser.setApplicationDescription(QString::fromUtf8(ApplicationInfo::Description));
        Parser.addOption(Help);
        Parser.addOption(Version);
    }
    QCommandLineParser Parser;
    const QCommandLineOption Help{{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Zeigt diese Hilfe und endet.")};
    const QCommandLineOption Version{
        {QStringLiteral("v"), QStringLiteral("version")},
        QStringLiteral("Zeigt den Programmnamen und die Version und endet.")};
};

// Runs its work once, after the first frame of the window it watches: the
// first paint queues a call that queues the work, so that the work also
// waits for whatever that frame queued itself.
class TAfterFirstFrame : public QObject {
public:
    TAfterFirstFrame(QWidget& Window, std::function<void()> Work)
        : QObject(&Window), FWork(std::move(Work)) {
        Window.installEventFilter(this);
    }

    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) {
            Watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            FWork();
                            deleteLater();
                        },
                        Qt::QueuedConnection);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    std::function<void()> FWork;
};

} // namespace

void DescribeApplication() {
    QCoreApplication::setApplicationName(ApplicationInfo::Name);
    QCoreApplication::setApplicationVersion(ApplicationInfo::Version);
    QCoreApplication::setOrganizationName(ApplicationInfo::Organization);
    QCoreApplication::setOrganizationDomain(ApplicationInfo::OrganizationDomain);
    QGuiApplication::setDesktopFileName(ApplicationInfo::DesktopFileName);
}

void AnswerHelpAndVersion(int argc, char** argv) {
    TCommandLine CommandLine;
    QStringList Arguments;
    for (int I = 0; I < argc; ++I)
        Arguments << QString::fromLocal8Bit(argv[I]);
    // Unknown options are left for RejectUnknownOptions: they may be Qt's.
    CommandLine.Parser.parse(Arguments);
    const bool Version = CommandLine.Parser.isSet(CommandLine.Version);
    if (!Version && !CommandLine.Parser.isSet(CommandLine.Help))
        return;
    const QCoreApplication Application(argc, argv);
    const std::unique_ptr<QTranslator> GermanQtTexts = InstallGermanQtTexts();
    if (Version)
        CommandLine.Parser.showVersion();
    CommandLine.Parser.showHelp();
}

void RejectUnknownOptions(const QApplication& Application) {
    TCommandLine CommandLine;
    CommandLine.Parser.process(Application);
}

QIcon ApplicationIcon() {
    const QDir Folder(":/icons");
    std::vector<std::pair<int, QString>> Sizes;
    // Each rendered size is named by its side, "cylinderwirkung-48.png": read
    // from the name, no image is opened before one is shown.
    for (const QString& Name : Folder.entryList({QStringLiteral("*-*.png")}, QDir::Files)) {
        const QString Side = Name.section(QLatin1Char('-'), -1).section(QLatin1Char('.'), 0, 0);
        Sizes.emplace_back(Side.toInt(), Folder.filePath(Name));
    }
    // Smallest first: X11 takes the sizes in this order until its request
    // is full, and the large ones would crowd out what a title bar shows.
    std::sort(Sizes.begin(), Sizes.end());
    QIcon Icon;
    for (const auto& [Size, Path] : Sizes)
        Icon.addFile(Path, QSize(Size, Size));
    return Icon;
}

int RunProgram(int argc, char** argv, const std::function<void(TForm1&)>& Shown) {
    DescribeApplication();
    AnswerHelpAndVersion(argc, argv);
    QApplication Application(argc, argv);
    const std::unique_ptr<QTranslator> GermanQtTexts = InstallGermanQtTexts();
    RejectUnknownOptions(Application);
    TNumEditWheelRouter WheelRouter;
    Application.installEventFilter(&WheelRouter);
    TForm1 Form1;
    // Decoding the icon's images is most of what the program's start-up
    // costs beyond its widgets; the window's frame shows none of them.
    new TAfterFirstFrame(Form1, [] { QApplication::setWindowIcon(ApplicationIcon()); });
    Form1.show();
    if (Shown)
        Shown(Form1);
    return QApplication::exec();
}
