// SPDX-License-Identifier: MIT
#include "RangeExplanation.h"

#include "ChartSummary.h"
#include "Dtools1.h"
#include "Extended80.h"
#include "Texts.h"
#include "cylinderwirkungTypes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace {

// How the texts speak of what is classified.
struct TSubject {
    std::string_view Heading;    // "Feld"
    std::string_view Accusative; // "das Feld"
};

// Both forms are stored because the German article follows the gender: "das Feld" stays as it is,
// "der Testwert" becomes "den Testwert".
constexpr TSubject kFeld{"Feld", "das Feld"};
constexpr TSubject kTestwert{"Testwert", "den Testwert"};

// X with up to Decimals decimals, of which zeros beyond the second are left out.
std::string Trimmed(double X, int32_t Decimals) {
    std::string Text = FloatToStrDec(Decimals, false, false, X);
    // Counted from the point, two decimals always stay: 1.2000 becomes 1.20 and 1.1250 becomes
    // 1.125. Decimals must be above 0, since without a point the cut would reach into the whole
    // number; the callers ask for 4 or 6.
    const size_t Point = Text.find('.');
    while (Text.size() > Point + 3 && Text.back() == '0')
        Text.pop_back();
    return Text;
}

// An effective sphere carries up to four decimals (two of the cylinder, two of
// the percentage).
std::string FmtWirk(TExtended X) {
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

// The prescription as tested, written once for all of its ranges' tests.
struct TTestedText {
    std::string Sph;
    std::string Cyl;
};

// Appends the pieces to Text, which grows once for all of them.
void Append(std::string& Text, std::initializer_list<std::string_view> Pieces) {
    size_t Size = Text.size();
    for (const std::string_view Piece : Pieces)
        Size += Piece.size();
    // Geometrically, or each line would copy the text before it again.
    if (Size > Text.capacity())
        Text.reserve(std::max(Size, 2 * Text.capacity()));
    for (const std::string_view Piece : Pieces)
        Text += Piece;
}

// Where the sum and the limit part, with at least this many decimals.
constexpr int32_t kLeastTieDecimals = 8;
// Enough for any two numbers a test compares that show alike yet differ.
constexpr int32_t kMostTieDecimals = 40;

std::string CutText(const TExtended::TCutDecimal& Cut) {
    return Cut.Text + (Cut.Cut ? "…" : "");
}

// Why a sum and a limit that show alike compare as they do: the side of the
// limit the sum lies on, and their digits as far as they part, when a
// number of digits shows it.
std::string TieNote(TExtended Wirk, double Limit) {
    const bool Above = Wirk > Limit;
    std::string Note =
        Above ? ", knapp über der Grenze (Rundung" : ", knapp unter der Grenze (Rundung";
    for (int32_t Decimals = kLeastTieDecimals; Decimals <= kMostTieDecimals; ++Decimals) {
        const auto Sum = Wirk.ToCutDecimal(Decimals);
        const auto Bound = TExtended(Limit).ToCutDecimal(Decimals);
        if (!Sum || !Bound)
            break;
        if (Sum->Text != Bound->Text) {
            Append(Note, {": ", CutText(*Sum), Above ? " > " : " < ", CutText(*Bound)});
            break;
        }
    }
    return Note + ")";
}

void AppendSphereTest(std::string& Text, std::string_view Name, const TTestedText& Tested,
                      int32_t Percent, TExtended Wirk, std::string_view Relation, double Limit,
                      bool Met) {
    const std::string Shown = FmtWirk(Wirk);
    const std::string ShownLimit = TwoDecimalText(Limit);
    // Alike on screen, the two still differ in the digits the test compares.
    const std::string Note =
        Shown == ShownLimit && !(Wirk == Limit) && !Wirk.IsNaN() && !std::isnan(Limit)
            ? TieNote(Wirk, Limit)
            : "";
    Append(Text, {"  ", Name, ": ", Tested.Sph, " + ", std::to_string(Percent), " % × ", Tested.Cyl,
                  " = ", Shown, " ", Relation, " ", ShownLimit, " – ", Verdict(Met), Note, "\n"});
}

void AppendRangeTests(std::string& Text, const TCylinderwirkung& Model,
                      const TClassification& Classified, const TTestedText& Tested, int32_t I,
                      const TSubject& Subject) {
    const TRangeTests& Tests = Classified.Ranges[size_t(I - 1)];
    // The two cylinder tests share one line and one verdict, so failing either limit gives "nicht
    // zwischen".
    const bool CylMet = Tests.CylVonMet && Tests.CylBisMet;
    Append(Text, {RangeName(I), ": deckt ", Subject.Accusative,
                  Tests.Covers() ? " ab\n" : " nicht ab\n"});
    // The sign follows the result: a failed lower test reads "<", so the comparison shown is the
    // one that holds. The upper test below does the same with "≤" and ">".
    AppendSphereTest(Text, "Sph von", Tested, Model.GetCylWirkVon(I), Tests.SphVonWirk,
                     Tests.SphVonMet ? "≥" : "<", Model.GetSphVon(I), Tests.SphVonMet);
    AppendSphereTest(Text, "Sph bis", Tested, Model.GetCylWirkBis(I), Tests.SphBisWirk,
                     Tests.SphBisMet ? "≤" : ">", Model.GetSphBis(I), Tests.SphBisMet);
    // The limits are written without their sign, so -2 and 2 read alike, while the tested cylinder
    // keeps its own.
    Append(Text, {"  Zyl: ", Tested.Cyl, CylMet ? " zwischen " : " nicht zwischen ",
                  TwoDecimalText(std::fabs(Model.GetCylVon(I))), " und ",
                  TwoDecimalText(std::fabs(Model.GetCylBis(I))), " – ", Verdict(CylMet), "\n"});
}

// Closes the explanation with the colour and its reason. If ranges 1 and 3 cover, Deciding is 3
// and the sentence lists "1 und 3"; a single covering range is named without a list.
std::string Decision(const TClassification& Classified, const TSubject& Subject) {
    std::vector<int32_t> Covering;
    for (int32_t I = 1; I <= int32_t(Classified.Ranges.size()); ++I)
        if (Classified.Ranges[size_t(I - 1)].Covers())
            Covering.push_back(I);
    // Deciding is 0 when no range covers. This must return before the lookup of a range name and
    // colour below, which needs a range number.
    if (Classified.Deciding == 0)
        return "Weiß: kein Lieferbereich deckt " + std::string(Subject.Accusative) + " ab.";
    std::string Text =
        "Farbe von " + RangeName(Classified.Deciding) + " (" +
        std::string(TCylinderwirkung::GetRangeColorAndName(Classified.Deciding).Name) + ")";
    if (Covering.size() > 1)
        Text += ": Lieferbereiche " + Enumerate(Covering) + " decken " +
                std::string(Subject.Accusative) + " ab, der höchste entscheidet";
    return Text + ".";
}

// Note stands below the heading.
std::string Explain(const TCylinderwirkung& Model, double Sph, double Cyl, const TSubject& Subject,
                    const std::string& Note = {}) {
    // Classified once: the transposition note, the test lines and the decision all read this one
    // result.
    const TClassification Classified = Model.Classify(Sph, Cyl);
    std::string Text = std::string(Subject.Heading) + " " + Prescription(Sph, Cyl) + "\n" + Note;
    if (Classified.Tested.Transposed)
        Text += "Transponiert zum Prüfen: " +
                Prescription(Classified.Tested.Sph, Classified.Tested.Cyl) + "\n";
    // The tests ran on these values, not on those in the heading. After a transposition the two
    // differ, and sums written with the heading's values would not add up.
    const TTestedText Tested{TwoDecimalText(Classified.Tested.Sph),
                             TwoDecimalText(Classified.Tested.Cyl)};
    bool AnyEnabled = false;
    for (int32_t I = 1; I <= int32_t(Classified.Ranges.size()); ++I) {
        // A range that is off gets no lines. If all are off, the sentence after the loop says so,
        // and Decision still adds that the square is white.
        if (!Classified.Ranges[size_t(I - 1)].Verwenden)
            continue;
        AnyEnabled = true;
        AppendRangeTests(Text, Model, Classified, Tested, I, Subject);
    }
    if (!AnyEnabled)
        Text += "Kein Lieferbereich ist eingeschaltet.\n";
    // Decision ends without a line break, so the whole text does too.
    return Text + Decision(Classified, Subject);
}

std::string RangeCount(int32_t I, const TRangeCount& Count) {
    if (!Count.Verwenden)
        return RangeName(I) + ": aus\n";
    std::string Text = RangeName(I) + ": " + std::to_string(Count.Decides) + " von " +
                       SquaresText(Count.Covers, true) + "\n";
    for (int32_t Higher = 1; Higher <= int32_t(Count.LostTo.size()); ++Higher)
        if (const int64_t Lost = Count.LostTo[size_t(Higher - 1)]; Lost > 0)
            Text += "davon " + std::to_string(Lost) + " von " + RangeName(Higher) + " überdeckt\n";
    return Text;
}

} // namespace

std::string ExplainChart(const TChartSummary& Summary, int32_t Ranges) {
    std::string Text;
    std::string Warnings;
    for (int32_t I = 1; I <= int32_t(Summary.Ranges.size()); ++I) {
        const TRangeCount& Count = Summary.Ranges[size_t(I - 1)];
        if (I > Ranges && !Count.Verwenden)
            continue;
        Text += RangeCount(I, Count);
        if (Count.Verwenden && Count.Decides == 0)
            Warnings.append("\n").append(RangeName(I)).append(" kommt im Diagramm nicht vor.");
    }
    return Text + kWhiteName + ": " + SquaresText(Summary.White) + Warnings;
}

std::string ExplainSquare(const TCylinderwirkung& Model, double Sph, double Cyl) {
    return Explain(Model, Sph, Cyl, kFeld);
}

std::string ExplainTestwert(const TCylinderwirkung& Model, double TypedSph, double TypedCyl) {
    // The model's own test value is what gets classified and stands in the heading; the typed one
    // is used only for the note.
    const double Sph = Model.GetTestSph();
    const double Cyl = Model.GetTestCyl();
    const std::string Typed =
        "Sph " + Trimmed(TypedSph, kTypedDecimals) + " / Zyl " + Trimmed(TypedCyl, kTypedDecimals);
    // Compared as text, so a difference beyond the sixth decimal does not count. A typed 1.125
    // keeps its third decimal, differs from the two-decimal heading and brings the "Eingegeben"
    // line.
    return Explain(Model, Sph, Cyl, kTestwert,
                   Typed == Prescription(Sph, Cyl) ? std::string() : "Eingegeben: " + Typed + "\n");
}
