// SPDX-License-Identifier: MIT
#include "PdfPages.h"

// Lets a print job paint a PDF into memory in place of the printer. The constructor copies the
// printer's resolution and page layout once, while IsChosen asks the printer anew at each call.
TPdfPages::TPdfPages(const TPrinter& Printer) : FPrinter(Printer), FPdf(&FBuffer) {
    FBuffer.open(QIODevice::WriteOnly);
    FPdf.setResolution(Printer.Resolution());
    FPdf.setPageLayout(Printer.PageLayout());
}

void TPdfPages::SetDocument(const QString& Name, const QString& Creator) {
    FPdf.setTitle(Name);
    FPdf.setCreator(Creator);
}

QPagedPaintDevice& TPdfPages::Device() {
    return FPdf;
}

int TPdfPages::Resolution() const {
    return FPdf.resolution();
}

QRectF TPdfPages::PageRect() const {
    // The layout is converted at the PDF's own resolution: at 600 dots per inch, a margin of 72
    // points takes 600 pixels.
    return FPdf.pageLayout().paintRectPixels(FPdf.resolution());
}

bool TPdfPages::IsChosen(int Page) const {
    return FPrinter.IsChosen(Page);
}
