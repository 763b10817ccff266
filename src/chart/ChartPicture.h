// SPDX-License-Identifier: MIT
#pragma once

// The whole chart as a picture file or the clipboard holds it, and as a
// document with its header above it: painted from copies of the model and of
// the comparison it is shown with, so that a job on another thread paints
// them while the window goes on. The window's outputs and the command line's
// are made here alike.

#include "PictureFile.h"

#include <cstdint>
#include <string>

class TChartComparison;
class TCylinderwirkung;

struct TChartPicture {
    int32_t Width;
    int32_t Height;
    TPicturePainter Paint;
};

// The chart alone, with the marks of Comparison where one is given.
TChartPicture ChartPicture(const TCylinderwirkung& Model, const TChartComparison* Comparison);
// The header, and the chart below it; compared, the header tells of the
// reference named ReferenceName.
TChartPicture ChartDocument(const TCylinderwirkung& Model, const TChartComparison* Comparison,
                            const std::string& ReferenceName);
// What a file of Format shows: a PNG the chart alone, as the copy is; a PDF
// the document.
TChartPicture PictureFor(TPictureFormat Format, const TCylinderwirkung& Model,
                         const TChartComparison* Comparison, const std::string& ReferenceName);
