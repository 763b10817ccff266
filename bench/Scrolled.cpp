// SPDX-License-Identifier: MIT
// The real window driven to the largest chart and scrolled through it from
// top to bottom; reports its memory after that.
#include "GermanQtTexts.h"
#include "HeapCounter.h"
#include "Memory.h"
#include "Offscreen.h"
#include "WindowDriver.h"

#include <QApplication>

#include <exception>
#include <iostream>
#include <memory>

int main(int argc, char** argv) {
    UseOffscreenPlatformByDefault();
    QApplication Application(argc, argv);
    const std::unique_ptr<QTranslator> GermanQtTexts = InstallGermanQtTexts();
    try {
        TWindowDriver Driver;
        Driver.DriveToLargestChart();
        Driver.ScrollThroughChart();
    } catch (const std::exception& E) {
        std::cerr << "cylinderwirkung_scrolled: " << E.what() << '\n';
        return 1;
    }
    PrintMemory(std::cout, MemorySoFar(HeapPeakBytes()));
    return 0;
}
