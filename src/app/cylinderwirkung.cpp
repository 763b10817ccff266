// Program entry: the application object, Qt's own texts in German, the
// application-wide wheel routing, the main window, the event loop.
#include "GermanQtTexts.h"
#include "NumEditWheelRouter.h"
#include "cylinderwirkung1.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
    QApplication Application(argc, argv);
    const std::unique_ptr<QTranslator> GermanQtTexts = InstallGermanQtTexts();
    TNumEditWheelRouter WheelRouter;
    Application.installEventFilter(&WheelRouter);
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
