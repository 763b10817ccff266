// SPDX-License-Identifier: MIT
// The window shown as the program shows it; the program, the window tests
// and the benchmark all show it this way.
#pragma once

class QWidget;
class TNumEditWheelRouter;

// The wheel routed to the focused field across the whole application, then
// the window shown and made the active one. The router must outlive the
// window.
void ShowProgramWindow(QWidget& Window, TNumEditWheelRouter& WheelRouter);
