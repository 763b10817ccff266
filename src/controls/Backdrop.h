// SPDX-License-Identifier: MIT
#pragma once

// Makes widgets opaque to Qt while they keep their look. Qt repaints
// everything behind a widget that does not cover its whole rectangle, on
// every repaint of the widget; a field with rounded corners thus makes its
// group box paint again on every keystroke. Instead, what a parent and its
// ancestors paint behind the widgets is rendered once into a picture, and
// each paint of one of the widgets starts by drawing its part of that
// picture. The picture is made anew when the widgets' place in the window or
// the pixel ratio changes, or the style or the application's palette does.
// What the ancestors paint there is taken to change with nothing else, and
// the widgets must not overlap.

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QRect>

class QWidget;

class TBackdrop : public QObject {
public:
    // Owned by Parent; Widgets are children of Parent.
    TBackdrop(QWidget* Parent, const QList<QWidget*>& Widgets);

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The rectangle of the parent that holds all widgets, in its window.
    QRect PlaceInWindow() const;
    void Render();

    QWidget* FParent;
    QList<QWidget*> FWidgets;
    QPixmap FPicture;
    // Where the picture was taken.
    QRect FPlace;
};
