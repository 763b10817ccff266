// SPDX-License-Identifier: MIT
#include "TestCharts.h"

#include "StartValues.h"

namespace {

void StartMinus(TCylinderwirkung& M) {
    SetStartValues(M);
    M.SetPlusCylinder(false);
}

// Three ranges overlapping in changing ways, each percentage 0 or 100, and
// range 5, which only the model knows, on top.
void Overlapping(TCylinderwirkung& M) {
    SetRange(M, 1, {-4, 4, 0, 3, 0, 100});
    SetRange(M, 2, {-2, 2, 0.5, 2, 100, 0});
    SetRange(M, 3, {-1, 3, 1, 4, 100, 100});
    SetRange(M, 5, {0, 1, 0, 1, 0, 0});
}

void OverlappingMinus(TCylinderwirkung& M) {
    M.SetPlusCylinder(false);
    Overlapping(M);
}

void SomeOff(TCylinderwirkung& M) {
    SetRange(M, 1, {-4, 4, 0, 3, 50, 50});
    SetRange(M, 2, {-2, 2, 0, 2, 100, 100}, false);
    SetRange(M, 3, {0, 6, 1, 2, 0, 100}, false);
}

void AllOff(TCylinderwirkung& M) {
    SetRange(M, 1, {-4, 4, 0, 3, 50, 50}, false);
}

// Range 2 lies wholly under range 3 and never shows; limits off the grid,
// and on it within the cylinder tolerance.
void Shadowed(TCylinderwirkung& M) {
    SetRange(M, 1, {-1.3, 2.1, 0.999, 2.0005, 33, 67});
    SetRange(M, 2, {0, 1, 0, 1, 100, 100});
    SetRange(M, 3, {-2, 3, 0, 2.002, 100, 100});
}

void MaxMinus(TCylinderwirkung& M) {
    SetMaxValues(M);
    M.SetPlusCylinder(false);
}

} // namespace

const std::vector<TTestChart>& TestCharts() {
    static const std::vector<TTestChart> Charts{
        {"StartValuesPlus", SetStartValues, true, false},
        {"StartValuesMinus", StartMinus, true, false},
        {"Overlapping", Overlapping, true, false},
        {"OverlappingMinus", OverlappingMinus, true, false},
        {"SomeRangesOff", SomeOff, false, false},
        {"AllRangesOff", AllOff, false, false},
        {"Shadowed", Shadowed, true, false},
        {"LargestPlus", SetMaxValues, true, true},
        {"LargestMinus", MaxMinus, true, true},
    };
    return Charts;
}
