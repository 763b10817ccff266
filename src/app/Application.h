// SPDX-License-Identifier: MIT
// What the program tells the system about itself, and its command line:
// --help and --version, nothing else.
#pragma once

class QApplication;
class QIcon;

// Name, version, organisation and desktop file; callable before the
// application object exists, as --version needs them.
void DescribeApplication();

// Prints the help or the version and exits when asked for either. Runs
// before the application object, so that both answer in a terminal without
// a display.
void AnswerHelpAndVersion(int argc, char** argv);

// Exits with a message on an option the program does not know. Qt's own
// options (-platform, -style, ...) are taken out by the application object.
void RejectUnknownOptions(const QApplication& Application);

// The program's icon in all its rendered sizes, as the desktop shows it.
QIcon ApplicationIcon();
