// SPDX-License-Identifier: MIT
#pragma once

#include "Rect.h"

#include <ostream>

// Found by the test framework, which then prints a rectangle as (L, T)-(R, B).
inline void PrintTo(const TRect& R, std::ostream* Os) {
    *Os << "(" << R.Left << ", " << R.Top << ")-(" << R.Right << ", " << R.Bottom << ")";
}
