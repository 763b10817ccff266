// SPDX-License-Identifier: MIT
#include "Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// Marks a value as a name for a palette entry rather than as colour bytes.
constexpr std::uint32_t kSystemFlag = 0x80000000;

// Without an application, or with one that has no GUI, the cast gives null and Qt's default
// palette is used.
QPalette CurrentPalette() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::palette()
                                                                        : QPalette();
}

// Any system value without a case of its own gets the window background.
QColor SystemColor(TColor Color) {
    const QPalette Palette = CurrentPalette();
    switch (Color) {
    case clWindow:
        return Palette.color(QPalette::Active, QPalette::Base);
    case clWindowText:
        return Palette.color(QPalette::Active, QPalette::WindowText);
    case clBtnFace:
        return Palette.color(QPalette::Active, QPalette::Button);
    default:
        return Palette.color(QPalette::Active, QPalette::Window);
    }
}

} // namespace

bool IsSystemColor(TColor Color) {
    return (Color & kSystemFlag) != 0;
}

QColor ColorToQColor(TColor Color) {
    if (IsSystemColor(Color))
        return SystemColor(Color);
    const std::uint32_t V = Color;
    // Red is the lowest byte: 0x000080FF gives red 255, green 128, blue 0.
    return QColor(int(V & 0xFF), int((V >> 8) & 0xFF), int((V >> 16) & 0xFF));
}

// Alpha is dropped, and the result never carries the system flag.
TColor QColorToColor(const QColor& Color) {
    const QRgb Rgb = Color.rgb();
    return static_cast<TColor>(std::uint32_t(qRed(Rgb)) | (std::uint32_t(qGreen(Rgb)) << 8) |
                               (std::uint32_t(qBlue(Rgb)) << 16));
}
