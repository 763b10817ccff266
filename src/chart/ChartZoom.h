// SPDX-License-Identifier: MIT
#pragma once

// The chart's zoom: the squares and their gaps shrink, the label margins keep
// their size. The chart's geometry stays in its own units (those at 100 %);
// a point X of it stands at Margin + floor((X - Margin) * Scale) on screen, so
// that edges land on whole pixels and hover and painting agree exactly.

#include <algorithm>
#include <array>
#include <cstdint>

class TChartZoom {
public:
    // The scale in parts of kWhole, exact for every step.
    static constexpr int32_t kWhole = 4096;

    constexpr TChartZoom() = default;
    constexpr explicit TChartZoom(int32_t Parts) : FParts(std::clamp(Parts, 1, kWhole)) {}

    constexpr int32_t Parts() const { return FParts; }
    constexpr bool IsWhole() const { return FParts == kWhole; }
    // In tenths of a per cent, rounded: 125 for 12.5 %.
    constexpr int64_t Tenths() const { return (int64_t(FParts) * 1000 + kWhole / 2) / kWhole; }

    // A length in the chart's units, on screen.
    constexpr int64_t Length(int64_t L) const { return FloorDiv(L * FParts, kWhole); }

    // A point of the chart on screen, beyond a margin of Margin pixels.
    constexpr int64_t Point(int64_t X, int64_t Margin) const {
        return X <= Margin ? X : Margin + Length(X - Margin);
    }

    // The last point of the chart that stands at screen pixel P or before
    // it: the item of the chart covering it covers P on screen.
    constexpr int64_t Inverse(int64_t P, int64_t Margin) const {
        if (P < Margin)
            return P;
        return Margin + CeilDiv((P - Margin + 1) * kWhole, FParts) - 1;
    }

    friend constexpr bool operator==(TChartZoom, TChartZoom) = default;

private:
    static constexpr int64_t FloorDiv(int64_t A, int64_t B) {
        return A >= 0 ? A / B : -((-A + B - 1) / B);
    }
    static constexpr int64_t CeilDiv(int64_t A, int64_t B) { return -FloorDiv(-A, B); }

    int32_t FParts = kWhole;
};

// The menu's steps, largest first: 100, 75, 50, 25 and 12.5 %.
inline constexpr std::array<TChartZoom, 5> kZoomSteps{
    TChartZoom(TChartZoom::kWhole), TChartZoom(TChartZoom::kWhole * 3 / 4),
    TChartZoom(TChartZoom::kWhole / 2), TChartZoom(TChartZoom::kWhole / 4),
    TChartZoom(TChartZoom::kWhole / 8)};

// The next step in, or out, from Zoom; Zoom itself beyond the last one.
constexpr TChartZoom ZoomIn(TChartZoom Zoom) {
    for (auto Step = kZoomSteps.rbegin(); Step != kZoomSteps.rend(); ++Step)
        if (Step->Parts() > Zoom.Parts())
            return *Step;
    return Zoom;
}

constexpr TChartZoom ZoomOut(TChartZoom Zoom) {
    for (const TChartZoom Step : kZoomSteps)
        if (Step.Parts() < Zoom.Parts())
            return Step;
    return Zoom;
}

// The largest zoom, up to 100 % and down to the smallest step, at which a
// chart of Width by Height (at 100 %) with the given margins fits Visible.
constexpr TChartZoom FittedZoom(int64_t Width, int64_t Height, int64_t VisibleWidth,
                                int64_t VisibleHeight, int64_t LeftMargin, int64_t TopMargin) {
    // The largest parts at which Margin + Length(Extent - Margin) <= Visible.
    const auto Largest = [](int64_t Extent, int64_t Visible, int64_t Margin) -> int64_t {
        if (Extent <= Visible)
            return TChartZoom::kWhole;
        if (Visible < Margin)
            return 0;
        return ((Visible - Margin + 1) * TChartZoom::kWhole - 1) / (Extent - Margin);
    };
    const int64_t Parts = std::min(Largest(Width, VisibleWidth, LeftMargin),
                                   Largest(Height, VisibleHeight, TopMargin));
    return TChartZoom(int32_t(std::max<int64_t>(Parts, kZoomSteps.back().Parts())));
}
