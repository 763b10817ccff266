// SPDX-License-Identifier: MIT
#pragma once

// Qt's printer as the chart's print uses it.

#include <QPageLayout>
#include <QPrinter>
#include <QRectF>
#include <QString>

class QDialog;
class QPagedPaintDevice;
class QWidget;

// Pages a print job paints on.
class TPrintPages {
public:
    virtual ~TPrintPages() = default;

    // What the print is called, and by whom.
    virtual void SetDocument(const QString& Name, const QString& Creator) = 0;
    virtual QPagedPaintDevice& Device() = 0;
    // Dots per inch.
    virtual int Resolution() const = 0;
    // The part of the page that is printed on, in the device's pixels.
    virtual QRectF PageRect() const = 0;
    // Whether Page, counted from 1, is among those the dialog chose.
    virtual bool IsChosen(int Page) const = 0;
};

// A printer, at its own resolution, that Qt's print dialog sets up and a
// print job paints on.
class TPrinter final : public TPrintPages {
public:
    TPrinter();

    // Qt's printer, for what the dialog would set up.
    QPrinter& Printer() { return FPrinter; }

    void SetDocument(const QString& Name, const QString& Creator) override;
    QPagedPaintDevice& Device() override;
    int Resolution() const override;
    QRectF PageRect() const override;
    bool IsChosen(int Page) const override;
    // The paper and its margins.
    QPageLayout PageLayout() const;
    // The PDF file the dialog chose to print into; empty for a printer.
    QString OutputFile() const;
    // Qt's print dialog for this printer, owned by Parent.
    QDialog* NewDialog(QWidget* Parent);

private:
    QPrinter FPrinter;
};
