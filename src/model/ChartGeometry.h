// SPDX-License-Identifier: MIT
#pragma once

// Where the chart puts its squares and labels, in logical pixels, and the
// largest chart there is. Column K = 4 P + Q stands for the cylinder
// P + Q / 4; row J = 4 C + R for the sphere (MaxSph + 0.75) - (C + R / 4).
// Both run in groups of a whole dioptre: column 0 alone, then four columns
// up to each whole cylinder; four rows down to each whole sphere.

#include <cstdint>

namespace ChartGeometry {

// Side of a square, its outline included.
inline constexpr int32_t kSquare = 12;
// From one square to the next inside a group.
inline constexpr int32_t kPitch = 13;
// The extra space after each group.
inline constexpr int32_t kGroupGap = 4;
// One group across or down: a whole dioptre.
inline constexpr int32_t kGroupPitch = 4 * kPitch + kGroupGap;
// The left margin carries the sphere labels, the top margin the cylinder labels.
inline constexpr int32_t kLeftMargin = 40;
inline constexpr int32_t kTopMargin = 50;
// Sphere labels have their left edge here, beside each group's whole sphere.
inline constexpr int32_t kSphLabelX = 1;
// Cylinder labels are turned upwards and start here, above each whole cylinder.
inline constexpr int32_t kCylLabelY = 45;

// The mark of a square that several ranges cover: a white square with a black
// core in the middle of the square's inside, plain on white and on every
// range colour alike, in colour, in grey and in print.
inline constexpr int32_t kMarkInset = 4;
inline constexpr int32_t kMarkSize = 4;
inline constexpr int32_t kMarkCoreInset = 5;
inline constexpr int32_t kMarkCoreSize = 2;

// The extents the window's field limits can reach (sphere -100..100, cylinder
// up to 20); anything beyond would only grow the chart past any use.
inline constexpr double kLowestMinSph = -121;
inline constexpr double kHighestMaxSph = 101;
inline constexpr double kHighestMaxCyl = 21;

constexpr int64_t ColumnX(int64_t K) {
    return kLeftMargin + kPitch * K + kGroupGap * ((K + 3) / 4);
}

constexpr int64_t RowY(int64_t J) {
    return kTopMargin + kPitch * J + kGroupGap * (J / 4);
}

// The item starting at Start(I), about kPitch + 1 pixels after the one
// before, whose square covers pixel P; -1 in a gap or before the first.
// Starts stray at most 3 pixels from Origin + (kPitch + 1) I, so the
// estimate is off by one at most.
template <typename StartFn> constexpr int64_t ItemAt(StartFn Start, int64_t Origin, int64_t P) {
    if (P < Origin)
        return -1;
    const int64_t Estimate = (P - Origin) / (kPitch + 1);
    for (int64_t I = Estimate > 0 ? Estimate - 1 : 0; I <= Estimate + 1; ++I)
        if (Start(I) <= P && P < Start(I) + kSquare)
            return I;
    return -1;
}

// The column and the row whose squares cover pixel column X and pixel row Y,
// however many the chart has; -1 in the gaps and margins.
constexpr int64_t ColumnAt(int64_t X) {
    return ItemAt(ColumnX, kLeftMargin, X);
}

constexpr int64_t RowAt(int64_t Y) {
    return ItemAt(RowY, kTopMargin, Y);
}

// Column 0 counts as a group of its own.
constexpr int64_t ChartWidth(int64_t CylGroups) {
    return CylGroups * kGroupPitch + kLeftMargin;
}

constexpr int64_t ChartHeight(int64_t SphGroups) {
    return SphGroups * kGroupPitch + kTopMargin;
}

// The largest chart: sphere kLowestMinSph to kHighestMaxSph, cylinder 0 to kHighestMaxCyl.
inline constexpr int32_t kMaxChartWidth = int32_t(ChartWidth(int64_t(kHighestMaxCyl) + 1));
inline constexpr int32_t kMaxChartHeight =
    int32_t(ChartHeight(int64_t(kHighestMaxSph - kLowestMinSph) + 1));

} // namespace ChartGeometry
