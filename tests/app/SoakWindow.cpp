// SPDX-License-Identifier: MIT
// The program's window for the soak test. Without arguments it starts as the
// program does and answers each line "state" on its standard input with what
// the window shows: every field's text, every choice, where the chart is
// scrolled to, and where the controls stand. With --paint STATE PNG it gives
// a fresh window, offscreen, the texts and choices of such a state and saves
// the chart that window paints.
#include "Application.h"
#include "cylinderwirkung1.h"

#include "Edit2.h"

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSocketNotifier>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

void PrintGeometry(const TForm1& Form, const QWidget& W) {
    // In the window, whose place xdotool knows: the form lies under its menu bar.
    const QPoint TopLeft = W.mapTo(Form.window(), QPoint(0, 0));
    std::cout << "widget " << W.objectName().toStdString() << ' ' << TopLeft.x() << ' '
              << TopLeft.y() << ' ' << W.width() << ' ' << W.height() << '\n';
}

// Texts travel as base64, since a field may hold anything typed.
void PrintState(const TForm1& Form) {
    for (const TNumEdit* Field : Form.findChildren<TNumEdit*>())
        std::cout << "field " << Field->objectName().toStdString() << ' '
                  << Field->text().toUtf8().toBase64().toStdString() << '\n';
    for (const QAbstractButton* Button : Form.findChildren<QAbstractButton*>())
        std::cout << "checked " << Button->objectName().toStdString() << ' ' << Button->isChecked()
                  << '\n';
    const auto* Scroll = Form.findChild<QScrollArea*>("ScrollBox1");
    const QWidget* View = Scroll->viewport();
    const QPoint ViewAt = View->mapTo(Form.window(), QPoint(0, 0));
    std::cout << "scroll " << Scroll->horizontalScrollBar()->value() << ' '
              << Scroll->verticalScrollBar()->value() << '\n'
              << "viewport " << ViewAt.x() << ' ' << ViewAt.y() << ' ' << View->width() << ' '
              << View->height() << '\n';
    for (const TNumEdit* Field : Form.findChildren<TNumEdit*>())
        PrintGeometry(Form, *Field);
    for (const QAbstractButton* Button : Form.findChildren<QAbstractButton*>())
        PrintGeometry(Form, *Button);
    std::cout << "end" << std::endl;
}

// Fields first, then the choices: the order a user could have set them in
// makes no difference to the chart. Returns where the chart was scrolled to.
QPoint ApplyState(TForm1& Form, std::istream& State) {
    QPoint Scrolled;
    std::string Line;
    while (std::getline(State, Line)) {
        std::istringstream Words(Line);
        std::string Kind, Name, Value;
        Words >> Kind >> Name >> Value;
        if (Kind == "field") {
            auto* Field = Form.findChild<TNumEdit*>(QString::fromStdString(Name));
            Field->setText(
                QString::fromUtf8(QByteArray::fromBase64(QByteArray::fromStdString(Value))));
        } else if (Kind == "checked") {
            Form.findChild<QAbstractButton*>(QString::fromStdString(Name))
                ->setChecked(Value == "1");
        } else if (Kind == "scroll") {
            Scrolled = QPoint(std::stoi(Name), std::stoi(Value));
        } else if (Kind == "viewport") {
            // As large as the shown window's, so that it scrolls as far.
            int Width = 0;
            int Height = 0;
            Words >> Width >> Height;
            const QWidget* View = Form.findChild<QScrollArea*>("ScrollBox1")->viewport();
            Form.resize(Form.size() + QSize(Width - View->width(), Height - View->height()));
        }
    }
    return Scrolled;
}

int Paint(const char* StatePath, const char* PngPath) {
    TForm1 Form;
    Form.show();
    std::ifstream State(StatePath);
    QApplication::processEvents(); // the window's first layout
    const QPoint Scrolled = ApplyState(Form, State);
    QWidget* Box = Form.findChild<QWidget*>("PaintBox1");
    Box->grab(); // the paint handler sizes the panel to the chart
    // The label strips stand where the shown window's visible area has them.
    auto* Scroll = Form.findChild<QScrollArea*>("ScrollBox1");
    Scroll->horizontalScrollBar()->setValue(Scrolled.x());
    Scroll->verticalScrollBar()->setValue(Scrolled.y());
    return Box->grab().toImage().save(PngPath) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--paint") {
        QApplication Application(argc, argv);
        return Paint(argv[2], argv[3]);
    }
    return RunProgram(argc, argv, [](TForm1& Form) {
        auto* Input = new QSocketNotifier(fileno(stdin), QSocketNotifier::Read, &Form);
        QObject::connect(Input, &QSocketNotifier::activated, [&Form] {
            std::string Command;
            if (!std::getline(std::cin, Command)) {
                QApplication::quit();
                return;
            }
            if (Command == "state")
                PrintState(Form);
        });
    });
}
