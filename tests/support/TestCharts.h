// SPDX-License-Identifier: MIT
#pragma once

// Charts the tests go over square by square: the start values in both
// notations, overlapping ranges, ranges off, and the largest chart.

#include "cylinderwirkungTypes.h"

#include <functional>
#include <vector>

struct TTestChart {
    const char* Name;
    std::function<void(TCylinderwirkung&)> Set; // the extents are calculated afterwards
    bool Overlapping;                           // some square lies in several ranges
    bool Large;                                 // too large for a slow check of every square
};

const std::vector<TTestChart>& TestCharts();
