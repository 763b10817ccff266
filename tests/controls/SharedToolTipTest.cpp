// SPDX-License-Identifier: MIT
#include "SharedToolTip.h"
#include "UserInput.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {

// Two widgets sharing a tooltip whose text counts how often it was made.
class SharedToolTipTest : public ::testing::Test {
protected:
    QWidget Window;
    QLineEdit* Field = new QLineEdit(&Window);
    QLabel* Label = new QLabel(QStringLiteral("2.00"), &Window);
    // Declared before Tip, so it is already 0 when the function that raises it is handed over.
    int Made = 0;
    // The number in the text tells which making a widget shows: "Text 2" can only come from the
    // second.
    TSharedToolTip* Tip = new TSharedToolTip(&Window, {Field, Label}, [this] {
        ++Made;
        return QStringLiteral("Text %1").arg(Made);
    });
};

TEST_F(SharedToolTipTest, IsMadeWhenAWidgetIsAboutToShowItNotOnEveryEdit) {
    for (int Edit = 0; Edit < 3; ++Edit)
        Tip->Invalidate();
    EXPECT_EQ(Made, 0);
    EXPECT_EQ(RestingToolTip(*Label), "Text 1");
    EXPECT_EQ(Field->toolTip(), "Text 1") << "the other widget shares it";
    EXPECT_EQ(RestingToolTip(*Field), "Text 1");
    EXPECT_EQ(Made, 1) << "nothing changed since";
    Tip->Invalidate();
    EXPECT_EQ(RestingToolTip(*Field), "Text 2");
    EXPECT_EQ(Label->toolTip(), "Text 2");
}

// A screen reader reads a widget's tooltip as its description at any time.
TEST_F(SharedToolTipTest, IsMadeAtOnceWhileAnAssistiveToolIsActive) {
    // Nothing is made yet; switching the accessibility on is what brings Made to 1.
    Tip->Invalidate();
    QAccessible::setActive(true);
    EXPECT_EQ(Made, 1) << "the tool may read it from now on";
    EXPECT_EQ(Field->toolTip(), "Text 1");
    Tip->Invalidate();
    // The flag holds for the whole process, so it must be off again before other tests run. The
    // checks above are EXPECTs, so a failure there still reaches this line.
    QAccessible::setActive(false);
    EXPECT_EQ(Made, 2);
    EXPECT_EQ(Label->toolTip(), "Text 2");
    Tip->Invalidate();
    EXPECT_EQ(Made, 2) << "once the tool is gone, only when shown";
}

} // namespace
