// SPDX-License-Identifier: MIT
#pragma once

// What a printed or saved chart shows, written above it: the notation, each
// range with its colour, whether it is switched on, its limits and
// percentages, and the test value; compared with a reference, the
// reference's notation and ranges too, the moves, and a legend of the marks
// and of white. Taken from the model when made, so that a
// job on another thread can paint it while the model changes.

#include "Canvas.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TChartComparison;
class TCylinderwirkung;

class TChartHeader {
public:
    // Lists the window's ranges, and any other that is switched on.
    explicit TChartHeader(const TCylinderwirkung& Model);
    // Compared with Comparison's reference, named ReferenceName; none gives
    // the header above.
    TChartHeader(const TCylinderwirkung& Model, const TChartComparison* Comparison,
                 const std::string& ReferenceName);

    // The lines' texts, top to bottom.
    std::vector<std::string> GetTexts() const;

    // Its size in logical pixels, a margin round the text included.
    int32_t GetWidth() const { return FWidth; }
    int32_t GetHeight() const { return FHeight; }

    // Paints it with its top-left corner at (0, 0); the canvas's brush and
    // font are as they were afterwards.
    void Paint(TCanvas& Canvas) const;

private:
    // What a swatch carries on its fill besides its outline.
    enum class TMark { None, Change, Overlap };
    struct TLine {
        std::string Text;
        std::optional<TColor> Swatch; // a range's colour before its text
        TMark Mark = TMark::None;
    };
    void AddDefinition(const TCylinderwirkung& Model);
    void AddComparison(const TCylinderwirkung& Model, const TChartComparison& Comparison,
                       const std::string& ReferenceName);
    void Measure();
    static void PaintSwatch(TCanvas& Canvas, const TLine& Line, int32_t Top);
    static int32_t TextLeft(const TLine& Line);

    std::vector<TLine> FLines;
    int32_t FLinePitch = 0;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
};
