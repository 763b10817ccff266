// SPDX-License-Identifier: MIT
#pragma once

// What a user does to a window that the test library has no call for: a turn
// of the wheel, a pointer resting for a tooltip, an entry of a field's
// context menu, and the two ways of pasting that pass the key filter.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

// A turn of the wheel with the pointer at At over Over, delivered as the platform
// delivers it: to the window, which hands it to the widget under the pointer
// and, while none accepts it, on to that widget's parents.
inline void TurnWheelAt(QWidget& Over, QPoint At, QPoint Angle,
                        Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QWidget* const Window = Over.window();
    const QPointF Pos = Over.mapTo(Window, At);
    QWheelEvent Event(Pos, Window->mapToGlobal(Pos), QPoint(), Angle, Qt::NoButton, Modifiers,
                      Qt::NoScrollPhase, false);
    // Only what comes from the platform travels on to the parents.
    QSpontaneKeyEvent::setSpontaneous(&Event);
    QApplication::instance()->notify(Window->windowHandle(), &Event);
}

// The same with the pointer at Over's middle.
inline void TurnWheelOver(QWidget& Over, QPoint Angle,
                          Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    TurnWheelAt(Over, Over.rect().center(), Angle, Modifiers);
}

// The widget's tooltip as the pointer resting on it brings it up: after the
// event that asks the widget to show it, then hidden again.
inline QString RestingToolTip(QWidget& Widget) {
    const QPoint At = Widget.rect().center();
    QHelpEvent Event(QEvent::ToolTip, At, Widget.mapToGlobal(At));
    QApplication::sendEvent(&Widget, &Event);
    QToolTip::hideText();
    return Widget.toolTip();
}

// An entry of the edit's context menu, found by Qt's text for it in the
// language Qt speaks now; nothing when the menu has no such entry.
inline QAction* ContextMenuEntry(const QMenu& Menu, const char* QtText) {
    const QString Text = QCoreApplication::translate("QLineEdit", QtText);
    for (QAction* const A : Menu.actions())
        if (A->text().section('\t', 0, 0) == Text)
            return A;
    return nullptr;
}

// Opens the edit's context menu as a right click does.
inline QMenu* OpenContextMenu(QLineEdit& Edit) {
    const QPoint At = Edit.rect().center();
    QContextMenuEvent Event(QContextMenuEvent::Mouse, At, Edit.mapToGlobal(At));
    QApplication::sendEvent(&Edit, &Event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Opens the edit's context menu and clicks the entry Qt calls QtText.
inline void ChooseFromContextMenu(QLineEdit& Edit, const char* QtText) {
    QMenu* const Menu = OpenContextMenu(Edit);
    ASSERT_NE(Menu, nullptr);
    QAction* const Entry = ContextMenuEntry(*Menu, QtText);
    ASSERT_NE(Entry, nullptr) << QtText;
    ASSERT_TRUE(Entry->isEnabled()) << QtText;
    QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(Entry).center());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Pastes the clipboard through the edit's own context menu, clicking its entry.
inline void PasteByContextMenu(QLineEdit& Edit) {
    ChooseFromContextMenu(Edit, "&Paste");
}

inline void PasteByShiftInsert(QLineEdit& Edit) {
    QTest::keyClick(&Edit, Qt::Key_Insert, Qt::ShiftModifier);
}

struct TPasteRoute {
    const char* Name;
    void (*Paste)(QLineEdit&);
};
inline constexpr TPasteRoute kPasteRoutes[] = {{"context menu", PasteByContextMenu},
                                               {"Shift+Insert", PasteByShiftInsert}};
