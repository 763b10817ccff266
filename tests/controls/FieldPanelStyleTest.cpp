// SPDX-License-Identifier: MIT
#include "FieldPanelStyle.h"
#include "Edit2.h"
#include "NumEditFixture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include <functional>

namespace {

// A field and a stock line edit set up alike in one window: the stock one
// is drawn by the application's style alone.
struct TFieldAndStock {
    // Both edits take their font and alignment from Field, so a difference between their pictures
    // can only come from the drawing.
    TFieldAndStock() {
        Window.resize(200, 60);
        // The cast gives both elements of the braced list the same type.
        for (QLineEdit* Edit : {static_cast<QLineEdit*>(Field), Stock}) {
            Edit->setFont(Field->font());
            Edit->setAlignment(Field->alignment());
            Edit->setText(QStringLiteral("12.25"));
            Edit->resize(60, 22);
        }
        Stock->move(100, 0);
    }

    // Declared first, because the initialisers below pass its address as the parent. It also
    // deletes both edits, as their parent.
    QWidget Window;
    TEdRight* Field = new TEdRight(&Window);
    QLineEdit* Stock = new QLineEdit(&Window);
};

// Without DrawWindowBackground in the flags, Under stays visible wherever the edit paints nothing,
// so it stands for the pixels beneath the edit.
QImage Rendered(QWidget& Edit, const QColor& Under) {
    QImage Image(Edit.size(), QImage::Format_ARGB32_Premultiplied);
    Image.fill(Under);
    Edit.render(&Image, QPoint(), QRegion(), QWidget::DrawChildren);
    return Image;
}

// The count belongs to the application-wide style and carries over from earlier renders, so only
// differences between two readings mean anything.
int64_t Repeated() {
    return TFieldPanelStyle::ForApplication()->GetPanelsRepeated();
}

// Change is applied to both edits; Under is used only for the render after it, as the one before
// is on white.
struct TPanelChange {
    const char* Name;
    std::function<void(QLineEdit&)> Change;
    QColor Under;
    bool Repeats; // whether the field's last panel still holds
};

// Sets the role in every colour group, so the colour also holds for a disabled or inactive edit.
void SetColor(QLineEdit& Edit, QPalette::ColorRole Role, const QColor& Color) {
    QPalette Palette = Edit.palette();
    Palette.setColor(Role, Color);
    Edit.setPalette(Palette);
}

// Whatever changed, the field looks as the stock edit does; only where
// nothing did is its last panel drawn again.
TEST(FieldPanelStyle, LooksAsTheApplicationStyleDrawsItAfterEachChange) {
    const QColor White(Qt::white);
    const TPanelChange Changes[] = {
        {"nothing", [](QLineEdit&) {}, White, true},
        {"new text", [](QLineEdit& E) { E.setText(QStringLiteral("-3.50")); }, White, true},
        {"other pixels under it", [](QLineEdit&) {}, QColor(20, 40, 200), false},
        {"base colour", [](QLineEdit& E) { SetColor(E, QPalette::Base, QColor(250, 200, 200)); },
         White, false},
        {"window colour, which the outline follows",
         [](QLineEdit& E) { SetColor(E, QPalette::Window, QColor(60, 60, 60)); }, White, false},
        {"disabled", [](QLineEdit& E) { E.setEnabled(false); }, White, false},
        {"read-only", [](QLineEdit& E) { E.setReadOnly(true); }, White, false},
        {"narrower", [](QLineEdit& E) { E.resize(45, 22); }, White, false},
        {"right to left", [](QLineEdit& E) { E.setLayoutDirection(Qt::RightToLeft); }, White,
         false},
        {"no frame", [](QLineEdit& E) { E.setFrame(false); }, White, false},
    };
    for (const TPanelChange& C : Changes) {
        SCOPED_TRACE(C.Name);
        // A fresh pair for each case, so that no change carries over into the next one.
        TFieldAndStock Edits;
        // Gives the field a last panel. Without this render even the "nothing" case would have
        // none to repeat.
        Rendered(*Edits.Field, White);
        C.Change(*Edits.Field);
        C.Change(*Edits.Stock);
        // Read after the first render, so that the difference below covers only the comparison.
        const int64_t Before = Repeated();
        EXPECT_EQ(Rendered(*Edits.Field, C.Under), Rendered(*Edits.Stock, C.Under));
        EXPECT_EQ(Repeated() - Before, C.Repeats ? 1 : 0);
    }
}

TEST(FieldPanelStyle, LooksAsTheApplicationStyleDrawsItWithAndWithoutTheFocus) {
    TFieldAndStock Edits;
    QWidget& Window = Edits.Window;
    TEdRight* Field = Edits.Field;
    QLineEdit* Stock = Edits.Stock;
    ASSERT_NO_FATAL_FAILURE(ShowActive(Window, *Field));
    const QImage Focused = Rendered(*Field, Qt::white);
    const QImage FocusedAgain = Rendered(*Field, Qt::white);
    // Taken while Field still holds the focus. Moving it to Stock below swaps the roles, so each
    // edit is compared with the other in the same focus state.
    const QImage StockUnfocused = Rendered(*Stock, Qt::white);
    Stock->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(Stock->hasFocus());
    EXPECT_EQ(Focused, Rendered(*Stock, Qt::white));
    EXPECT_EQ(FocusedAgain, Focused);
    const QImage Unfocused = Rendered(*Field, Qt::white);
    EXPECT_EQ(Unfocused, StockUnfocused);
    EXPECT_NE(Unfocused, Focused) << "the focus shows in the frame";
}

} // namespace
