// SPDX-License-Identifier: MIT
#pragma once

// Qt's printer as the chart's print uses it.

#include <QPrinter>
#include <QRectF>
#include <QString>

class QDialog;
class QPagedPaintDevice;
class QWidget;

// A printer, at its own resolution, that Qt's print dialog sets up and a
// print job paints on.
class TPrinter {
public:
    TPrinter();

    // Qt's printer, for what the dialog would set up.
    QPrinter& Printer() { return FPrinter; }

    // What the print is called, and by whom.
    void SetDocument(const QString& Name, const QString& Creator);
    QPagedPaintDevice& Device();
    // Dots per inch.
    int Resolution() const;
    // The part of the page that is printed on, in the device's pixels.
    QRectF PageRect() const;
    // Whether Page, counted from 1, is among those the dialog chose.
    bool IsChosen(int Page) const;
    // Qt's print dialog for this printer, owned by Parent.
    QDialog* NewDialog(QWidget* Parent);

private:
    QPrinter FPrinter;
};
