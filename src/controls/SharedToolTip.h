// SPDX-License-Identifier: MIT
#pragma once

// One tooltip for several widgets whose text costs more to make than a key
// may spend and changes with nearly every edit: made when one of them is
// about to show it, not on every edit. While an assistive tool is active it
// is made at once, as such a tool reads a widget's tooltip as its
// description whenever it likes.

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;

class TSharedToolTip : public QObject, public QAccessible::ActivationObserver {
public:
    using TTextFn = std::function<QString()>;

    // Owned by Parent; Text makes the tooltip of Widgets as it is now.
    TSharedToolTip(QObject* Parent, const QList<QWidget*>& Widgets, TTextFn Text);
    ~TSharedToolTip() override;
    TSharedToolTip(const TSharedToolTip&) = delete;
    TSharedToolTip& operator=(const TSharedToolTip&) = delete;

    // What the text is made from changed.
    void Invalidate();

    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void accessibilityActiveChanged(bool Active) override;

private:
    void Refresh();

    QList<QWidget*> FWidgets;
    TTextFn FText;
    bool FStale = true;
    bool FAssisted;
    QString FShown;
};
