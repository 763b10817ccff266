// SPDX-License-Identifier: MIT
// The program's start-up as the user sees it: the program's own start-up,
// ended right after the chart's first paint.
#include "Application.h"
#include "Offscreen.h"
#include "QuitAfterFirstPaint.h"
#include "cylinderwirkung1.h"

#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv) {
    UseOffscreenPlatformByDefault();
    TQuitAfterFirstPaint Quit;
    return RunProgram(argc, argv, [&Quit](TForm1& Form1) {
        auto* PaintBox = Form1.findChild<QWidget*>("PaintBox1");
        if (PaintBox == nullptr)
            std::exit(2);
        PaintBox->installEventFilter(&Quit);
    });
}
