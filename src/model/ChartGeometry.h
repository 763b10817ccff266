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
// The white line between two squares of a group.
inline constexpr int32_t kSquareGap = 1;
// From one square to the next inside a group.
inline constexpr int32_t kPitch = kSquare + kSquareGap;
// The extra space after each group.
inline constexpr int32_t kGroupGap = 4;
// Squares never touch, and the groups follow each other in order.
static_assert(kSquareGap > 0 && kGroupGap >= 0);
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
inline constexpr int32_t kMarkSize = 4;
inline constexpr int32_t kMarkInset = (kSquare - kMarkSize) / 2;
inline constexpr int32_t kMarkCoreSize = 2;
inline constexpr int32_t kMarkCoreInset = (kSquare - kMarkCoreSize) / 2;

// Where a square is narrower, the test prescription's is ringed in red
// instead of framed inside: a ring this many pixels across at the least.
inline constexpr int32_t kTestFrameLeast = 5;

// The mark of a square whose deciding range differs from the reference's: a
// bar across the top of the square's inside, black on a white square and
// white on a range colour, at least a pixel high at every zoom; a pixel of
// the fill apart from the outline where the inside has room, so that on white
// it does not merge with the outline.
inline constexpr int32_t kChangeMarkHeight = 2;
inline constexpr int32_t kChangeMarkGap = 1;

// The extents the window's field limits can reach (sphere -100..100, cylinder
// up to 20); anything beyond would only grow the chart past any use.
inline constexpr double kLowestMinSph = -121;
inline constexpr double kHighestMaxSph = 101;
inline constexpr double kHighestMaxCyl = 21;

// Items in groups of four, Gap pixels more after each group: the last item
// starting at or before offset D from item 0's start, -1 before it. Exact for
// any gap; columns and rows are found with it.
constexpr int64_t LastItemFrom(int64_t D, int64_t Gap) {
    if (D < 0)
        return -1;
    const int64_t GroupPitch = 4 * kPitch + Gap;
    const int64_t InGroup = (D % GroupPitch) / kPitch;
    return 4 * (D / GroupPitch) + (InGroup < 3 ? InGroup : 3);
}

constexpr int64_t ColumnX(int64_t K, int64_t Gap = kGroupGap) {
    return kLeftMargin + kPitch * K + Gap * ((K + 3) / 4);
}

constexpr int64_t RowY(int64_t J, int64_t Gap = kGroupGap) {
    return kTopMargin + kPitch * J + Gap * (J / 4);
}

// The last column or row starting at or before pixel column X or pixel row
// Y, however many the chart has; -1 before the first. Column 0 stands alone,
// so column K is item K + 3 of groups that start 3 pitches left of it.
constexpr int64_t LastColumnFrom(int64_t X, int64_t Gap = kGroupGap) {
    const int64_t Item = LastItemFrom(X - kLeftMargin + 3 * kPitch, Gap);
    return Item < 3 ? -1 : Item - 3;
}

constexpr int64_t LastRowFrom(int64_t Y, int64_t Gap = kGroupGap) {
    return LastItemFrom(Y - kTopMargin, Gap);
}

// The column and the row whose squares cover pixel column X and pixel row Y,
// however many the chart has; -1 in the gaps and margins.
constexpr int64_t ColumnAt(int64_t X, int64_t Gap = kGroupGap) {
    const int64_t K = LastColumnFrom(X, Gap);
    return K >= 0 && X < ColumnX(K, Gap) + kSquare ? K : -1;
}

constexpr int64_t RowAt(int64_t Y, int64_t Gap = kGroupGap) {
    const int64_t J = LastRowFrom(Y, Gap);
    return J >= 0 && Y < RowY(J, Gap) + kSquare ? J : -1;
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
