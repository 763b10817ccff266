// SPDX-License-Identifier: MIT
#include "RangeControls.h"
#include "ui_cylinderwirkung1.h"

#include "DefinitionModel.h"
#include "Edit2.h"

#include <QCheckBox>

// Ties the form's widgets to the delivery ranges: RangeControls gathers each range's pointers from
// the form, and Values reads them back into a TRange. The six numbers are passed by position, in
// the order of Fields(), so two swapped ones would still compile.
TRange TRangeControls::Values() const {
    return FieldRange({SphVon->GetValue(), SphBis->GetValue(), CylVon->GetValue(),
                       CylBis->GetValue(), CylWirkVon->GetValue(), CylWirkBis->GetValue()},
                      Verwenden->isChecked());
}

// Each row fills TRangeControls by position, so it must follow the member order. Index 2, for
// example, holds Panel4 and the Lb3 fields. The array's size comes from the rows, and a count
// other than kWindowRangeCount doesn't compile.
std::array<TRangeControls, kWindowRangeCount> RangeControls(const Ui::TForm1& Ui) {
    // A row for each of the window's ranges, no more and no fewer.
    return std::to_array<TRangeControls>({
        {Ui.Panel2, Ui.ChkWirkindexVerwenden1, Ui.EdSphVonLb1, Ui.EdSphBisLb1, Ui.EdCylVonLb1,
         Ui.EdCylBisLb1, Ui.EdCylWirkVonLb1, Ui.EdCylWirkBisLb1},
        {Ui.Panel3, Ui.ChkWirkindexVerwenden2, Ui.EdSphVonLb2, Ui.EdSphBisLb2, Ui.EdCylVonLb2,
         Ui.EdCylBisLb2, Ui.EdCylWirkVonLb2, Ui.EdCylWirkBisLb2},
        {Ui.Panel4, Ui.ChkWirkindexVerwenden3, Ui.EdSphVonLb3, Ui.EdSphBisLb3, Ui.EdCylVonLb3,
         Ui.EdCylBisLb3, Ui.EdCylWirkVonLb3, Ui.EdCylWirkBisLb3},
    });
}
