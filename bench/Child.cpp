// SPDX-License-Identifier: MIT
// The programs the benchmark starts anew and measures from outside, one main
// for the three, each built with only what its window links, so that it
// loads what it would load on its own: FLOOR_STARTUP the same-form floor (the
// program's layout file in stock parts, with the program's faces) and
// PROGRAM_STARTUP the program, each ended after its chart's first paint;
// otherwise the real window driven to the largest chart and scrolled through
// it, for its peak memory.
#include <QApplication>
#include <QEvent>
#include <QObject>

#include <cstdlib>

#if defined(FLOOR_STARTUP)
#include "FloorWindow.h"
#include "ProgramFaces.h"
// The layout's own classes as the stock ones they extend, the chart a
// widget that only fills what is exposed.
using TNumEdit = QLineEdit;
using TSummaryView = QWidget;
using TPaintBox = TFloorChart;
#include "ui_FormFloor.h"
#elif defined(PROGRAM_STARTUP)
#include "Application.h"
#include "cylinderwirkung1.h"
#else
#include "GermanQtTexts.h"
#include "WindowDriver.h"

#include <exception>
#include <iostream>
#endif

namespace {

// Ends the event loop once the chart has painted for the first time, so that
// a process lives exactly from its start to its first frame.
class TQuitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) {
            Watched->removeEventFilter(this);
            // Queued, so that this paint and the frame it belongs to finish first.
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }
};

[[maybe_unused]] void QuitAfterFirstChartPaint(QWidget& Window) {
    auto* Chart = Window.findChild<QWidget*>("PaintBox1");
    if (Chart == nullptr)
        std::exit(2);
    Chart->installEventFilter(new TQuitAfterFirstPaint(Chart));
}

} // namespace

int main(int argc, char** argv) {
#if defined(FLOOR_STARTUP)
    QApplication Application(argc, argv);
    UseProgramFaces();
    QWidget Window;
    Ui::TForm1().setupUi(&Window);
    QuitAfterFirstChartPaint(Window);
    Window.show();
    return QApplication::exec();
#elif defined(PROGRAM_STARTUP)
    return RunProgram(argc, argv, QuitAfterFirstChartPaint);
#else
    QApplication Application(argc, argv);
    const auto GermanQtTexts = InstallGermanQtTexts();
    try {
        TWindowDriver Driver;
        Driver.DriveToLargestChart();
        Driver.ScrollThroughChart();
    } catch (const std::exception& E) {
        std::cerr << "cylinderwirkung_scrolled: " << E.what() << '\n';
        return 1;
    }
    return 0;
#endif
}
