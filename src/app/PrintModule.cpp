// SPDX-License-Identifier: MIT
// The module the window loads when it first prints; all it gives is a
// printer, which brings Qt's print support with it.
#include "QtPrinting.h"

#include <type_traits>

extern "C" Q_DECL_EXPORT TPrinter* CylinderwirkungNewPrinter() {
    return new TQtPrinter;
}

static_assert(std::is_same_v<decltype(&CylinderwirkungNewPrinter), TNewPrinter>);
