// SPDX-License-Identifier: MIT
#pragma once

// The program's window for a test: shown, active, and the wheel routed to
// the focused field as the program routes it.

#include "NumEditWheelRouter.h"
#include "cylinderwirkung1.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

class TCylinderwirkung;

// Lets every pending paint happen (a paint may ask for another one).
void PaintPending();
// The window as the screen shows it: the pixels of its backing store, in
// device pixels, once every pending paint has happened.
QImage Screen(QWidget& Window);
// The chart as the clipboard holds it for other programs, PNG bytes, as an
// image; a null image while it holds none.
QImage ClipboardChart();

class TWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;

    const TCylinderwirkung& Model() const;
    // Replaces a field's text the way a user does: focus, select all, type.
    void Type(const char* Name, const char* Text);
    // The whole chart as the window paints it scrolled to its top left, where
    // the label strips are the chart's own margins.
    QImage WholeChart() const;
    // The summary under the tip text says what the model's summary says, and
    // the chart on screen shows each range's colour on as many squares as it
    // counts, and white on the rest.
    void ExpectSummaryShowsTheChart() const;

    TNumEditWheelRouter WheelRouter;
    std::unique_ptr<TForm1> Form;
};
