// SPDX-License-Identifier: MIT
#pragma once

// Qt's print support as the chart's print uses it. The window loads it from a
// module of its own when it first prints: linked in, every start would load
// and bind a library that most sessions never use.

#include <QRectF>
#include <QString>

#include <memory>

class QDialog;
class QPagedPaintDevice;
class QWidget;

// A printer that Qt's print dialog sets up and a print job paints on.
class TPrinter {
public:
    virtual ~TPrinter() = default;

    // What the print is called, and by whom.
    virtual void SetDocument(const QString& Name, const QString& Creator) = 0;
    virtual QPagedPaintDevice& Device() = 0;
    // Dots per inch.
    virtual int Resolution() const = 0;
    // The part of the page that is printed on, in the device's pixels.
    virtual QRectF PageRect() const = 0;
    // Whether Page, counted from 1, is among those the dialog chose.
    virtual bool IsChosen(int Page) const = 0;
    // Qt's print dialog for this printer, owned by Parent.
    virtual QDialog* NewDialog(QWidget* Parent) = 0;
};

// What the module gives: a printer at the printer's own resolution.
extern "C" {
using TNewPrinter = TPrinter* (*)();
inline constexpr char kNewPrinterName[] = "CylinderwirkungNewPrinter";
}

// The module's file: beside the build tree's module for a program that runs
// in the build tree (BuildTree), otherwise where it is installed relative to
// the program's folder.
QString PrintModulePath(const QString& ProgramFolder, const QString& BuildTree,
                        const QString& BuiltModule, const QString& InstalledFromProgram);

// A new printer from the module, loaded on the first call; null when the
// module cannot be loaded.
std::shared_ptr<TPrinter> NewPrinter();
