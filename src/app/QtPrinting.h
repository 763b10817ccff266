// SPDX-License-Identifier: MIT
#pragma once

// The printer over Qt's print support: what the print module holds, and
// what tests that print to files use directly.

#include "Printing.h"

#include <QPrinter>

class TQtPrinter final : public TPrinter {
public:
    TQtPrinter();

    // Qt's printer, for what the dialog would set up.
    QPrinter& Printer() { return FPrinter; }

    void SetDocument(const QString& Name, const QString& Creator) override;
    QPagedPaintDevice& Device() override;
    int Resolution() const override;
    QRectF PageRect() const override;
    bool IsChosen(int Page) const override;
    QDialog* NewDialog(QWidget* Parent) override;

private:
    QPrinter FPrinter;
};
