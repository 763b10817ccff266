// SPDX-License-Identifier: MIT
#include "PdfTools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Runs the poppler-utils programs and turns their output into values a test can compare. The other
// functions all go through RunPdfTool, which reports a missing tool, a timeout after 30 seconds or
// a nonzero exit code as a test failure without ending the test, so callers still get a string,
// possibly an empty one.
QString RunPdfTool(const char* Tool, const QStringList& Arguments) {
    const QString Program = QStandardPaths::findExecutable(QString::fromLatin1(Tool));
    EXPECT_FALSE(Program.isEmpty()) << Tool << " (poppler-utils) is needed";
    if (Program.isEmpty())
        return {};
    QProcess Process;
    Process.start(Program, Arguments);
    EXPECT_TRUE(Process.waitForFinished(30000)) << Tool;
    EXPECT_EQ(Process.exitCode(), 0) << Tool << " " << Process.readAllStandardError().toStdString();
    return QString::fromUtf8(Process.readAllStandardOutput());
}

QString PdfInfoValue(const QString& File, const QString& Key) {
    const QRegularExpression Line(
        QStringLiteral("^%1: *(.*)$").arg(QRegularExpression::escape(Key)),
        QRegularExpression::MultilineOption);
    // Without a matching line the capture is empty, and so is the result.
    return Line.match(RunPdfTool("pdfinfo", {File})).captured(1).trimmed();
}

QString PdfText(const QString& File, int Page) {
    QStringList Arguments;
    // Page 0 passes no limits, so the tool goes through the whole document.
    if (Page > 0)
        Arguments << "-f" << QString::number(Page) << "-l" << QString::number(Page);
    return RunPdfTool("pdftotext", Arguments << File << "-");
}

std::vector<TPdfWord> PdfWords(const QString& File) {
    const QString Html = RunPdfTool("pdftotext", {"-bbox", File, "-"});
    static const QRegularExpression Item(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<TPdfWord> Words;
    int Page = 0;
    for (const QRegularExpressionMatch& M : Item.globalMatch(Html)) {
        // A page tag fills no group, so both captures are null; an empty word would still have its
        // coordinates. Counting the tag before its words makes the first page 1.
        if (M.captured(5).isNull() && M.captured(1).isNull()) {
            ++Page;
            continue;
        }
        const double X0 = M.captured(1).toDouble();
        const double Y0 = M.captured(2).toDouble();
        Words.push_back(
            {Page, M.captured(5).replace("&amp;", "&"),
             QRectF(X0, Y0, M.captured(3).toDouble() - X0, M.captured(4).toDouble() - Y0)});
    }
    return Words;
}
