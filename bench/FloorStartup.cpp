// SPDX-License-Identifier: MIT
// The same-form floor's start-up: the program's own layout built from stock
// parts (see FormFloor.cmake) in the program's faces, shown,
// and ended right after the chart area's first paint.
#include "FloorWindow.h"
#include "Offscreen.h"
#include "ProgramFaces.h"
#include "QuitAfterFirstPaint.h"
#include "ui_FormFloor.h"

#include <QApplication>

int main(int argc, char** argv) {
    UseOffscreenPlatformByDefault();
    QApplication Application(argc, argv);
    UseProgramFaces();
    QWidget Window;
    Ui::TFormFloor Ui;
    Ui.setupUi(&Window);
    TQuitAfterFirstPaint Quit;
    Ui.PaintBox1->installEventFilter(&Quit);
    Window.show();
    return QApplication::exec();
}
