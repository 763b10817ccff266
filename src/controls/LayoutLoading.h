// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>

class QWidget;

// Marks a window as "its layout is being read" for as long as it lives: every
// TNumEdit inside that window, whenever created, ignores its text changes meanwhile.
class TLayoutLoading {
public:
    explicit TLayoutLoading(QWidget* Window);
    ~TLayoutLoading();
    TLayoutLoading(const TLayoutLoading&) = delete;
    TLayoutLoading& operator=(const TLayoutLoading&) = delete;

    // True while Widget or one of its ancestors is marked.
    static bool IsLoading(const QWidget* Widget);

private:
    QPointer<QWidget> FWindow;
};
