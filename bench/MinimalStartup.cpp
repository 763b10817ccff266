// The baseline for start-up: a Qt Widgets program with one label, which ends
// right after its first paint.
#include "Offscreen.h"
#include "QuitAfterFirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    UseOffscreenPlatformByDefault();
    QApplication Application(argc, argv);
    QWidget Window;
    QVBoxLayout Layout(&Window);
    QLabel Label("Zylinderwirkung");
    Layout.addWidget(&Label);
    TQuitAfterFirstPaint Quit;
    Label.installEventFilter(&Quit);
    Window.show();
    return QApplication::exec();
}
