// SPDX-License-Identifier: MIT
#include "FieldPanelStyle.h"

#include "PixelWriter.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <utility>

// Each line-edit panel is looked up by its key and by the pixels now under it; a match copies the
// stored result, and anything else goes to the base style, after which the panel is stored anew.
// Only one picture exists for all fields sharing the style, so two fields painted in turn keep
// replacing each other's.
TFieldPanelStyle::TFieldPanelStyle(QStyle* Base) : QProxyStyle(Base) {}

TFieldPanelStyle* TFieldPanelStyle::ForApplication() {
    QCoreApplication* App = QCoreApplication::instance();
    if (auto* Found = App->findChild<TFieldPanelStyle*>(QString(), Qt::FindDirectChildrenOnly))
        return Found;
    // A fresh instance is needed because QProxyStyle takes ownership of its base, and the
    // application's own style must not be given away.
    QStyle* Base = QStyleFactory::create(QApplication::style()->name());
    if (Base == nullptr)
        return nullptr;
    auto* Style = new TFieldPanelStyle(Base);
    Style->setParent(App);
    return Style;
}

TFieldPanelStyle::TPanelKey TFieldPanelStyle::KeyOf(const QStyleOptionFrame& Panel,
                                                    const QWidget* Widget) {
    // The palette's cache key changes when a colour is set, so a field switching to its error
    // colour misses the picture.
    return {Widget,
            Panel.state,
            Panel.rect,
            Panel.direction,
            Panel.palette.cacheKey(),
            Panel.lineWidth,
            Panel.midLineWidth,
            int(Panel.features)};
}

void TFieldPanelStyle::drawPrimitive(PrimitiveElement Element, const QStyleOption* Option,
                                     QPainter* Painter, const QWidget* Widget) const {
    const auto* Panel = qstyleoption_cast<const QStyleOptionFrame*>(Option);
    std::optional<TPixelWriter> Writer;
    if (Element == PE_PanelLineEdit && Panel != nullptr && Painter != nullptr)
        Writer = TPixelWriter::For(*Painter, false);
    if (!Writer) {
        QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
        return;
    }
    const TPanelKey Key = KeyOf(*Panel, Widget);
    const QPoint At = Panel->rect.topLeft();
    // The same drawing over the same pixels gives the same pixels.
    if (FPicture && FPicture->Key == Key && Writer->Holds(FPicture->Under, At) &&
        Writer->Copy(FPicture->Drawn, At)) {
        ++FPanelsRepeated;
        return;
    }
    // This must be read before drawing, which overwrites these pixels.
    std::optional<QImage> Under = Writer->Read(Panel->rect);
    QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
    std::optional<QImage> Drawn = Under ? Writer->Read(Panel->rect) : std::nullopt;
    // A picture is kept only when both reads succeeded.
    if (Drawn)
        FPicture = TPicture{Key, std::move(*Under), std::move(*Drawn)};
    else
        FPicture.reset();
}
