// SPDX-License-Identifier: MIT
#include "Printing.h"

#include <QPageRanges>
#include <QPrintDialog>

// Answers a print job from one QPrinter, the same one the print dialog sets up, so page,
// resolution and range follow the dialog's last choice.
TPrinter::TPrinter() : FPrinter(QPrinter::HighResolution) {}

void TPrinter::SetDocument(const QString& Name, const QString& Creator) {
    FPrinter.setDocName(Name);
    FPrinter.setCreator(Creator);
}

QPagedPaintDevice& TPrinter::Device() {
    return FPrinter;
}

int TPrinter::Resolution() const {
    return FPrinter.resolution();
}

QRectF TPrinter::PageRect() const {
    return FPrinter.pageRect(QPrinter::DevicePixel);
}

bool TPrinter::IsChosen(int Page) const {
    // A range counts only in PageRange mode and when it isn't empty; otherwise every page passes.
    // With pages 2 to 3 set in that mode, page 1 fails and page 3 passes.
    return FPrinter.printRange() != QPrinter::PageRange || FPrinter.pageRanges().isEmpty() ||
           FPrinter.pageRanges().contains(Page);
}

QPageLayout TPrinter::PageLayout() const {
    return FPrinter.pageLayout();
}

QString TPrinter::OutputFile() const {
    return FPrinter.outputFormat() == QPrinter::PdfFormat ? FPrinter.outputFileName() : QString();
}

QDialog* TPrinter::NewDialog(QWidget* Parent) {
    // The dialog keeps a pointer to FPrinter, so this object must outlive it.
    return new QPrintDialog(&FPrinter, Parent);
}
