// SPDX-License-Identifier: MIT
#pragma once

// Makes a widget opaque to Qt while it keeps its look. Qt repaints
// everything behind a widget that does not cover its whole rectangle, on
// every repaint of the widget; a field with rounded corners thus makes its
// group box paint again on every keystroke. Instead, what the ancestors
// paint behind the widget is rendered once into a picture, and each of its
// paints starts by drawing that picture. The picture is made anew when the
// widget's place, size or pixel ratio changes, or the style or the
// application's palette does. What the ancestors paint there is taken to
// change with nothing else, and no sibling may overlap the widget.

#include <QObject>
#include <QPixmap>
#include <QRect>

class QWidget;

class TBackdrop : public QObject {
public:
    // Owned by Widget, and in effect as long as Widget lives.
    explicit TBackdrop(QWidget* Widget);

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Render();

    QWidget* FWidget;
    QPixmap FPicture;
    // Where the picture was taken: the widget's rectangle in its window.
    QRect FPlace;
};
