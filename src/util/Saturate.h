// SPDX-License-Identifier: MIT
#pragma once

// Conversions to int32 that stop at its limits instead of overflowing.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// NaN gives 0; the fraction is cut off.
inline int32_t SaturateToInt32(double V) {
    if (std::isnan(V))
        return 0;
    if (V <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (V >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(V);
}

inline int32_t SaturateToInt32(int64_t V) {
    return int32_t(std::clamp<int64_t>(V, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}
