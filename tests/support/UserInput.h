// SPDX-License-Identifier: MIT
#pragma once

// What a user does to a window that the test library has no call for: a turn
// of the wheel and the two ways of pasting that pass the key filter.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

// A turn of the wheel with the pointer over Over, delivered as the platform
// delivers it: to the window, which hands it to the widget under the pointer
// and, while none accepts it, on to that widget's parents.
inline void TurnWheelOver(QWidget& Over, QPoint Angle,
                          Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QWidget* const Window = Over.window();
    const QPointF Pos = Over.mapTo(Window, Over.rect().center());
    QWheelEvent Event(Pos, Window->mapToGlobal(Pos), QPoint(), Angle, Qt::NoButton, Modifiers,
                      Qt::NoScrollPhase, false);
    // Only what comes from the platform travels on to the parents.
    QSpontaneKeyEvent::setSpontaneous(&Event);
    QApplication::instance()->notify(Window->windowHandle(), &Event);
}

// Pastes the clipboard through the edit's own context menu, clicking its entry.
inline void PasteByContextMenu(QLineEdit& Edit) {
    const QPoint At = Edit.rect().center();
    QContextMenuEvent Event(QContextMenuEvent::Mouse, At, Edit.mapToGlobal(At));
    QApplication::sendEvent(&Edit, &Event);
    auto* const Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(Menu, nullptr);
    // Found by its shortcut, which reads the same in every language.
    const QString Shortcut =
        '\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    QAction* Paste = nullptr;
    for (QAction* const A : Menu->actions())
        if (A->text().endsWith(Shortcut))
            Paste = A;
    ASSERT_NE(Paste, nullptr);
    ASSERT_TRUE(Paste->isEnabled());
    QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(Paste).center());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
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
