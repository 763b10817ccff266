// SPDX-License-Identifier: MIT
#include "SharedToolTip.h"

#include <QAccessible>
#include <QEvent>
#include <QWidget>

#include <utility>

// Puts off making the text: Invalidate only marks it stale, and the event filter on each widget
// has Refresh make it when a tooltip event arrives. While accessibility is active, Invalidate
// refreshes at once.
TSharedToolTip::TSharedToolTip(QObject* Parent, const QList<QWidget*>& Widgets, TTextFn Text)
    : QObject(Parent), FWidgets(Widgets), FText(std::move(Text)),
      FAssisted(QAccessible::isActive()) {
    for (QWidget* W : FWidgets)
        W->installEventFilter(this);
    QAccessible::installActivationObserver(this);
}

TSharedToolTip::~TSharedToolTip() {
    QAccessible::removeActivationObserver(this);
}

void TSharedToolTip::Invalidate() {
    FStale = true;
    if (FAssisted)
        Refresh();
}

void TSharedToolTip::accessibilityActiveChanged(bool Active) {
    FAssisted = Active;
    // Catches up on edits made while no assistive tool was active.
    if (FAssisted && FStale)
        Refresh();
}

bool TSharedToolTip::eventFilter(QObject* Watched, QEvent* Event) {
    // Before the widget itself shows the tooltip.
    if (Event->type() == QEvent::ToolTip && FStale)
        Refresh();
    // The event is passed on, so the widget goes on to show the text just set.
    return QObject::eventFilter(Watched, Event);
}

void TSharedToolTip::Refresh() {
    FStale = false;
    QString Text = FText();
    // Each new tooltip is an event to its widget; often the text stays.
    if (Text == FShown)
        return;
    FShown = std::move(Text);
    for (QWidget* W : FWidgets)
        W->setToolTip(FShown);
}
