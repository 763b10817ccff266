// SPDX-License-Identifier: MIT
#pragma once

// What a printed or saved chart shows, written above it: the notation, each
// range with its colour, whether it is switched on, its limits and
// percentages, the test value and the summary; compared with a reference,
// the reference's notation and ranges too and the moves; a legend of the
// frame, the marks and white, and the date it was made. Taken from the
// model when made, so that a job on another thread can paint it while the
// model changes.

#include "Canvas.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TChartComparison;
class TCylinderwirkung;

// Today as a header writes it: "05.01.2027".
std::string TodayText();

class TChartHeader {
public:
    // Lists the window's ranges, and any other that is switched on.
    explicit TChartHeader(const TCylinderwirkung& Model);
    // Compared with Comparison's reference, named ReferenceName; none gives
    // the header above. Date, where given, is written last.
    TChartHeader(const TCylinderwirkung& Model, const TChartComparison* Comparison,
                 const std::string& ReferenceName, const std::string& Date = {});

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
    enum class TMark { None, Change, Overlap, Test };
    struct TLine {
        std::string Text;
        std::optional<TColor> Swatch; // a range's colour before its text
        TMark Mark = TMark::None;
    };
    void AddDefinition(const TCylinderwirkung& Model);
    void AddComparison(const TChartComparison& Comparison, const std::string& ReferenceName);
    void AddLegend(const TCylinderwirkung& Model);
    // A line for each of Text's.
    void AddLines(std::string Text);
    void Measure();
    static void PaintSwatch(TCanvas& Canvas, const TLine& Line, int32_t Top);
    static int32_t TextLeft(const TLine& Line);

    std::vector<TLine> FLines;
    int32_t FLinePitch = 0;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
};
