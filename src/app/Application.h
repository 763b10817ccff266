// SPDX-License-Identifier: MIT
// What the program tells the system about itself, its command line (--help,
// --version and a file to open), and its start-up as a whole.
#pragma once

#include <QString>

#include <functional>

class QIcon;
class TForm1;

// The program as it runs: described, its command line answered, the
// application object with Qt's own texts in German, its icon and the
// application-wide wheel routing, the main window, the event loop. Shown
// gets the window once it is shown.
int RunProgram(int argc, char** argv, const std::function<void(TForm1&)>& Shown = {});

// Name, version, organisation and desktop file; callable before the
// application object exists, as --version needs them.
void DescribeApplication();

// What the command line asks of the window: the definition file to open,
// empty for none.
struct TProgramArguments {
    QString File;
};

// Prints the help or the version and exits when asked for either, and exits
// with a message on an option the program does not know or on more than one
// file; Qt's own options (-platform, -style, ...) are left for the
// application object. Runs before the application object, so that it
// answers in a terminal without a display.
TProgramArguments AnswerCommandLine(int argc, char** argv);

// The program's icon in all its rendered sizes, as the desktop shows it.
QIcon ApplicationIcon();
