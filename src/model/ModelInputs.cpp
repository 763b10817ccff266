// SPDX-License-Identifier: MIT
#include "ModelInputs.h"

#include "Dtools1.h"

TTestwertTexts TestwertTexts(double Sph, double Cyl, bool PlusCylinder) {
    const TPrescription Shown = Transpose(Sph, Cyl, PlusCylinder);
    return {TwoDecimalText(Shown.Sph), TwoDecimalText(Shown.Cyl)};
}

void TakeInputs(TCylinderwirkung& Model, const std::array<TRange, kWindowRangeCount>& Ranges,
                bool PlusCylinder, const TTestwertTexts& Testwert) {
    int32_t I = 1;
    for (const TRange& Range : Ranges)
        Model.SetRange(I++, Range);
    // Re-signs the cylinder limits just copied to the current notation.
    Model.SetPlusCylinder(PlusCylinder);
    // The model gets the test prescription exactly as displayed.
    Model.SetTestSph(static_cast<double>(StrToFloatSafe(Testwert.Sph)));
    Model.SetTestCyl(static_cast<double>(StrToFloatSafe(Testwert.Cyl)));
    Model.CalcExtents();
}
