// SPDX-License-Identifier: MIT
// Each of the window's ranges as its layout holds it: its controls in a box
// of its own that names it, under the box of the range before, with a swatch
// in its colour; and the left column, which grows with each range, without
// a widget over another.
#include "Colors.h"
#include "Definition.h"
#include "Texts.h"
#include "WindowFixture.h"
#include "cylinderwirkungTypes.h"

#include <QFrame>
#include <QGroupBox>
#include <QPalette>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Range I's controls are named these, then I.
constexpr std::array<const char*, kRangeFieldCount + 1> kControlNames{
    "EdSphVonLb",     "EdSphBisLb",     "EdCylVonLb",           "EdCylBisLb",
    "EdCylWirkVonLb", "EdCylWirkBisLb", "ChkWirkindexVerwenden"};

using RangeControlsTest = TWindowFixture;

// The one plain frame among a box's children, which shows its colour.
std::vector<const QFrame*> SwatchesIn(const QGroupBox& Box) {
    std::vector<const QFrame*> Swatches;
    for (const QFrame* Frame : Box.findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
        if (Frame->metaObject() == &QFrame::staticMetaObject)
            Swatches.push_back(Frame);
    return Swatches;
}

TEST_F(RangeControlsTest, EachRangeHasABoxNamedForItUnderTheOneBefore) {
    const QGroupBox* Before = nullptr;
    for (int32_t I = 1; I <= kWindowRangeCount; ++I) {
        SCOPED_TRACE(RangeName(I));
        const QGroupBox* Box = nullptr;
        for (const char* Name : kControlNames) {
            const auto* Control =
                Form->findChild<QWidget*>(QString::fromLatin1(Name) + QString::number(I));
            ASSERT_NE(Control, nullptr) << Name;
            const auto* Parent = qobject_cast<const QGroupBox*>(Control->parentWidget());
            ASSERT_NE(Parent, nullptr) << Name;
            if (Box == nullptr)
                Box = Parent;
            EXPECT_EQ(Parent, Box) << Name;
        }
        EXPECT_EQ(Box->title().trimmed().toStdString(), RangeName(I));
        const std::vector<const QFrame*> Swatches = SwatchesIn(*Box);
        ASSERT_EQ(Swatches.size(), 1u);
        EXPECT_EQ(QColorToColor(Swatches.front()->palette().color(QPalette::Window)),
                  TCylinderwirkung::GetRangeColor(I));
        if (Before != nullptr) {
            EXPECT_EQ(Box->x(), Before->x());
            EXPECT_GT(Box->y(), Before->geometry().bottom());
        }
        Before = Box;
    }
}

// A range added to the layout moves what stands under it down.
TEST_F(RangeControlsTest, NoWidgetOfTheLeftColumnLiesOverAnother) {
    const auto* Chart = Form->findChild<QWidget*>("ScrollBox1");
    ASSERT_NE(Chart, nullptr);
    std::vector<const QWidget*> Column;
    for (const QWidget* W : Form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (W != Chart && !W->isWindow())
            Column.push_back(W);
    ASSERT_GT(Column.size(), size_t(kWindowRangeCount));
    for (size_t A = 0; A < Column.size(); ++A) {
        const QRect Place = Column[A]->geometry();
        EXPECT_LT(Place.right(), Chart->x()) << Column[A]->objectName().toStdString();
        EXPECT_LE(Place.bottom(), Form->rect().bottom()) << Column[A]->objectName().toStdString();
        for (size_t B = A + 1; B < Column.size(); ++B)
            EXPECT_FALSE(Place.intersects(Column[B]->geometry()))
                << Column[A]->objectName().toStdString() << " and "
                << Column[B]->objectName().toStdString();
    }
}

} // namespace
