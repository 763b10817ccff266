// SPDX-License-Identifier: MIT
// The summary's line of a test value that frames no square agrees with the
// painter's frame, for values on the quarter grid and between it, inside
// the chart and beyond it, in both notations.
#include "ChartPainter.h"
#include "DefinitionProblems.h"
#include "StartValues.h"
#include "cylinderwirkungTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TestValueFrame, TheSummarySaysSoExactlyWhereThePainterFramesNoSquare) {
    for (const bool Plus : {true, false}) {
        TCylinderwirkung M;
        SetStartValues(M);
        M.SetPlusCylinder(Plus);
        M.CalcExtents();
        // Beyond each edge of the chart, in tenths and in quarters.
        for (int Sph = -90; Sph <= 90; Sph += 1)
            for (int Cyl = -45; Cyl <= 45; Cyl += 1) {
                for (const double Step : {0.1, 0.25}) {
                    M.SetTestSph(Sph * Step);
                    M.SetTestCyl(Cyl * Step);
                    const bool Framed = TChartPainter(M).TestSquare().has_value();
                    EXPECT_EQ(UnframedTestValue(M).empty(), Framed)
                        << (Plus ? "plus " : "minus ") << Sph * Step << " / " << Cyl * Step;
                }
            }
    }
}

} // namespace
