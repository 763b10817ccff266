/*
 * Fills a model through its setters from a table of three ranges, either the start table or a copy
 * with three limits widened, and has it calculate its extents once every value is in.
 */
#include "ChartValues.h"

#include "cylinderwirkungTypes.h"

#include <array>

namespace {

struct TRangeValues {
    double SphVon;
    double SphBis;
    double CylVon;
    double CylBis;
    int32_t CylWirkVon;
    int32_t CylWirkBis;
};

// The window's start texts, ranges 1 to 3.
constexpr std::array<TRangeValues, 3> kStartRanges{{
    {2, 5, 0, 2, 100, 100},
    {0, 2, 0, 2, 100, 100},
    {-3, -0.0, 0, 2, 0, 100},
}};

// In the window's order: the ranges, the notation, the test value, the extents.
void Fill(TCylinderwirkung& Model, const std::array<TRangeValues, 3>& Ranges) {
    // The setters count ranges from 1, so Ranges[0] becomes range 1.
    int32_t I = 1;
    for (const TRangeValues& Range : Ranges) {
        Model.SetVerwenden(I, true);
        Model.SetSphVon(I, Range.SphVon);
        Model.SetSphBis(I, Range.SphBis);
        Model.SetCylVon(I, Range.CylVon);
        Model.SetCylBis(I, Range.CylBis);
        Model.SetCylWirkVon(I, Range.CylWirkVon);
        Model.SetCylWirkBis(I, Range.CylWirkBis);
        ++I;
    }
    Model.SetPlusCylinder(true);
    Model.SetTestSph(0);
    Model.SetTestCyl(0);
    Model.CalcExtents();
}

} // namespace

void SetStartValues(TCylinderwirkung& Model) {
    Fill(Model, kStartRanges);
}

void SetMaxValues(TCylinderwirkung& Model) {
    // A copy, so that limits not overridden keep their start values: range 1 becomes sphere -100
    // to 5 with cylinder 0 to 20, range 2 sphere 0 to 100.
    std::array<TRangeValues, 3> Ranges = kStartRanges;
    Ranges[0].SphVon = -100;
    Ranges[0].CylBis = 20;
    Ranges[1].SphBis = 100;
    Fill(Model, Ranges);
}
