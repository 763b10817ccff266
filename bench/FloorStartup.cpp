// SPDX-License-Identifier: MIT
// The floor's start-up: its window ends right after the chart's first paint
// and reports its memory.
#include "FloorWindow.h"
#include "HeapCounter.h"
#include "Memory.h"
#include "Offscreen.h"
#include "QuitAfterFirstPaint.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv) {
    UseOffscreenPlatformByDefault();
    QApplication Application(argc, argv);
    TFloorWindow Window;
    TQuitAfterFirstPaint Quit;
    Window.Chart().installEventFilter(&Quit);
    Window.show();
    const int Result = QApplication::exec();
    PrintMemory(std::cout, MemorySoFar(HeapPeakBytes()));
    return Result;
}
