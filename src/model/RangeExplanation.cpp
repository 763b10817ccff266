// SPDX-License-Identifier: MIT
#include "RangeExplanation.h"

#include "ChartSummary.h"
#include "Dtools1.h"
#include "cylinderwirkungTypes.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace {

// How the texts speak of what is classified.
struct TSubject {
    std::string_view Heading;    // "Feld"
    std::string_view Accusative; // "das Feld"
};

constexpr TSubject kSquare{"Feld", "das Feld"};
constexpr TSubject kTestwert{"Testwert", "den Testwert"};

// X with up to Decimals decimals, of which zeros beyond the second are left out.
std::string Trimmed(double X, int32_t Decimals) {
    std::string Text = FloatToStrDec(Decimals, false, false, X);
    const size_t Point = Text.find('.');
    while (Text.size() > Point + 3 && Text.back() == '0')
        Text.pop_back();
    return Text;
}

// An effective sphere carries up to four decimals (two of the cylinder, two of
// the percentage).
std::string FmtWirk(long double X) {
    return Trimmed(double(X), 4);
}

// A typed value is shown with the decimals it has, up to more than a field
// lets anyone type; what lies beyond is a double's noise.
constexpr int32_t kTypedDecimals = 6;

std::string Prescription(double Sph, double Cyl) {
    return "Sph " + TwoDecimalText(Sph) + " / Zyl " + TwoDecimalText(Cyl);
}

std::string_view Verdict(bool Met) {
    return Met ? "erfüllt" : "nicht erfüllt";
}

std::string_view ColorName(TColor Color) {
    switch (Color) {
    case clGreen:
        return "grün";
    case clMaroon:
        return "rotbraun";
    case clPurple:
        return "lila";
    case clTeal:
        return "blaugrün";
    case clRed:
        return "rot";
    default:
        return "weiß";
    }
}

std::string RangeName(int32_t I) {
    return "Lieferbereich " + std::to_string(I);
}

// "1", "1 und 2", "1, 2 und 3".
std::string Enumerate(const std::vector<int32_t>& Numbers) {
    std::string Text;
    for (size_t K = 0; K < Numbers.size(); ++K) {
        if (K > 0)
            Text += K + 1 == Numbers.size() ? " und " : ", ";
        Text += std::to_string(Numbers[K]);
    }
    return Text;
}

std::string SphereTest(std::string_view Name, const TClassification& C, int32_t Percent,
                       long double Wirk, std::string_view Relation, double Limit, bool Met) {
    return "  " + std::string(Name) + ": " + TwoDecimalText(C.Tested.Sph) + " + " +
           std::to_string(Percent) + " % × " + TwoDecimalText(C.Tested.Cyl) + " = " +
           FmtWirk(Wirk) + " " + std::string(Relation) + " " + TwoDecimalText(Limit) + " – " +
           std::string(Verdict(Met)) + "\n";
}

std::string RangeTests(const TCylinderwirkung& M, const TClassification& C, int32_t I,
                       const TSubject& Subject) {
    const TRangeTests& T = C.Ranges[size_t(I - 1)];
    const bool CylMet = T.CylVonMet && T.CylBisMet;
    return RangeName(I) + ": deckt " + std::string(Subject.Accusative) +
           (T.Covers() ? " ab\n" : " nicht ab\n") +
           SphereTest("Sph von", C, M.GetCylWirkVon(I), T.SphVonWirk, T.SphVonMet ? "≥" : "<",
                      M.GetSphVon(I), T.SphVonMet) +
           SphereTest("Sph bis", C, M.GetCylWirkBis(I), T.SphBisWirk, T.SphBisMet ? "≤" : ">",
                      M.GetSphBis(I), T.SphBisMet) +
           "  Zyl: " + TwoDecimalText(C.Tested.Cyl) + (CylMet ? " zwischen " : " nicht zwischen ") +
           TwoDecimalText(std::fabs(M.GetCylVon(I))) + " und " +
           TwoDecimalText(std::fabs(M.GetCylBis(I))) + " – " + std::string(Verdict(CylMet)) + "\n";
}

std::string Decision(const TClassification& C, const TSubject& Subject) {
    std::vector<int32_t> Covering;
    for (int32_t I = 1; I <= int32_t(C.Ranges.size()); ++I)
        if (C.Ranges[size_t(I - 1)].Covers())
            Covering.push_back(I);
    if (C.Deciding == 0)
        return "Weiß: kein Lieferbereich deckt " + std::string(Subject.Accusative) + " ab.";
    std::string Text = "Farbe von " + RangeName(C.Deciding) + " (" +
                       std::string(ColorName(TCylinderwirkung::GetRangeColor(C.Deciding))) + ")";
    if (Covering.size() > 1)
        Text += ": Lieferbereiche " + Enumerate(Covering) + " decken " +
                std::string(Subject.Accusative) + " ab, der höchste entscheidet";
    return Text + ".";
}

// Note stands below the heading.
std::string Explain(const TCylinderwirkung& M, double Sph, double Cyl, const TSubject& Subject,
                    const std::string& Note = {}) {
    const TClassification C = M.Classify(Sph, Cyl);
    std::string Text = std::string(Subject.Heading) + " " + Prescription(Sph, Cyl) + "\n" + Note;
    if (C.Tested.Transposed)
        Text += "Transponiert zum Prüfen: " + Prescription(C.Tested.Sph, C.Tested.Cyl) + "\n";
    bool AnyEnabled = false;
    for (int32_t I = 1; I <= int32_t(C.Ranges.size()); ++I) {
        if (!C.Ranges[size_t(I - 1)].Verwenden)
            continue;
        AnyEnabled = true;
        Text += RangeTests(M, C, I, Subject);
    }
    if (!AnyEnabled)
        Text += "Kein Lieferbereich ist eingeschaltet.\n";
    return Text + Decision(C, Subject);
}

// "1 Feld", "2 Felder", or in the dative "1 Feld", "2 Feldern".
std::string Squares(int64_t N, bool Dative = false) {
    return std::to_string(N) + (N == 1 ? " Feld" : Dative ? " Feldern" : " Felder");
}

std::string RangeCount(int32_t I, const TRangeCount& R) {
    if (!R.Verwenden)
        return RangeName(I) + ": aus\n";
    std::string Text =
        RangeName(I) + ": " + std::to_string(R.Decides) + " von " + Squares(R.Covers, true) + "\n";
    for (int32_t M = 1; M <= int32_t(R.LostTo.size()); ++M)
        if (const int64_t Lost = R.LostTo[size_t(M - 1)]; Lost > 0)
            Text += "davon überdeckt: " + std::to_string(Lost) + ", von " + RangeName(M) + "\n";
    return Text;
}

} // namespace

std::string ExplainChart(const TChartSummary& Summary, int32_t Ranges) {
    std::string Text;
    std::string Warnings;
    for (int32_t I = 1; I <= int32_t(Summary.Ranges.size()); ++I) {
        const TRangeCount& R = Summary.Ranges[size_t(I - 1)];
        if (I > Ranges && !R.Verwenden)
            continue;
        Text += RangeCount(I, R);
        if (R.Verwenden && R.Decides == 0)
            Warnings += "\n" + RangeName(I) + " kommt im Diagramm nicht vor.";
    }
    return Text + "Weiß: " + Squares(Summary.White) + Warnings;
}

std::string ExplainSquare(const TCylinderwirkung& Model, double Sph, double Cyl) {
    return Explain(Model, Sph, Cyl, kSquare);
}

std::string ExplainTestwert(const TCylinderwirkung& Model, double TypedSph, double TypedCyl) {
    const double Sph = Model.GetTestSph();
    const double Cyl = Model.GetTestCyl();
    const std::string Typed =
        "Sph " + Trimmed(TypedSph, kTypedDecimals) + " / Zyl " + Trimmed(TypedCyl, kTypedDecimals);
    return Explain(Model, Sph, Cyl, kTestwert,
                   Typed == Prescription(Sph, Cyl) ? std::string() : "Eingegeben: " + Typed + "\n");
}
