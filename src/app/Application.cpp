// SPDX-License-Identifier: MIT
#include "Application.h"
#include "AfterFirstFrame.h"
#include "ApplicationInfo.h"
#include "GermanQtTexts.h"
#include "NumEditWheelRouter.h"
#include "ProgramWindow.h"
#include "cylinderwirkung1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QStringList>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Our own options rather than Qt's built-in ones, whose descriptions Qt's
// German translation leaves English.
struct TCommandLine {
    TCommandLine() {
        // A sentence, as the options' descriptions are.
        Parser.setApplicationDescription(QString::fromUtf8(ApplicationInfo::Description) +
                                         QLatin1Char('.'));
        Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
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

// The options the application object and its platforms take for themselves,
// with one or two dashes: those followed by a value, those that stand alone,
// and those that carry their value after '='.
constexpr std::array kQtOptionsWithValue{"platform",
                                         "platformpluginpath",
                                         "platformtheme",
                                         "plugin",
                                         "qwindowgeometry",
                                         "geometry",
                                         "qwindowtitle",
                                         "title",
                                         "qwindowicon",
                                         "icon",
                                         "session",
                                         "style",
                                         "stylesheet",
                                         "display",
                                         "name",
                                         "visual"};
constexpr std::array kQtFlags{"reverse", "testability", "widgetcount", "nograb", "dograb"};
constexpr std::array kQtOptionsWithEquals{"style=", "stylesheet=", "qmljsdebugger="};

// Arguments without Qt's own options, which the application object takes out
// only once it exists, and it needs a display for that.
QStringList WithoutQtOptions(const QStringList& Arguments) {
    QStringList Kept;
    for (qsizetype I = 0; I < Arguments.size(); ++I) {
        const QString& A = Arguments[I];
        if (I == 0 || !A.startsWith(QLatin1Char('-'))) {
            Kept << A;
            continue;
        }
        const QString Name = A.mid(A.startsWith(QStringLiteral("--")) ? 2 : 1);
        const auto Is = [&Name](const char* Option) { return Name == QLatin1String(Option); };
        const auto Begins = [&Name](const char* Option) {
            return Name.startsWith(QLatin1String(Option));
        };
        if (std::any_of(kQtOptionsWithValue.begin(), kQtOptionsWithValue.end(), Is))
            ++I; // and its value
        else if (std::none_of(kQtFlags.begin(), kQtFlags.end(), Is) &&
                 std::none_of(kQtOptionsWithEquals.begin(), kQtOptionsWithEquals.end(), Begins))
            Kept << A;
    }
    return Kept;
}

} // namespace

void DescribeApplication() {
    QCoreApplication::setApplicationName(ApplicationInfo::Name);
    QCoreApplication::setApplicationVersion(ApplicationInfo::Version);
    QCoreApplication::setOrganizationName(ApplicationInfo::Organization);
    QCoreApplication::setOrganizationDomain(ApplicationInfo::OrganizationDomain);
    QGuiApplication::setDesktopFileName(ApplicationInfo::DesktopFileName);
}

void AnswerCommandLine(int argc, char** argv) {
    TCommandLine CommandLine;
    QStringList Arguments;
    for (int I = 0; I < argc; ++I)
        Arguments << QString::fromLocal8Bit(argv[I]);
    Arguments = WithoutQtOptions(Arguments);
    const bool Parsed = CommandLine.Parser.parse(Arguments);
    const bool Version = CommandLine.Parser.isSet(CommandLine.Version);
    const bool Help = CommandLine.Parser.isSet(CommandLine.Help);
    if (Parsed && !Version && !Help)
        return;
    // Qt's German texts need an application object, which a terminal
    // without a display can have only without its windows.
    const QCoreApplication Application(argc, argv);
    const std::unique_ptr<QTranslator> GermanQtTexts = InstallGermanQtTexts();
    // Reports an unknown option and exits 1, or shows what was asked for.
    CommandLine.Parser.process(Arguments);
    if (Version)
        CommandLine.Parser.showVersion();
    CommandLine.Parser.showHelp();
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
    AnswerCommandLine(argc, argv);
    QApplication Application(argc, argv);
    const std::unique_ptr<QTranslator> GermanQtTexts = InstallGermanQtTexts();
    TNumEditWheelRouter WheelRouter;
    TForm1 Form1;
    // Decoding the icon's images is most of what the program's start-up
    // costs beyond its widgets; the window's frame shows none of them.
    new TAfterFirstFrame(Form1, [] { QApplication::setWindowIcon(ApplicationIcon()); });
    ShowProgramWindow(Form1, WheelRouter);
    if (Shown)
        Shown(Form1);
    return QApplication::exec();
}
