// SPDX-License-Identifier: MIT
#pragma once

// The German texts that more than one part of the program writes.

#include <cstdint>
#include <string>

// Range I as the window, its explanations and its names for screen readers
// call it: "Lieferbereich 2".
inline std::string RangeName(int32_t I) {
    return "Lieferbereich " + std::to_string(I);
}
