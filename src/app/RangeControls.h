// SPDX-License-Identifier: MIT
// The controls of each delivery range the window shows.
#pragma once

#include "Definition.h"

#include <array>
#include <cstddef>

class QCheckBox;
class QWidget;
class TNumEdit;
namespace Ui {
class TForm1;
}

struct TRangeControls {
    QWidget* Swatch; // shows the range's colour
    QCheckBox* Verwenden;
    TNumEdit* SphVon;
    TNumEdit* SphBis;
    TNumEdit* CylVon;
    TNumEdit* CylBis;
    TNumEdit* CylWirkVon;
    TNumEdit* CylWirkBis;

    // The six fields in kRangeFields' order.
    std::array<TNumEdit*, kRangeFieldCount> Fields() const {
        return {SphVon, SphBis, CylVon, CylBis, CylWirkVon, CylWirkBis};
    }
    // The range the controls show, as they show it now.
    TRange Values() const;
};

// Range I's controls at index I - 1: what connects, names, colours and
// reads the ranges goes through these.
std::array<TRangeControls, kWindowRangeCount> RangeControls(const Ui::TForm1& Ui);
