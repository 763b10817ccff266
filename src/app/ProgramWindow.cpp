// SPDX-License-Identifier: MIT
#include "ProgramWindow.h"

#include "NumEditWheelRouter.h"

#include <QApplication>
#include <QWidget>

// Filters events on the application object, so the router sees them before the widgets they are
// meant for.
void ShowProgramWindow(QWidget& Window, TNumEditWheelRouter& WheelRouter) {
    QApplication::instance()->installEventFilter(&WheelRouter);
    Window.show();
    QApplication::setActiveWindow(&Window);
}
