// SPDX-License-Identifier: MIT
#include "CommandLineOutputs.h"

#include "ChartComparison.h"
#include "ChartPicture.h"
#include "ChartSummary.h"
#include "ComparisonText.h"
#include "DefinitionFile.h"
#include "DefinitionModel.h"
#include "PictureFile.h"
#include "cylinderwirkungTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <string>
#include <variant>
#include <vector>

namespace {

// Turns one request into a picture file, a summary on Out, or both, without a window. The ending
// of the export's name is checked first, then the definition and the reference are read, and only
// then is output made, so a refused request leaves neither picture nor summary. The picture comes
// before the summary, and if it fails the summary is not made. Each failure puts a message on
// Errors and ends the run with its status, one for refused input and one for failed writing.
void Say(std::FILE* Errors, const QString& Text) {
    std::fprintf(Errors, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 Text.toLocal8Bit().constData());
}

QString Shown(const QString& FileName) {
    return QDir::toNativeSeparators(FileName);
}

// The definition in FileName as the window would show it; none, and a
// message, when it is refused.
std::optional<TCylinderwirkung> ReadModel(const QString& FileName, std::FILE* Errors) {
    const TDefinitionRead Read = OpenDefinition(FileName);
    // The result holds either the reason for a refusal or the definition, so once the reason is
    // ruled out the std::get below cannot throw.
    if (const QString* Reason = std::get_if<QString>(&Read)) {
        Say(Errors,
            QStringLiteral("„%1“ kann nicht gelesen werden. %2").arg(Shown(FileName), *Reason));
        return std::nullopt;
    }
    TCylinderwirkung Model;
    TakeDefinition(Model, std::get<TDefinition>(Read));
    return Model;
}

} // namespace

int MakeOutputs(const TOutputRequest& Request, std::FILE* Out, std::FILE* Errors) {
    // Stays empty without an export; past the check below, a set Format also means that
    // Request.Export is set.
    std::optional<TPictureFormat> Format;
    if (Request.Export) {
        Format = FormatOfFileName(*Request.Export);
        if (!Format) {
            Say(Errors, QStringLiteral("„%1“ hat keine Endung, die das Programm schreibt (%2).")
                            .arg(Shown(*Request.Export), EndingsText()));
            return kOutputRefused;
        }
    }
    std::optional<TCylinderwirkung> Model = ReadModel(Request.File, Errors);
    if (!Model)
        return kOutputRefused;
    // As the window does once the reference is chosen.
    std::optional<TChartComparison> Comparison;
    if (Request.Compare) {
        const std::optional<TCylinderwirkung> Reference = ReadModel(*Request.Compare, Errors);
        if (!Reference)
            return kOutputRefused;
        Comparison.emplace(*Reference);
        Comparison->CoverReference(*Model);
    }
    // Compare is handed the summarizer after it has summarized the model, so these two calls keep
    // this order.
    TChartSummarizer Summarizer;
    const TChartSummary& Summary = Summarizer.Summarize(*Model);
    if (Comparison)
        Comparison->Compare(*Model, Summarizer);
    // Null stands for no reference, for the picture here and for the moves in the summary below.
    const TChartComparison* Compared = Comparison ? &*Comparison : nullptr;
    // As the window names it.
    const std::string ReferenceName =
        QFileInfo(Request.Compare.value_or(QString())).fileName().toStdString();
    if (Format) {
        const TChartPicture Picture = PictureFor(*Format, *Model, Compared, ReferenceName);
        const QString Target = QFileInfo(*Request.Export).absoluteFilePath();
        if (const std::optional<QString> Failure =
                WritePicture(Target, *Format, Picture.Width, Picture.Height, Picture.Paint)) {
            Say(Errors, QStringLiteral("Das Diagramm konnte nicht als „%1“ gespeichert werden. %2")
                            .arg(Shown(Target), *Failure));
            return kOutputWriteFailed;
        }
    }
    if (Request.Summary) {
        const std::vector<TMove>* Moves = Compared ? &Compared->Moves() : nullptr;
        const std::string Text =
            Request.Csv
                ? SummaryCsv(Summary, Moves)
                : SummaryText(
                      Summary, Moves,
                      QFileInfo(Request.Compare.value_or(QString())).fileName().toStdString()) +
                      "\n";
        // Out may be buffered, so a full disk may show only at the flush; without it the run could
        // report success for a summary that never arrived.
        std::fputs(Text.c_str(), Out);
        if (std::fflush(Out) != 0) {
            Say(Errors, QStringLiteral("Die Zusammenfassung konnte nicht ausgegeben werden."));
            return kOutputWriteFailed;
        }
    }
    return kOutputsMade;
}
