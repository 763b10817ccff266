// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QEvent;

// Installed once on the application: every wheel event goes to the focused
// TNumEdit, wherever the pointer stands; with no such field focused, wheel
// events pass unchanged.
class TNumEditWheelRouter : public QObject {
    Q_OBJECT

public:
    explicit TNumEditWheelRouter(QObject* Parent = nullptr);
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};
