// SPDX-License-Identifier: MIT
#include "LayoutLoading.h"

#include <QVariant>
#include <QWidget>

namespace {

// A dynamic property on the window counts its live markers, so nested ones add up, and IsLoading
// only has to walk up the parents to find a count above zero.
constexpr char kLayoutLoadingProperty[] = "TLayoutLoading";

} // namespace

TLayoutLoading::TLayoutLoading(QWidget* Window) : FWindow(Window) {
    if (FWindow)
        FWindow->setProperty(kLayoutLoadingProperty,
                             FWindow->property(kLayoutLoadingProperty).toInt() + 1);
}

TLayoutLoading::~TLayoutLoading() {
    if (!FWindow)
        return;
    // Two nested markers leave 1, then an invalid QVariant, which removes the dynamic property
    // altogether.
    const int Depth = FWindow->property(kLayoutLoadingProperty).toInt() - 1;
    FWindow->setProperty(kLayoutLoadingProperty, Depth > 0 ? QVariant(Depth) : QVariant());
}

bool TLayoutLoading::IsLoading(const QWidget* Widget) {
    for (const QWidget* W = Widget; W != nullptr; W = W->parentWidget())
        if (W->property(kLayoutLoadingProperty).toInt() > 0)
            return true;
    return false;
}
