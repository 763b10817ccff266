// SPDX-License-Identifier: MIT
// Program entry: what the program tells the system about itself, the
// command line, the application object, Qt's own texts in German, the
// application-wide wheel routing, the main window, the event loop.
#include "Application.h"
#include "GermanQtTexts.h"
#include "NumEditWheelRouter.h"
#include "cylinderwirkung1.h"

#include <QApplication>
#include <QIcon>

#include <memory>

int main(int argc, char** argv) {
    DescribeApplication();
    AnswerHelpAndVersion(argc, argv);
    QApplication Application(argc, argv);
    const std::unique_ptr<QTranslator> GermanQtTexts = InstallGermanQtTexts();
    RejectUnknownOptions(Application);
    QApplication::setWindowIcon(ApplicationIcon());
    TNumEditWheelRouter WheelRouter;
    Application.installEventFilter(&WheelRouter);
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
