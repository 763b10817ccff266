// SPDX-License-Identifier: MIT
// The chart's geometry for the shell tests, so that they copy none of it.
// Without arguments: NAME=VALUE lines for the shell to evaluate. With a
// sphere and a cylinder: the left and top of that square in the start
// chart, where the oracle has it.

#include "ChartGeometry.h"
#include "ChartOracle.h"
#include "StartValues.h"
#include "cylinderwirkungTypes.h"

#include <cstdio>
#include <cstdlib>

using namespace ChartGeometry;

int main(int Argc, char** Argv) {
    if (Argc == 1) {
        std::printf("SQUARE=%d\nGROUP_PITCH=%d\nLEFT_MARGIN=%d\nTOP_MARGIN=%d\n"
                    "MAX_CHART_WIDTH=%d\nMAX_CHART_HEIGHT=%d\n",
                    kSquare, kGroupPitch, kLeftMargin, kTopMargin, kMaxChartWidth, kMaxChartHeight);
        return 0;
    }
    if (Argc != 3) {
        std::fprintf(stderr, "usage: %s [SPHERE CYLINDER]\n", Argv[0]);
        return 2;
    }
    TCylinderwirkung Model;
    SetStartValues(Model);
    const TRect Square =
        CellRect(Model, std::strtod(Argv[1], nullptr), std::strtod(Argv[2], nullptr));
    std::printf("%d %d\n", Square.Left, Square.Top);
    return 0;
}
