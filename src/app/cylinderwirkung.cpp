// Program entry: the application object, the application-wide wheel routing,
// the main window, the event loop.
#include "NumEditWheelRouter.h"
#include "cylinderwirkung1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication Application(argc, argv);
    TNumEditWheelRouter WheelRouter;
    Application.installEventFilter(&WheelRouter);
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
