// SPDX-License-Identifier: MIT
#pragma once

#include "ColorValues.h"

class QColor;

// True for the palette-resolved system colours.
bool IsSystemColor(TColor Color);

// The colour as Qt draws it; system colours come from the application
// palette (or Qt's default palette when no application exists).
QColor ColorToQColor(TColor Color);

// 0x00BBGGRR from an opaque Qt colour.
TColor QColorToColor(const QColor& Color);
