// SPDX-License-Identifier: MIT
#pragma once

// The delivery-range model: five ranges, the cylinder notation they are
// given in and a test prescription; the chart's extents and the colour of
// the range that covers a prescription. The chart is painted by
// TChartPainter (ChartPainter.h), which needs the drawing layer.

#include "ColorValues.h"
#include "Extended80.h"

#include <array>
#include <cstdint>
#include <string_view>

// The delivery ranges the model holds, numbered from 1; the window shows the
// first kWindowRangeCount of them.
inline constexpr int32_t kRangeCount = 5;
inline constexpr int32_t kWindowRangeCount = 3;
static_assert(kWindowRangeCount <= kRangeCount);

// One delivery range: its sphere and cylinder limits, the percentages of
// the cylinder added to the sphere before the lower and the upper sphere
// limit is tested, and whether it takes part at all.
struct TRange {
    double SphVon = 0;
    double SphBis = 0;
    double CylVon = 0;
    double CylBis = 0;
    int32_t CylWirkVon = 0;
    int32_t CylWirkBis = 0;
    bool Verwenden = false;

    friend bool operator==(const TRange&, const TRange&) = default;
};

// A range's colour in the chart and its German name in the explanations.
struct TRangeColor {
    TColor Color;
    std::string_view Name;
};

// Range I's at index I - 1. A prescription no range covers is white.
inline constexpr std::array<TRangeColor, kRangeCount> kRangeColors{{
    {clGreen, "grün"},
    {clMaroon, "rotbraun"},
    {clPurple, "lila"},
    {clTeal, "blaugrün"},
    {clRed, "rot"},
}};
inline constexpr TColor kNoRangeColor = clWhite;

// A prescription in one cylinder notation.
struct TPrescription {
    double Sph = 0;
    double Cyl = 0;
    bool Transposed = false; // the cylinder was given with the other notation's sign
};

// The prescription in plus-cylinder (PlusCylinder) or minus-cylinder form: a
// cylinder of the other sign is transposed to sphere + cylinder and the
// negated cylinder; a cylinder of 0, of either sign, never is.
TPrescription Transpose(double Sph, double Cyl, bool PlusCylinder);

// The fractions of the cylinder a range adds to the sphere for its lower and
// its upper sphere test: its percentages divided by 100.
struct TCylinderShares {
    TExtended Von;
    TExtended Bis;
    double VonNear = 0; // the nearest doubles, for a quick first look
    double BisNear = 0;
    bool VonExact = false; // the nearest double is the share itself
    bool BisExact = false;

    friend bool operator==(const TCylinderShares&, const TCylinderShares&) = default;
};

// One range's tests of a prescription in plus-cylinder form. Only an enabled
// range is tested; it covers the prescription when it meets all four.
struct TRangeTests {
    bool Verwenden = false;
    TExtended SphVonWirk;   // sphere + lower percentage of the cylinder
    TExtended SphBisWirk;   // sphere + upper percentage of the cylinder
    bool SphVonMet = false; // SphVonWirk is not below the lower sphere limit
    bool SphBisMet = false; // SphBisWirk is not above the upper sphere limit
    bool CylVonMet = false; // the cylinder reaches the lower limit's magnitude
    bool CylBisMet = false; // the cylinder stays within the upper limit's magnitude

    bool Covers() const { return Verwenden && SphVonMet && SphBisMet && CylVonMet && CylBisMet; }
};

// Why a prescription has its colour: every range's tests and the one that
// decides.
struct TClassification {
    TPrescription Tested;                          // the prescription in plus-cylinder form
    std::array<TRangeTests, kRangeCount> Ranges{}; // range I at index I - 1
    int32_t Deciding = 0;                          // the highest covering range; 0 when none does
};

// Which range decides a prescription's colour, and how many enabled ranges
// cover it.
struct TCoverage {
    int32_t Deciding = 0; // 0 when none covers it
    int32_t Covering = 0;
};

class TCylinderwirkung {
public:
    TCylinderwirkung();

    // Range indices run from 1 to kRangeCount; any other throws
    // std::out_of_range.
    // The cylinder limits are stored with the sign of the notation.
    void SetRange(int32_t I, const TRange& Range);
    TRange GetRange(int32_t I) const;

    void SetSphVon(int32_t I, double V);
    void SetSphBis(int32_t I, double V);
    // Stored with the sign of the notation: |V| or -|V|.
    void SetCylVon(int32_t I, double V);
    void SetCylBis(int32_t I, double V);
    void SetCylWirkVon(int32_t I, int32_t P);
    void SetCylWirkBis(int32_t I, int32_t P);
    void SetVerwenden(int32_t I, bool B);

    // Re-signs every stored cylinder limit to the new notation.
    void SetPlusCylinder(bool B);
    void SetTestSph(double V);
    void SetTestCyl(double V);
    void SetMinSph(double V);
    void SetMaxSph(double V);
    void SetMaxCyl(double V);

    double GetSphVon(int32_t I) const;
    double GetSphBis(int32_t I) const;
    double GetCylVon(int32_t I) const;
    double GetCylBis(int32_t I) const;
    int32_t GetCylWirkVon(int32_t I) const;
    int32_t GetCylWirkBis(int32_t I) const;
    bool GetVerwenden(int32_t I) const;

    double GetMinSph() const { return FMinSph; }
    double GetMaxSph() const { return FMaxSph; }
    double GetMaxCyl() const { return FMaxCyl; }
    bool GetPlusCylinder() const { return FPlusCylinder; }
    double GetTestSph() const { return FTestSph; }
    double GetTestCyl() const { return FTestCyl; }

    // Extents from every range, enabled or not, in whole dioptres; bounded
    // to sphere -121..101 and cylinder 21, the extents of the window's limits.
    void CalcExtents();

    // The tests of every enabled range for the prescription.
    TClassification Classify(double Sph, double Cyl) const;
    // The same tests of range I alone, 1 to 5, without the effective spheres.
    TRangeTests ClassifyRange(int32_t I, double Sph, double Cyl) const;
    // Whether range I is on and meets both cylinder tests, which are the
    // same for every sphere.
    bool CylindersMet(int32_t I, double Cyl) const;
    // Its lower or its upper sphere test alone, for searches that need one.
    bool SphVonMet(int32_t I, double Sph, double Cyl) const;
    bool SphBisMet(int32_t I, double Sph, double Cyl) const;
    // Classify's verdict without the tests: the deciding range and the number
    // of covering ones.
    TCoverage GetCoverage(double Sph, double Cyl) const;
    // The colour of the highest enabled range that covers the prescription,
    // white when none does.
    TColor GetFarbe(double Sph, double Cyl) const;
    // The colour of range I, 1 to kRangeCount; kNoRangeColor for 0, no range.
    static TColor GetRangeColor(int32_t I);
    // Range I's colour and its name, 1 to kRangeCount.
    static const TRangeColor& GetRangeColorAndName(int32_t I);

    // What the chart counts of the extents stays within the largest chart,
    // whatever the setters were given; NaN counts as 0. The sphere groups
    // run from MinSph to MaxSph, both truncated; none when MinSph is the
    // larger.
    int32_t GetSphGroupCount() const;
    // The last whole cylinder of the chart's columns: MaxCyl rounded half to
    // even, 0 to kHighestMaxCyl.
    int32_t GetMaxCylWhole() const;
    int32_t GetChartWidth() const;
    int32_t GetChartHeight() const;

    // The chart's squares: column K, 0 to GetColumnCount() - 1, holds the
    // cylinder K / 4 signed with the notation; row J, 0 to GetRowCount() - 1,
    // the sphere (MaxSph + 0.75) - J / 4.
    int64_t GetColumnCount() const;
    int64_t GetRowCount() const;
    double GetColumnCyl(int64_t K) const;
    double GetRowSph(int64_t J) const;

    // Whether the chart marks the squares that several enabled ranges cover.
    void SetUeberschneidungenZeigen(bool B) { FUeberschneidungenZeigen = B; }
    bool GetUeberschneidungenZeigen() const { return FUeberschneidungenZeigen; }

    // Every value alike: equal models classify every prescription alike (a
    // zero's sign changes no test; NaN equals nothing).
    friend bool operator==(const TCylinderwirkung&, const TCylinderwirkung&) = default;

private:
    TRange& Range(int32_t I);
    const TRange& Range(int32_t I) const;
    // |V| in plus notation, -|V| in minus notation.
    double Signed(double V) const;
    // Range I's percentages as fractions, worked out once for every test.
    void UpdateShares(int32_t I);

    std::array<TRange, kRangeCount> FRanges{};
    std::array<TCylinderShares, kRangeCount> FShares{};
    double FMinSph = 0;
    double FMaxSph = 0;
    double FMaxCyl = 0;
    // The extents within the largest chart; the spheres whole, truncated.
    int32_t FMinSphWhole = 0;
    int32_t FMaxSphWhole = 0;
    double FMaxCylInChart = 0;
    double FTestCyl = 0;
    double FTestSph = 0;
    bool FPlusCylinder = false;
    bool FUeberschneidungenZeigen = false;
};
