// SPDX-License-Identifier: MIT
#pragma once

// A measured program run from outside, started anew through the small
// measuring program (Measure.cpp); its times and peak memory are what the
// kernel reports at its end.

#include <string>

struct TChildRun {
    double WallSeconds = 0;
    double CpuSeconds = 0; // user and system time of all its threads
    double PeakResidentMb = 0;
};

// Throws when the program cannot start or does not end with status 0.
TChildRun RunChild(const std::string& Measure, const std::string& Program);
