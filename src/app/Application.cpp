// SPDX-License-Identifier: MIT
#include "Application.h"
#include "ApplicationInfo.h"
#include "GermanQtTexts.h"
#include "NumEditWheelRouter.h"
#include "cylinderwirkung1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QImageReader>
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
    for (const QString& Name : Folder.entryList(QDir::Files)) {
        const QString Path = Folder.filePath(Name);
        Sizes.emplace_back(QImageReader(Path).size().width(), Path);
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
    QApplication::setWindowIcon(ApplicationIcon());
    TNumEditWheelRouter WheelRouter;
    Application.installEventFilter(&WheelRouter);
    TForm1 Form1;
    Form1.show();
    if (Shown)
        Shown(Form1);
    return QApplication::exec();
}
