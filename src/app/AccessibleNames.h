// SPDX-License-Identifier: MIT
// Names and descriptions of the window's controls for screen readers.
#pragma once

class QLabel;
namespace Ui {
class TForm1;
}

// The window shows "Sph", "von" and "bis" beside its fields; a screen reader
// announces one control at a time and needs the whole question it answers.
void NameForScreenReaders(const Ui::TForm1& Ui);

// A label that shows the transposed test value is named after what it is
// and what it shows, since a name replaces the text a screen reader reads:
// to be called whenever its text changes.
void NameTestValue(QLabel& Label);
