// SPDX-License-Identifier: MIT
// The real window driven to the largest chart and scrolled through it from
// top to bottom, for its peak memory.
#include "GermanQtTexts.h"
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
    return 0;
}
