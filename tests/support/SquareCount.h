// SPDX-License-Identifier: MIT
#pragma once

// The chart's summary the slow way: every square the painter paints,
// classified on its own.

#include "ChartSummary.h"

class TCylinderwirkung;

TChartSummary CountEverySquare(const TCylinderwirkung& Model);
