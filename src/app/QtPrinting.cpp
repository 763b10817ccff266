// SPDX-License-Identifier: MIT
#include "QtPrinting.h"

#include <QPageRanges>
#include <QPrintDialog>

// Answers the printer interface from one QPrinter, so what the dialog sets there shows in later
// calls.
TQtPrinter::TQtPrinter() : FPrinter(QPrinter::HighResolution) {}

void TQtPrinter::SetDocument(const QString& Name, const QString& Creator) {
    FPrinter.setDocName(Name);
    FPrinter.setCreator(Creator);
}

QPagedPaintDevice& TQtPrinter::Device() {
    return FPrinter;
}

int TQtPrinter::Resolution() const {
    return FPrinter.resolution();
}

QRectF TQtPrinter::PageRect() const {
    return FPrinter.pageRect(QPrinter::DevicePixel);
}

// Only PageRange mode with a non-empty list refuses pages: with 2-3 chosen, 4 gives false.
bool TQtPrinter::IsChosen(int Page) const {
    return FPrinter.printRange() != QPrinter::PageRange || FPrinter.pageRanges().isEmpty() ||
           FPrinter.pageRanges().contains(Page);
}

// The dialog works on FPrinter itself, so this object must outlive it.
QDialog* TQtPrinter::NewDialog(QWidget* Parent) {
    return new QPrintDialog(&FPrinter, Parent);
}
