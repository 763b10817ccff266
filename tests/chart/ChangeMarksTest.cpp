// SPDX-License-Identifier: MIT
// The marks of the squares whose deciding range differs from a reference's:
// on exactly those squares, at every zoom step, standing out from every
// fill, and the chart otherwise as without a reference.
#include "ChartComparison.h"
#include "ChartPainter.h"

#include "Canvas.h"
#include "ChartChanges.h"
#include "ChartGeometry.h"
#include "ChartHeader.h"
#include "ChartZoom.h"
#include "Colors.h"
#include "Pixels.h"
#include "StartValues.h"
#include "TestCharts.h"
#include "Texts.h"
#include "cylinderwirkungTypes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// A definition and the reference it is compared with, the chart covering both.
struct TCompared {
    TCylinderwirkung Now;
    TChartComparison Comparison;

    TCompared(const TCylinderwirkung& Reference, TCylinderwirkung Edited)
        : Now(std::move(Edited)), Comparison(Reference) {
        Now.CalcExtents();
        Comparison.CoverReference(Now);
        Comparison.Compare(Now);
    }
};

QImage Paint(const TCylinderwirkung& M, TChartZoom Zoom, const TChartComparison* Reference,
             const std::vector<TRect>& Pieces = {}) {
    TChartPainter Painter(M);
    Painter.SetZoom(Zoom);
    Painter.SetReference(Reference);
    QImage Image = FilledImage(Painter.GetWidth(), Painter.GetHeight(), 1.0, QColor(1, 2, 3));
    TCanvas Canvas(Image);
    if (Pieces.empty())
        Painter.Paint(Canvas, TRect{0, 0, Painter.GetWidth(), Painter.GetHeight()});
    else
        for (const TRect& Piece : Pieces)
            Painter.Paint(Canvas, Piece);
    return Image;
}

bool SameIn(const QImage& A, const QImage& B, const TRect& R) {
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Right; ++X)
            if (A.pixel(X, Y) != B.pixel(X, Y))
                return false;
    return true;
}

// The largest difference in grey between the square's fill and a pixel of it.
int Contrast(const QImage& Image, const TRect& R, TColor Fill) {
    const int FillGrey = qGray(ColorToQColor(Fill).rgb());
    int Most = 0;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Right; ++X)
            Most = std::max(Most, std::abs(qGray(Image.pixel(X, Y)) - FillGrey));
    return Most;
}

TCylinderwirkung Defined(const std::function<void(TCylinderwirkung&)>& Set) {
    TCylinderwirkung M;
    Set(M);
    M.CalcExtents();
    return M;
}

// Pairs that move squares between every kind of fill: ranges off and on,
// either notation, overlaps, a chart that grows.
std::vector<std::pair<TCylinderwirkung, TCylinderwirkung>> Pairs() {
    std::vector<std::pair<TCylinderwirkung, TCylinderwirkung>> Result;
    for (const TTestChart& Before : TestCharts())
        for (const TTestChart& After : TestCharts())
            if (!Before.Large && !After.Large && &Before != &After)
                Result.emplace_back(Defined(Before.Set), Defined(After.Set));
    return Result;
}

// At every zoom step, a square looks different with the reference than
// without exactly where its deciding range differs, square by square, and
// there it carries a pixel that stands out from its fill in grey.
TEST(ChangeMarks, MarkExactlyTheChangedSquaresAtEveryZoomStep) {
    for (const auto& [Reference, Edited] : Pairs()) {
        const TCompared C(Reference, Edited);
        for (const TChartZoom Zoom : kZoomSteps) {
            const QImage Plain = Paint(C.Now, Zoom, nullptr);
            const QImage Marked = Paint(C.Now, Zoom, &C.Comparison);
            TChartPainter Painter(C.Now);
            Painter.SetZoom(Zoom);
            int Changed = 0;
            bool Failed = false;
            // Zoomed far out, the test square's ring lies over its neighbours.
            const std::optional<TRect> Ring = Painter.TestSquare();
            Painter.ForEachSquare([&](const TChartSquare& Square) {
                if (Ring && *Ring != Square.Rect && RectsIntersect(*Ring, Square.Rect))
                    return;
                const int32_t Before = Reference.Classify(Square.Sph, Square.Cyl).Deciding;
                const int32_t After = C.Now.Classify(Square.Sph, Square.Cyl).Deciding;
                const bool Same = SameIn(Plain, Marked, Square.Rect);
                if (Failed || Same == (Before == After))
                    return;
                Failed = true;
                ADD_FAILURE() << "zoom " << Zoom.Parts() << ": Sph " << Square.Sph << ", Zyl "
                              << Square.Cyl << ", before " << Before << ", after " << After;
            });
            Painter.ForEachSquare([&](const TChartSquare& Square) {
                const int32_t Before = Reference.Classify(Square.Sph, Square.Cyl).Deciding;
                const int32_t After = C.Now.Classify(Square.Sph, Square.Cyl).Deciding;
                if (Before == After)
                    return;
                ++Changed;
                const bool UnderRing =
                    Ring && *Ring != Square.Rect && RectsIntersect(*Ring, Square.Rect);
                if (!Failed && !UnderRing &&
                    Contrast(Marked, Square.Rect, TCylinderwirkung::GetRangeColor(After)) < 128) {
                    Failed = true;
                    ADD_FAILURE() << "zoom " << Zoom.Parts() << ": the mark at Sph " << Square.Sph
                                  << ", Zyl " << Square.Cyl << " does not stand out";
                }
            });
            EXPECT_EQ(Changed, C.Comparison.Changed());
            if (Failed)
                return;
        }
    }
}

// A changed square keeps its fill, whatever it is, but in its mark's rows,
// and its mark differs from that of a square several ranges cover.
TEST(ChangeMarks, KeepTheFillAndDifferFromTheOverlapMark) {
    // Range I alone covers a column of squares at sphere I - 4; the
    // reference has them all white, and range 1 over every one.
    TCylinderwirkung Edited;
    for (int32_t I = 1; I <= kRangeCount; ++I)
        SetRange(Edited, I, {double(I) - 4, double(I) - 4, 0, 2, 0, 0});
    TCylinderwirkung Reference = Defined([](TCylinderwirkung& M) {
        SetRange(M, 1, {-3, 1, 0, 2, 0, 0});
        SetRange(M, 2, {-10, -10, 0, 0, 0, 0});
    });
    Reference.SetVerwenden(1, false);
    const TCompared C(Reference, Edited);
    TCylinderwirkung Overlapped = C.Now;
    SetRange(Overlapped, 1, {-4, 1, 0, 2, 0, 0});
    Overlapped.SetUeberschneidungenZeigen(true);
    const QImage Marked = Paint(C.Now, {}, &C.Comparison);
    const QImage Overlaps = Paint(Overlapped, {}, nullptr);
    TChartPainter Painter(C.Now);
    int Seen = 0;
    Painter.ForEachSquare([&](const TChartSquare& Square) {
        if (Square.Cyl != 1)
            return;
        const int32_t I = C.Now.GetCoverage(Square.Sph, Square.Cyl).Deciding;
        if (I == 0)
            return;
        ++Seen;
        const TRect& R = Square.Rect;
        const TRect Inside{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
        const TColor Fill = TCylinderwirkung::GetRangeColor(I);
        const int32_t Across = Inside.Right - Inside.Left;
        const int32_t Down = Inside.Bottom - Inside.Top - ChartGeometry::kChangeMarkHeight;
        EXPECT_GE(CountPixels(Marked, Inside, Fill), Across * Down) << "range " << I;
        EXPECT_GE(Contrast(Marked, Inside, Fill), 128) << "range " << I;
        if (I > 1) {
            EXPECT_FALSE(SameIn(Marked, Overlaps, R)) << "range " << I;
        }
    });
    EXPECT_EQ(Seen, kRangeCount);
}

TEST(ChangeMarks, AReferenceThatDecidesEverySquareAlikeChangesNoPixel) {
    for (const TTestChart& Chart : TestCharts()) {
        const TCylinderwirkung M = Defined(Chart.Set);
        // The other notation re-signs the limits only.
        TCylinderwirkung Reference = M;
        Reference.SetPlusCylinder(!M.GetPlusCylinder());
        const TCompared C(Reference, M);
        EXPECT_EQ(C.Comparison.Changed(), 0) << Chart.Name;
        EXPECT_TRUE(Paint(C.Now, {}, &C.Comparison) == Paint(M, {}, nullptr)) << Chart.Name;
    }
}

// Painted in strips of a few rows, which classifies square by square, the
// marks are those of the whole chart, which goes by the runs.
TEST(ChangeMarks, PaintedInStripsEqualTheWholeChart) {
    const TCylinderwirkung Reference = Defined(SetMaxValues);
    const TCylinderwirkung Edited = Defined([](TCylinderwirkung& M) {
        SetMaxValues(M);
        M.SetCylWirkBis(1, 50);
        M.SetSphVon(2, 0.25);
        M.SetVerwenden(3, false);
    });
    const TCompared C(Reference, Edited);
    ASSERT_GT(C.Comparison.Changed(), 0);
    for (const TChartZoom Zoom : {kZoomSteps.front(), kZoomSteps.back()}) {
        TChartPainter Painter(C.Now);
        Painter.SetZoom(Zoom);
        std::vector<TRect> Strips;
        for (int Top = 0; Top < Painter.GetHeight(); Top += 150)
            Strips.push_back({0, Top, Painter.GetWidth(), Top + 150});
        EXPECT_TRUE(Paint(C.Now, Zoom, &C.Comparison, Strips) == Paint(C.Now, Zoom, &C.Comparison))
            << "zoom " << Zoom.Parts();
    }
}

// Each edit with a reference set repaints what its marks changed: the
// stale squares painted over the chart before give the chart after.
TEST(ChangeMarks, AnEditRepaintsTheMarksItChanges) {
    const TCylinderwirkung Reference = Defined(SetStartValues);
    const std::vector<std::function<void(TCylinderwirkung&)>> Edits{
        [](TCylinderwirkung& M) { M.SetCylWirkBis(1, 50); },
        [](TCylinderwirkung& M) { M.SetCylWirkBis(1, 100); },
        [](TCylinderwirkung& M) { M.SetSphVon(3, -2.75); },
        [](TCylinderwirkung& M) { M.SetVerwenden(2, false); },
        [](TCylinderwirkung& M) { M.SetVerwenden(2, true); },
    };
    TCylinderwirkung Edited = Reference;
    TChartComparison Comparison(Reference);
    TChartSummarizer Runs;
    TChartChanges Changes(Runs);
    const TRect All{0, 0, 10000, 10000};
    // As the window does after each edit.
    const auto Recalculate = [&] {
        TCylinderwirkung Now = Edited;
        Now.CalcExtents();
        Comparison.CoverReference(Now);
        Runs.Summarize(Now);
        Comparison.Compare(Now, Runs);
        return Now;
    };
    const TCylinderwirkung First = Recalculate();
    Changes.Track(First, All);
    QImage Shown = Paint(First, {}, &Comparison);
    for (size_t E = 0; E < Edits.size(); ++E) {
        Edits[E](Edited);
        const TCylinderwirkung Now = Recalculate();
        const TChartChanges::TStale Stale = Changes.Track(Now, All);
        ASSERT_FALSE(Stale.All) << E;
        TChartPainter Painter(Now);
        Painter.SetReference(&Comparison);
        {
            TCanvas Canvas(Shown);
            Painter.Paint(Canvas, Stale.Rects);
        }
        EXPECT_TRUE(Shown == Paint(Now, {}, &Comparison)) << "edit " << E;
    }
}

// A compared chart's header tells both definitions, the moves, and what
// the marks and white mean; without a reference it is the plain header.
TEST(ChangeMarks, TheHeaderTellsTheReferenceTheMovesAndTheMarks) {
    const TCylinderwirkung Reference = Defined(SetStartValues);
    TCylinderwirkung Edited = Reference;
    Edited.SetVerwenden(2, false);
    const TCompared C(Reference, Edited);
    const std::vector<std::string> Plain = TChartHeader(C.Now).GetTexts();
    EXPECT_EQ(TChartHeader(C.Now, nullptr, "alt.zylw").GetTexts(), Plain);
    const std::vector<std::string> Texts =
        TChartHeader(C.Now, &C.Comparison, "alt.zylw").GetTexts();
    ASSERT_GT(Texts.size(), Plain.size());
    EXPECT_TRUE(std::equal(Plain.begin(), Plain.end(), Texts.begin()));
    std::vector<std::string> Added(Texts.begin() + std::ptrdiff_t(Plain.size()), Texts.end());
    // The reference's own lines are its plain header's notation and ranges.
    std::vector<std::string> ReferenceLines = TChartHeader(Reference).GetTexts();
    ReferenceLines.resize(size_t(kWindowRangeCount + 1));
    std::vector<std::string> Expected{"Vorher („alt.zylw“):"};
    Expected.insert(Expected.end(), ReferenceLines.begin(), ReferenceLines.end());
    for (const std::string& Line : {std::string("Vergleich mit „alt.zylw“:"),
                                    std::string("Lieferbereich 2 → Weiß: 63 Felder"),
                                    std::string("Lieferbereich 2 → Lieferbereich 1: 9 Felder"),
                                    std::string("Balken oben im Feld: jetzt ein anderer "
                                                "Lieferbereich als vorher")})
        Expected.push_back(Line);
    EXPECT_EQ(Added, Expected);
    // Range 2 is on in the reference only.
    EXPECT_EQ(Added[3].rfind(RangeName(2) + " (ein)", 0), 0u) << Added[3];
}

} // namespace
