/*
 * Gives the tests one-call range setup through the model's setters, and a shared fixture of three
 * ranges.
 */
#pragma once

#include "cylinderwirkungTypes.h"

#include <cstdint>

struct RangeValues {
    double SphVon;
    double SphBis;
    double CylVon;
    double CylBis;
    int32_t WirkVon;
    int32_t WirkBis;
};

inline void SetRange(TCylinderwirkung& M, int32_t I, const RangeValues& R, bool Verwenden = true) {
    M.SetVerwenden(I, Verwenden);
    M.SetSphVon(I, R.SphVon);
    M.SetSphBis(I, R.SphBis);
    M.SetCylVon(I, R.CylVon);
    M.SetCylBis(I, R.CylBis);
    M.SetCylWirkVon(I, R.WirkVon);
    M.SetCylWirkBis(I, R.WirkBis);
}

// The window's start texts: three enabled ranges, range 3 up to "-0.00",
// plus notation, test 0.00/0.00, extents computed.
inline void SetStartValues(TCylinderwirkung& M) {
    SetRange(M, 1, {2, 5, 0, 2, 100, 100});
    SetRange(M, 2, {0, 2, 0, 2, 100, 100});
    SetRange(M, 3, {-3, -0.0, 0, 2, 0, 100});
    M.SetPlusCylinder(true);
    M.SetTestSph(0);
    M.SetTestCyl(0);
    // Comes last because the extents follow from the limits set above: range 3's sphere -3 minus
    // cylinder 2 is -5, and one dioptre more gives -6.
    M.CalcExtents();
}
