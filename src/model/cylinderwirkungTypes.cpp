// SPDX-License-Identifier: MIT
#include "cylinderwirkungTypes.h"

#include "ChartGeometry.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <stdexcept>
#include <string>

using namespace ChartGeometry;

namespace {

// The cylinder tolerance 0.001 in extended precision, rounded once, to be
// added and subtracted.
constexpr TExtended kCylTolerance = TExtended::FromInteger(1) / TExtended::FromInteger(1000);
constexpr TExtended kMinusCylTolerance = TExtended::FromInteger(-1) / TExtended::FromInteger(1000);
constexpr TExtended kHundred = TExtended::FromInteger(100);

// V as far as the largest chart reaches, NaN as 0: every size counted from
// it stays small.
double WithinChart(double V, double Lowest, double Highest) {
    return std::isnan(V) ? 0 : std::clamp(V, Lowest, Highest);
}

TCylinderShares SharesOf(const TRange& R) {
    const TExtended Von = TExtended::FromInteger(R.CylWirkVon) / kHundred;
    const TExtended Bis = TExtended::FromInteger(R.CylWirkBis) / kHundred;
    return {Von,
            Bis,
            double(Von),
            double(Bis),
            TExtended(double(Von)) == Von,
            TExtended(double(Bis)) == Bis};
}

// Every test compares a sum Base + Factor * Share, formed in extended
// precision, with a limit: the effective spheres (sphere, cylinder and a
// share) and the cylinder with its tolerance (cylinder, 1 and the tolerance).
TExtended Effective(double Base, double Factor, const TExtended& Share) {
    return TExtended(Base) + TExtended(Factor) * Share;
}

// A double split into halves of at most 26 significant bits each, whose
// products with another's halves are exact.
struct THalves {
    double Hi;
    double Lo;
};
THalves Halves(double A) {
    constexpr double kSplitter = 0x1p27 + 1;
    const double C = kSplitter * A;
    const double Hi = C - (C - A);
    return {Hi, A - Hi};
}

// Whether Product and Sum are Base + Factor * Share exactly, told by the
// rounding errors of the product (Dekker) and of the sum (Knuth), each found
// without error. Factor and Share are kept where no partial product
// overflows or underflows; NaN and infinities never count as exact.
bool ExactInDouble(double Base, double Factor, double Share, double Product, double Sum) {
    const auto Moderate = [](double X) {
        return X == 0 || (std::fabs(X) >= 0x1p-400 && std::fabs(X) <= 0x1p400);
    };
    if (!Moderate(Factor) || !Moderate(Share))
        return false;
    const auto [FactorHi, FactorLo] = Halves(Factor);
    const auto [ShareHi, ShareLo] = Halves(Share);
    const double ProductError =
        ((FactorHi * ShareHi - Product) + FactorHi * ShareLo + FactorLo * ShareHi) +
        FactorLo * ShareLo;
    const double BaseInSum = Sum - Product;
    const double SumError = (Product - (Sum - BaseInSum)) + (Base - BaseInSum);
    return ProductError == 0 && SumError == 0;
}

// The sum against Limit where the quick look cannot tell: from the double
// sum where that is exact, as most often on a limit on the chart's grid
// (the extended sum then equals it), else from the extended sum. NaN is
// unordered.
std::partial_ordering ExactOrder(double Base, double Factor, const TExtended& Share,
                                 double ShareNear, bool ShareExact, double Limit) {
    const double Product = Factor * ShareNear;
    const double Sum = Base + Product;
    if (ShareExact && ExactInDouble(Base, Factor, ShareNear, Product, Sum))
        return Sum <=> Limit;
    return Effective(Base, Factor, Share) <=> Limit;
}

// The sum against Limit, told from the same sum in double precision where
// that lies farther from Limit than both sums' rounding errors together can
// reach (several times over), else exactly.
inline std::partial_ordering Order(double Base, double Factor, const TExtended& Share,
                                   double ShareNear, bool ShareExact, double Limit) {
    const double Product = Factor * ShareNear;
    const double Sum = Base + Product;
    const double Reach = (std::fabs(Base) + 4 * std::fabs(Product)) * 0x1p-50 + 0x1p-1000;
    if (Sum - Limit > Reach)
        return std::partial_ordering::greater;
    if (Limit - Sum > Reach)
        return std::partial_ordering::less;
    return ExactOrder(Base, Factor, Share, ShareNear, ShareExact, Limit);
}

// How much of a range's tests a caller needs: whether it covers the
// prescription (the tests stop at the first that fails), every test, or every
// test with the effective spheres.
enum class TDepth { Coverage, Tests, Explained };

// The cylinder tests of a range, each alone.
constexpr double kToleranceNear = double(kCylTolerance);

bool CylVonHolds(const TRange& R, const TPrescription& P) {
    return !(Order(P.Cyl, 1, kCylTolerance, kToleranceNear, false, std::fabs(R.CylVon)) < 0);
}

bool CylBisHolds(const TRange& R, const TPrescription& P) {
    return !(Order(P.Cyl, 1, kMinusCylTolerance, -kToleranceNear, false, std::fabs(R.CylBis)) > 0);
}

// The sphere tests of a range, each alone.
bool SphVonHolds(const TRange& R, const TCylinderShares& Shares, const TPrescription& P) {
    return !(Order(P.Sph, P.Cyl, Shares.Von, Shares.VonNear, Shares.VonExact, R.SphVon) < 0);
}

bool SphBisHolds(const TRange& R, const TCylinderShares& Shares, const TPrescription& P) {
    return !(Order(P.Sph, P.Cyl, Shares.Bis, Shares.BisNear, Shares.BisExact, R.SphBis) > 0);
}

// Range R's tests of a prescription in plus-cylinder form; none for a range
// that is off. Each is written as the negated failure, so that NaN passes.
template <TDepth Depth>
TRangeTests TestRange(const TRange& R, const TCylinderShares& Shares, const TPrescription& P) {
    TRangeTests T;
    T.Verwenden = R.Verwenden;
    if (!T.Verwenden)
        return T;
    if constexpr (Depth == TDepth::Explained) {
        T.CylVonMet = !(Effective(P.Cyl, 1, kCylTolerance) < std::fabs(R.CylVon));
        T.CylBisMet = !(Effective(P.Cyl, 1, kMinusCylTolerance) > std::fabs(R.CylBis));
        T.SphVonWirk = Effective(P.Sph, P.Cyl, Shares.Von);
        T.SphVonMet = !(T.SphVonWirk < R.SphVon);
        T.SphBisWirk = Effective(P.Sph, P.Cyl, Shares.Bis);
        T.SphBisMet = !(T.SphBisWirk > R.SphBis);
    } else {
        constexpr bool kAll = Depth == TDepth::Tests;
        T.CylVonMet = CylVonHolds(R, P);
        T.CylBisMet = (kAll || T.CylVonMet) && CylBisHolds(R, P);
        T.SphVonMet = (kAll || T.CylBisMet) && SphVonHolds(R, Shares, P);
        T.SphBisMet = (kAll || T.SphVonMet) && SphBisHolds(R, Shares, P);
    }
    return T;
}

// Tests every range and hands each range's tests to Keep; the highest range
// that covers the prescription decides, 0 when none does.
template <TDepth Depth, size_t N, typename KeepFn>
int32_t DecidingRange(const std::array<TRange, N>& Ranges,
                      const std::array<TCylinderShares, N>& Shares, const TPrescription& Tested,
                      KeepFn Keep) {
    int32_t Deciding = 0;
    for (size_t I = 0; I < N; ++I) {
        const TRangeTests T = TestRange<Depth>(Ranges[I], Shares[I], Tested);
        Keep(I, T);
        // No early exit: a later covering range overrides.
        if (T.Covers())
            Deciding = int32_t(I + 1);
    }
    return Deciding;
}

size_t RangeIndex(int32_t I) {
    if (I < 1 || I > kRangeCount)
        throw std::out_of_range("delivery range index " + std::to_string(I) + " is not 1.." +
                                std::to_string(kRangeCount));
    return size_t(I - 1);
}

} // namespace

TPrescription Transpose(double Sph, double Cyl, bool PlusCylinder) {
    // The sum is extended, as every sum of the model, and kept as a double.
    if (PlusCylinder ? Cyl < 0 : Cyl > 0)
        return {double(TExtended(Sph) + TExtended(Cyl)), -Cyl, true};
    return {Sph, Cyl, false};
}

TCylinderwirkung::TCylinderwirkung() {
    SetPlusCylinder(true);
}

TRange& TCylinderwirkung::Range(int32_t I) {
    return FRanges[RangeIndex(I)];
}

const TRange& TCylinderwirkung::Range(int32_t I) const {
    return FRanges[RangeIndex(I)];
}

double TCylinderwirkung::Signed(double V) const {
    return FPlusCylinder ? std::fabs(V) : -std::fabs(V);
}

void TCylinderwirkung::SetRange(int32_t I, const TRange& NewRange) {
    TRange& Stored = Range(I);
    Stored = NewRange;
    Stored.CylVon = Signed(NewRange.CylVon);
    Stored.CylBis = Signed(NewRange.CylBis);
    UpdateShares(I);
}

void TCylinderwirkung::UpdateShares(int32_t I) {
    FShares[RangeIndex(I)] = SharesOf(Range(I));
}

TRange TCylinderwirkung::GetRange(int32_t I) const {
    return Range(I);
}

void TCylinderwirkung::SetSphVon(int32_t I, double V) {
    Range(I).SphVon = V;
}

void TCylinderwirkung::SetSphBis(int32_t I, double V) {
    Range(I).SphBis = V;
}

void TCylinderwirkung::SetCylVon(int32_t I, double V) {
    Range(I).CylVon = Signed(V);
}

void TCylinderwirkung::SetCylBis(int32_t I, double V) {
    Range(I).CylBis = Signed(V);
}

void TCylinderwirkung::SetCylWirkVon(int32_t I, int32_t P) {
    Range(I).CylWirkVon = P;
    UpdateShares(I);
}

void TCylinderwirkung::SetCylWirkBis(int32_t I, int32_t P) {
    Range(I).CylWirkBis = P;
    UpdateShares(I);
}

void TCylinderwirkung::SetVerwenden(int32_t I, bool B) {
    Range(I).Verwenden = B;
}

void TCylinderwirkung::SetPlusCylinder(bool B) {
    FPlusCylinder = B;
    for (TRange& R : FRanges) {
        R.CylVon = Signed(R.CylVon);
        R.CylBis = Signed(R.CylBis);
    }
}

void TCylinderwirkung::SetTestSph(double V) {
    FTestSph = V;
}

void TCylinderwirkung::SetTestCyl(double V) {
    FTestCyl = V;
}

void TCylinderwirkung::SetMinSph(double V) {
    FMinSph = V;
    FMinSphWhole = int32_t(std::trunc(WithinChart(V, kLowestMinSph, kHighestMaxSph)));
}

void TCylinderwirkung::SetMaxSph(double V) {
    FMaxSph = V;
    FMaxSphWhole = int32_t(std::trunc(WithinChart(V, kLowestMinSph, kHighestMaxSph)));
}

void TCylinderwirkung::SetMaxCyl(double V) {
    FMaxCyl = V;
    FMaxCylInChart = WithinChart(V, 0, kHighestMaxCyl);
}

double TCylinderwirkung::GetSphVon(int32_t I) const {
    return Range(I).SphVon;
}

double TCylinderwirkung::GetSphBis(int32_t I) const {
    return Range(I).SphBis;
}

double TCylinderwirkung::GetCylVon(int32_t I) const {
    return Range(I).CylVon;
}

double TCylinderwirkung::GetCylBis(int32_t I) const {
    return Range(I).CylBis;
}

int32_t TCylinderwirkung::GetCylWirkVon(int32_t I) const {
    return Range(I).CylWirkVon;
}

int32_t TCylinderwirkung::GetCylWirkBis(int32_t I) const {
    return Range(I).CylWirkBis;
}

bool TCylinderwirkung::GetVerwenden(int32_t I) const {
    return Range(I).Verwenden;
}

void TCylinderwirkung::CalcExtents() {
    SetMinSph(0);
    SetMaxSph(0);
    SetMaxCyl(0);
    for (const TRange& R : FRanges) {
        if (R.SphBis > FMaxSph)
            SetMaxSph(R.SphBis);
        if (R.SphVon - std::fabs(R.CylBis) < FMinSph)
            SetMinSph(R.SphVon - std::fabs(R.CylBis));
        if (std::fabs(R.CylVon) > FMaxCyl)
            SetMaxCyl(std::fabs(R.CylVon));
        if (std::fabs(R.CylBis) > FMaxCyl)
            SetMaxCyl(std::fabs(R.CylBis));
    }
    // Truncation stays in floating point: the limits may be far beyond int.
    SetMinSph(std::trunc(FMinSph) - 1);
    SetMaxSph(std::trunc(FMaxSph) + 1);
    SetMaxCyl(std::trunc(FMaxCyl) + 1);
    if (FMaxCyl < 2)
        SetMaxCyl(2);

    if (FMinSph < kLowestMinSph)
        SetMinSph(kLowestMinSph);
    if (FMaxSph > kHighestMaxSph)
        SetMaxSph(kHighestMaxSph);
    if (FMaxCyl > kHighestMaxCyl)
        SetMaxCyl(kHighestMaxCyl);
}

TClassification TCylinderwirkung::Classify(double Sph, double Cyl) const {
    TClassification Result;
    Result.Tested = Transpose(Sph, Cyl, true);
    Result.Deciding = DecidingRange<TDepth::Explained>(
        FRanges, FShares, Result.Tested,
        [&Result](size_t I, const TRangeTests& T) { Result.Ranges[I] = T; });
    return Result;
}

TRangeTests TCylinderwirkung::ClassifyRange(int32_t I, double Sph, double Cyl) const {
    return TestRange<TDepth::Tests>(Range(I), FShares[RangeIndex(I)], Transpose(Sph, Cyl, true));
}

bool TCylinderwirkung::CylindersMet(int32_t I, double Cyl) const {
    const TRange& R = Range(I);
    // The sphere plays no part in the cylinder tests.
    const TPrescription P = Transpose(0, Cyl, true);
    return R.Verwenden && CylVonHolds(R, P) && CylBisHolds(R, P);
}

bool TCylinderwirkung::SphVonMet(int32_t I, double Sph, double Cyl) const {
    const TRange& R = Range(I);
    return R.Verwenden && SphVonHolds(R, FShares[RangeIndex(I)], Transpose(Sph, Cyl, true));
}

bool TCylinderwirkung::SphBisMet(int32_t I, double Sph, double Cyl) const {
    const TRange& R = Range(I);
    return R.Verwenden && SphBisHolds(R, FShares[RangeIndex(I)], Transpose(Sph, Cyl, true));
}

TCoverage TCylinderwirkung::GetCoverage(double Sph, double Cyl) const {
    TCoverage Result;
    Result.Deciding = DecidingRange<TDepth::Coverage>(FRanges, FShares, Transpose(Sph, Cyl, true),
                                                      [&Result](size_t, const TRangeTests& T) {
                                                          if (T.Covers())
                                                              ++Result.Covering;
                                                      });
    return Result;
}

TColor TCylinderwirkung::GetFarbe(double Sph, double Cyl) const {
    // Keeps none of the tests and makes no more than it needs: this runs for
    // each square of every paint.
    return GetRangeColor(DecidingRange<TDepth::Coverage>(
        FRanges, FShares, Transpose(Sph, Cyl, true), [](size_t, const TRangeTests&) {}));
}

TColor TCylinderwirkung::GetRangeColor(int32_t I) {
    return I == 0 ? kNoRangeColor : GetRangeColorAndName(I).Color;
}

const TRangeColor& TCylinderwirkung::GetRangeColorAndName(int32_t I) {
    return kRangeColors[RangeIndex(I)];
}

int32_t TCylinderwirkung::GetSphGroupCount() const {
    return std::max(0, FMaxSphWhole - FMinSphWhole + 1);
}

int32_t TCylinderwirkung::GetMaxCylWhole() const {
    return int32_t(std::nearbyint(FMaxCylInChart));
}

// MaxCyl + 1 groups, column 0 being one, the sum rounded half to even: at a
// half, one more or one fewer than the columns fill.
int32_t TCylinderwirkung::GetChartWidth() const {
    return int32_t(ChartWidth(int64_t(std::nearbyint(FMaxCylInChart + 1))));
}

int32_t TCylinderwirkung::GetChartHeight() const {
    return int32_t(ChartHeight(GetSphGroupCount()));
}

// Columns 0 to N in quarter steps; rows 4 per sphere group.
int64_t TCylinderwirkung::GetColumnCount() const {
    return 4 * int64_t(GetMaxCylWhole()) + 1;
}

int64_t TCylinderwirkung::GetRowCount() const {
    return 4 * int64_t(GetSphGroupCount());
}

double TCylinderwirkung::GetColumnCyl(int64_t K) const {
    const double V = double(K / 4) + double(K % 4) * 0.25;
    return FPlusCylinder ? V : -V;
}

double TCylinderwirkung::GetRowSph(int64_t J) const {
    return (FMaxSph + 0.75) - (double(J / 4) + double(J % 4) * 0.25);
}
