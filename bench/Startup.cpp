// The program's start-up as the user sees it: the real window, which ends
// right after the chart's first paint.
#include "GermanQtTexts.h"
#include "NumEditWheelRouter.h"
#include "Offscreen.h"
#include "QuitAfterFirstPaint.h"
#include "cylinderwirkung1.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
    UseOffscreenPlatformByDefault();
    QApplication Application(argc, argv);
    const std::unique_ptr<QTranslator> GermanQtTexts = InstallGermanQtTexts();
    TNumEditWheelRouter WheelRouter;
    Application.installEventFilter(&WheelRouter);
    TForm1 Form1;
    TQuitAfterFirstPaint Quit;
    auto* PaintBox = Form1.findChild<QWidget*>("PaintBox1");
    if (PaintBox == nullptr)
        return 2;
    PaintBox->installEventFilter(&Quit);
    Form1.show();
    return QApplication::exec();
}
