// SPDX-License-Identifier: MIT
#include "ChartOracle.h"

#include "ChartGeometry.h"
#include "cylinderwirkungTypes.h"

#include <cmath>

using namespace ChartGeometry;

namespace {

// A whole dioptre across or down: four squares a pitch apart, then the gap.
constexpr int32_t kOneGroup = 4 * kPitch + kGroupGap;

} // namespace

TRect CellRect(const TCylinderwirkung& Model, double Sph, double Cyl) {
    const double V = std::fabs(Cyl);
    const int P = int(std::floor(V));
    // Quarters are exact in binary, so on the grid the cast loses nothing: 1.25 gives P 1, Q 1 and
    // two gaps, while 1.0 gives P 1, Q 0 and one gap.
    const int Q = int((V - P) * 4);
    // Column 0 stands alone; 0.25 starts the next whole cylinder's group.
    const int X = 4 * kPitch * P + kPitch * Q + kLeftMargin + kGroupGap * int(std::trunc(V + 0.75));
    // The top row is 0.75 above the largest sphere. That sphere itself has Down 0.75, so C 0 and R
    // 3; a quarter less has Down 1.0 and opens the next group.
    const double Down = (Model.GetMaxSph() + 0.75) - Sph;
    const int C = int(std::floor(Down));
    const int R = int((Down - C) * 4);
    const int Y = kOneGroup * C + kPitch * R + kTopMargin;
    return {X, Y, X + kSquare, Y + kSquare};
}

TAnchor SphLabelAnchor(const TCylinderwirkung& Model, double Sph) {
    return {kSphLabelX, CellRect(Model, Sph, 0).Top};
}

TAnchor CylLabelAnchor(const TCylinderwirkung& Model, double Cyl) {
    // Sphere 0 is arbitrary here, as Left depends on the cylinder alone.
    return {CellRect(Model, 0, Cyl).Left, kCylLabelY};
}

int32_t WidthOfGroups(int32_t Groups) {
    return kLeftMargin + Groups * kOneGroup;
}

int32_t HeightOfGroups(int32_t Groups) {
    return kTopMargin + Groups * kOneGroup;
}

namespace {

int32_t Zoomed(int32_t P, int32_t Margin, double Scale) {
    // Only the distance past the margin is scaled: 10 pixels beyond it at 1.25 become 12.
    return P <= Margin ? P : Margin + int32_t(std::floor((P - Margin) * Scale));
}

} // namespace

int32_t ZoomedX(int32_t X, double Scale) {
    return Zoomed(X, kLeftMargin, Scale);
}

int32_t ZoomedY(int32_t Y, double Scale) {
    return Zoomed(Y, kTopMargin, Scale);
}

TRect ZoomedRect(const TRect& R, double Scale) {
    // Edges are scaled, not sizes, so equal squares can differ by a pixel in width.
    return {ZoomedX(R.Left, Scale), ZoomedY(R.Top, Scale), ZoomedX(R.Right, Scale),
            ZoomedY(R.Bottom, Scale)};
}
