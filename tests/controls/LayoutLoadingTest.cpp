// SPDX-License-Identifier: MIT
// The guard that keeps a window's fields quiet while its layout is read.
#include "LayoutLoading.h"

#include "Colors.h"
#include "NumEditFixture.h"

#include <gtest/gtest.h>

#include <QGroupBox>

#include <vector>

namespace {

// Checks that a TLayoutLoading holds back change events, error events and the error colour of the
// fields in its window, and that they return when it ends. The tests set texts inside and outside
// a guard's scope and compare what the fixture recorded.
TEST_F(NumEditTest, LayoutLoadingSilencesTheChangeHandling) {
    MakeSphereField(*Edit);
    Edit->SetNormalfarbe(clLime);
    Edit->SetFehlerfarbe(clRed);
    Arrange("+5.00");
    TNumEdit* Late = nullptr;
    int LateChanges = 0;
    {
        const TLayoutLoading Loading(&Window);
        // Created while the layout is read, and deeper inside the window.
        Late = new TNumEdit(new QGroupBox(&Window));
        QObject::connect(Late, &TNumEdit::OnChange, [&LateChanges] { ++LateChanges; });
        Edit->setText("150");
        Late->setText("7");
        EXPECT_TRUE(ChangeTexts.empty());
        EXPECT_TRUE(Errors.empty());
        EXPECT_EQ(BaseColor(*Edit), ColorToQColor(clLime));
        EXPECT_EQ(LateChanges, 0);
    }
    // 160 exceeds the sphere maximum of 100, as 150 did under the guard, but now it is recorded,
    // reported and shown in red.
    Edit->setText("160");
    Late->setText("8");
    EXPECT_EQ(ChangeTexts, std::vector<QString>{"160"});
    ExpectErrors({160});
    EXPECT_EQ(BaseColor(*Edit), ColorToQColor(clRed));
    EXPECT_EQ(LateChanges, 1);
}

TEST_F(NumEditTest, LayoutLoadingNestsAndMarksOnlyItsWindow) {
    {
        const TLayoutLoading Outer(&Window);
        { const TLayoutLoading Inner(&Window); }
        // Inner has ended, yet the field must stay quiet until Outer ends too.
        Edit->setText("1");
        EXPECT_TRUE(ChangeTexts.empty());
    }
    QWidget Elsewhere;
    const TLayoutLoading Loading(&Elsewhere);
    Edit->setText("2");
    EXPECT_EQ(ChangeTexts, std::vector<QString>{"2"});
}

} // namespace
