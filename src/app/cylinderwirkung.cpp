// Program entry: the application object, the main window, the event loop.
#include "cylinderwirkung1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication Application(argc, argv);
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
