#pragma once

// The model as the window fills it: from its start texts, and after the
// typing that gives the largest chart the field limits allow.

#include <cstdint>

class TCylinderwirkung;

// The size of the largest chart: sphere -121 to 101, cylinder 0 to 21.
constexpr int32_t kMaxChartWidth = 1272;
constexpr int32_t kMaxChartHeight = 12538;

void SetStartValues(TCylinderwirkung& Model);
// Range 1 from sphere -100 with cylinders up to 20, range 2 up to sphere 100.
void SetMaxValues(TCylinderwirkung& Model);
