// SPDX-License-Identifier: MIT
#include "ProgramWindow.h"

#include "NumEditWheelRouter.h"
#include "cylinderwirkung1.h"

#include <QApplication>

// Filters events application-wide, ahead of the widgets they are sent to, before the form is shown
// and activated.
void ShowProgramWindow(TForm1& Form, TNumEditWheelRouter& WheelRouter) {
    QApplication::instance()->installEventFilter(&WheelRouter);
    Form.show();
    QApplication::setActiveWindow(&Form);
}
