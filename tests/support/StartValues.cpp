// SPDX-License-Identifier: MIT
#include "StartValues.h"

namespace {

void Fill(TCylinderwirkung& Model, const std::array<TRange, kWindowRangeCount>& Ranges) {
    // The model numbers its ranges from 1, the array from 0.
    int32_t I = 1;
    for (const TRange& Range : Ranges)
        Model.SetRange(I++, Range);
    Model.SetPlusCylinder(true);
    Model.SetTestSph(0);
    Model.SetTestCyl(0);
    // Comes last, once the ranges are in the model.
    Model.CalcExtents();
}

} // namespace

void SetRange(TCylinderwirkung& Model, int32_t I, TRange Range, bool Verwenden) {
    // Range is a copy, so the caller's own flag stays as it was.
    Range.Verwenden = Verwenden;
    Model.SetRange(I, Range);
}

void SetStartValues(TCylinderwirkung& Model) {
    Fill(Model, kStartRanges);
}

void SetMaxValues(TCylinderwirkung& Model) {
    // A copy, because the start table is constant. Index 0 is range 1: its sphere goes from 2..5
    // to -100..5, while range 2 goes from 0..2 to 0..100.
    std::array<TRange, kWindowRangeCount> Ranges = kStartRanges;
    Ranges[0].SphVon = -100;
    Ranges[0].CylBis = 20;
    Ranges[1].SphBis = 100;
    Fill(Model, Ranges);
}

TDefinition StartDefinition() {
    TDefinition D;
    D.TestSph = "0.00";
    D.TestCyl = "0.00";
    // Fields run in the order of kStartRanges: sphere from and to, cylinder from and to, two
    // percentages.
    D.Ranges = {{
        {true, {"+2.00", "+5.00", "0.00", "2.00", "100", "100"}},
        {true, {"0.00", "+2.00", "0.00", "2.00", "100", "100"}},
        {true, {"-3.00", "-0.00", "0.00", "2.00", "0", "100"}},
    }};
    return D;
}

TDefinition LargestDefinition() {
    TDefinition D = StartDefinition();
    // The same three limits that SetMaxValues changes, as texts; the two have to stay in step.
    D.Ranges[0].Fields[0] = "-100.00";
    D.Ranges[0].Fields[3] = "20.00";
    D.Ranges[1].Fields[1] = "+100.00";
    return D;
}
