// SPDX-License-Identifier: MIT
#pragma once

// PDF files read back with poppler-utils: their facts, their text, and where
// each word stands.

#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

#include <gtest/gtest.h>

// An emulated program cannot start the host's tools: a test that reads a PDF
// back skips there.
#ifdef CYLINDERWIRKUNG_EMULATED
#define SKIP_WITHOUT_PDF_TOOLS()                                                                   \
    GTEST_SKIP() << "an emulated program cannot start the host's PDF tools"
#else
#define SKIP_WITHOUT_PDF_TOOLS() static_cast<void>(0)
#endif

// The standard output of a tool of poppler-utils, which must be there and
// succeed; the test fails otherwise.
QString RunPdfTool(const char* Tool, const QStringList& Arguments);

// pdfinfo's value of Key ("Pages", "Page size", "Title", ...).
QString PdfInfoValue(const QString& File, const QString& Key);

// The text of one page, counted from 1, or of all of them (0).
QString PdfText(const QString& File, int Page = 0);

struct TPdfWord {
    int Page; // from 1
    QString Text;
    QRectF Box; // in points, from the page's top-left corner
};
std::vector<TPdfWord> PdfWords(const QString& File);
