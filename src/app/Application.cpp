// SPDX-License-Identifier: MIT
#include "Application.h"
#include "AfterFirstFrame.h"
#include "ApplicationInfo.h"
#include "CommandLineOutputs.h"
#include "DocumentWindow.h"
#include "GermanQtTexts.h"
#include "NumEditWheelRouter.h"
#include "PictureFile.h"
#include "ProgramWindow.h"
#include "cylinderwirkung1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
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
        Parser.addOption(Export);
        Parser.addOption(Summary);
        Parser.addOption(Compare);
        Parser.addOption(Csv);
        Parser.addPositionalArgument(
            QStringLiteral("DATEI"),
            QStringLiteral("Die Definitionsdatei, die das Fenster öffnet, deren Diagramm --export "
                           "schreibt und deren Zusammenfassung --summary ausgibt."),
            QStringLiteral("[DATEI]"));
    }
    QCommandLineParser Parser;
    const QCommandLineOption Help{{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Zeigt diese Hilfe und endet.")};
    const QCommandLineOption Version{
        {QStringLiteral("v"), QStringLiteral("version")},
        QStringLiteral("Zeigt den Programmnamen und die Version und endet.")};
    const QCommandLineOption Export{
        QStringLiteral("export"),
        QStringLiteral("Schreibt das Diagramm von DATEI ohne Fenster als BILD (%1, wie das "
                       "Fenster es speichert) und endet.")
            .arg(EndingsText()),
        QStringLiteral("BILD")};
    const QCommandLineOption Summary{
        QStringLiteral("summary"),
        QStringLiteral("Gibt die Zusammenfassung von DATEI ohne Fenster aus und endet.")};
    const QCommandLineOption Compare{
        QStringLiteral("compare"),
        QStringLiteral("Vergleicht mit --export oder --summary DATEI mit der Definition REFERENZ."),
        QStringLiteral("REFERENZ")};
    const QCommandLineOption Csv{
        QStringLiteral("csv"),
        QStringLiteral("Gibt die Zusammenfassung mit --summary als CSV aus.")};

    // The outputs asked for, or none for the window; a German message and
    // the exit status of a refusal when the request is not one.
    std::optional<TOutputRequest> Outputs(std::FILE* Errors) const;
    // The file the window opens, empty for none; refused like a request
    // that is not one when there are several.
    QString WindowFile(std::FILE* Errors) const;
};

QString TCommandLine::WindowFile(std::FILE* Errors) const {
    const QStringList Files = Parser.positionalArguments();
    if (Files.size() > 1) {
        std::fprintf(Errors, "%s: Das Fenster öffnet eine Datei, nicht mehrere.\n",
                     qPrintable(QCoreApplication::applicationName()));
        std::exit(kOutputRefused);
    }
    return Files.value(0);
}

std::optional<TOutputRequest> TCommandLine::Outputs(std::FILE* Errors) const {
    const bool Exports = Parser.isSet(Export);
    const bool Summarizes = Parser.isSet(Summary);
    const auto Refuse = [Errors](const char* Text) {
        std::fprintf(Errors, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), Text);
        std::exit(kOutputRefused);
    };
    if (!Exports && !Summarizes) {
        if (Parser.isSet(Compare) || Parser.isSet(Csv))
            Refuse("--compare und --csv gelten nur mit --export oder --summary.");
        return std::nullopt;
    }
    if (Parser.isSet(Csv) && !Summarizes)
        Refuse("--csv gilt nur mit --summary.");
    if (Parser.positionalArguments().size() != 1)
        Refuse("Mit --export oder --summary genau eine Definitionsdatei angeben.");
    TOutputRequest Request;
    if (Exports)
        Request.Export = Parser.value(Export);
    Request.Summary = Summarizes;
    Request.Csv = Parser.isSet(Csv);
    Request.File = Parser.positionalArguments().constFirst();
    if (Parser.isSet(Compare))
        Request.Compare = Parser.value(Compare);
    return Request;
}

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

// The outputs need fonts for the chart's labels, which an application object
// of the offscreen platform has without any display, and none of the
// window's options: Qt's own are left out.
int MakeOutputsWithoutDisplay(char* Program, const TOutputRequest& Request) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int Count = 1;
    char* Arguments[] = {Program, nullptr};
    const QGuiApplication Application(Count, Arguments);
    return MakeOutputs(Request);
}

} // namespace

void DescribeApplication() {
    QCoreApplication::setApplicationName(ApplicationInfo::Name);
    QCoreApplication::setApplicationVersion(ApplicationInfo::Version);
    QCoreApplication::setOrganizationName(ApplicationInfo::Organization);
    QCoreApplication::setOrganizationDomain(ApplicationInfo::OrganizationDomain);
    QGuiApplication::setDesktopFileName(ApplicationInfo::DesktopFileName);
}

TProgramArguments AnswerCommandLine(int argc, char** argv) {
    TCommandLine CommandLine;
    QStringList Arguments;
    for (int I = 0; I < argc; ++I)
        Arguments << QString::fromLocal8Bit(argv[I]);
    Arguments = WithoutQtOptions(Arguments);
    const bool Parsed = CommandLine.Parser.parse(Arguments);
    const bool Version = CommandLine.Parser.isSet(CommandLine.Version);
    const bool Help = CommandLine.Parser.isSet(CommandLine.Help);
    if (Parsed && !Version && !Help) {
        if (const std::optional<TOutputRequest> Request = CommandLine.Outputs(stderr))
            std::exit(MakeOutputsWithoutDisplay(argv[0], *Request));
        return {CommandLine.WindowFile(stderr)};
    }
    // Qt's German texts need an application object, which a terminal
    // without a display can have only without its windows.
    const QCoreApplication Application(argc, argv);
    const std::unique_ptr<QTranslator> GermanQtTexts = InstallGermanQtTexts();
    // Parsed again for the German words of what is wrong.
    if (!CommandLine.Parser.parse(Arguments)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     CommandLine.Parser.errorText().toLocal8Bit().constData());
        std::exit(kOutputRefused);
    }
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
    const TProgramArguments Arguments = AnswerCommandLine(argc, argv);
    QApplication Application(argc, argv);
    const std::unique_ptr<QTranslator> GermanQtTexts = InstallGermanQtTexts();
    TNumEditWheelRouter WheelRouter;
    TDocumentWindow Window;
    // Decoding the icon's images is most of what the program's start-up
    // costs beyond its widgets; the window's frame shows none of them.
    new TAfterFirstFrame(Window, [] { QApplication::setWindowIcon(ApplicationIcon()); });
    ShowProgramWindow(Window, WheelRouter);
    // A file that is refused leaves the window with its start values and
    // says why over it.
    if (!Arguments.File.isEmpty())
        Window.OpenFile(Arguments.File);
    if (Shown)
        Shown(Window.Form());
    return QApplication::exec();
}
