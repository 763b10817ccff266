// SPDX-License-Identifier: MIT
#pragma once

// A PDF in memory with a printer's pages: its paper, margins, resolution and
// chosen pages. A print into a file is painted here and then written whole,
// where Qt's printer would write the file in place as it goes.

#include "Printing.h"

#include <QBuffer>
#include <QByteArray>
#include <QPdfWriter>

class TPdfPages final : public TPrintPages {
public:
    // Printer must outlive this.
    explicit TPdfPages(const TPrinter& Printer);

    void SetDocument(const QString& Name, const QString& Creator) override;
    QPagedPaintDevice& Device() override;
    int Resolution() const override;
    QRectF PageRect() const override;
    bool IsChosen(int Page) const override;

    // The file's bytes, once the painter has ended.
    const QByteArray& Bytes() const { return FBuffer.data(); }

private:
    const TPrinter& FPrinter;
    QBuffer FBuffer;
    QPdfWriter FPdf;
};
