// SPDX-License-Identifier: MIT
// The program's start-up as the user sees it: the real window, which ends
// right after the chart's first paint and reports its memory.
#include "GermanQtTexts.h"
#include "HeapCounter.h"
#include "Memory.h"
#include "NumEditWheelRouter.h"
#include "Offscreen.h"
#include "QuitAfterFirstPaint.h"
#include "cylinderwirkung1.h"

#include <QApplication>

#include <iostream>
#include <memory>

int main(int argc, char** argv) {
    UseOffscreenPlatformByDefault();
    QApplication Application(argc, argv);
    const std::unique_ptr<QTranslator> GermanQtTexts = InstallGermanQtTexts();
    TNumEditWheelRouter WheelRouter;
    Application.installEventFilter(&WheelRouter);
    TForm1 Form1;
    TQuitAfterFirstPaint Quit;
    auto* PaintBox = Form1.findChild<QWidget*>("PaintBox1");
    if (PaintBox == nullptr)
        return 2;
    PaintBox->installEventFilter(&Quit);
    Form1.show();
    const int Result = QApplication::exec();
    PrintMemory(std::cout, MemorySoFar(HeapPeakBytes()));
    return Result;
}
