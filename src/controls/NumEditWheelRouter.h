// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QEvent;
class QWidget;

// Installed once on the application: every wheel event goes to the focused
// TNumEdit, wherever the pointer stands; with no such field focused, wheel
// events pass unchanged. So do turns with Ctrl over a widget that zooms with
// them, or over its children.
class TNumEditWheelRouter : public QObject {
    Q_OBJECT

public:
    explicit TNumEditWheelRouter(QObject* Parent = nullptr);
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// Marks Widget as zoomed by Ctrl and the wheel: the router leaves those turns
// over it to it.
void KeepZoomWheel(QWidget& Widget);
