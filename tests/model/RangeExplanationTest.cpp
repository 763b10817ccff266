// SPDX-License-Identifier: MIT
// The explanation texts, and that the range they name as deciding is the one
// whose colour the classification gives, square by square.
#include "RangeExplanation.h"

#include "StartValues.h"
#include "TestCharts.h"
#include "cylinderwirkungTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

// Each call builds a new model, so edits in one test do not reach another.
TCylinderwirkung StartModel(bool Plus = true) {
    TCylinderwirkung M;
    SetStartValues(M);
    M.SetPlusCylinder(Plus);
    M.CalcExtents();
    return M;
}

// The range the text's last line names as deciding; 0 for white.
int32_t NamedDecidingRange(const std::string& Text) {
    // Without a line break rfind gives npos, and npos + 1 wraps to 0: the whole text is then its
    // last line.
    const std::string Last = Text.substr(Text.rfind('\n') + 1);
    std::smatch Match;
    // Static, as the pattern is compiled once while this function runs for each square of each
    // chart.
    static const std::regex Deciding("^Farbe von Lieferbereich ([1-5]) ");
    if (std::regex_search(Last, Match, Deciding))
        return std::stoi(Match[1]);
    // A last line that names no range has to be the white one. Anything else fails here, so that a
    // 0 from unexpected wording does not pass for white.
    EXPECT_EQ(Last.rfind("Weiß: kein Lieferbereich", 0), 0u) << Last;
    return 0;
}

// Moves on by one character after a hit, so overlapping hits would be counted as well.
int32_t CountOf(const std::string& Text, const std::string& Part) {
    int32_t N = 0;
    for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1))
        ++N;
    return N;
}

// At Sph 2.00 / Zyl 0.00 the sum is exactly the lower limit of range 1 and the upper limit of
// range 2. Limits belong to their range, so both cover the square and the higher number decides.
// The whole text is compared, including the sign of the limit shown as -0.00.
TEST(RangeExplanation, TellsWhyTheHighestOfTwoCoveringRangesDecides) {
    EXPECT_EQ(ExplainSquare(StartModel(), 2, 0),
              "Feld Sph 2.00 / Zyl 0.00\n"
              "Lieferbereich 1: deckt das Feld ab\n"
              "  Sph von: 2.00 + 100 % × 0.00 = 2.00 ≥ 2.00 – erfüllt\n"
              "  Sph bis: 2.00 + 100 % × 0.00 = 2.00 ≤ 5.00 – erfüllt\n"
              "  Zyl: 0.00 zwischen 0.00 und 2.00 – erfüllt\n"
              "Lieferbereich 2: deckt das Feld ab\n"
              "  Sph von: 2.00 + 100 % × 0.00 = 2.00 ≥ 0.00 – erfüllt\n"
              "  Sph bis: 2.00 + 100 % × 0.00 = 2.00 ≤ 2.00 – erfüllt\n"
              "  Zyl: 0.00 zwischen 0.00 und 2.00 – erfüllt\n"
              "Lieferbereich 3: deckt das Feld nicht ab\n"
              "  Sph von: 2.00 + 0 % × 0.00 = 2.00 ≥ -3.00 – erfüllt\n"
              "  Sph bis: 2.00 + 100 % × 0.00 = 2.00 > -0.00 – nicht erfüllt\n"
              "  Zyl: 0.00 zwischen 0.00 und 2.00 – erfüllt\n"
              "Farbe von Lieferbereich 2 (rotbraun): Lieferbereiche 1 und 2 decken das Feld "
              "ab, der höchste entscheidet.");
}

// Transposing adds the cylinder to the sphere and turns its sign: 4.00 / -1.00 becomes 3.00 /
// 1.00. The tests then use the transposed pair, so range 2 sees 3.00 + 1.00 = 4.00 over its limit
// of 2.00, and range 1 alone covers the square.
TEST(RangeExplanation, MinusCylinderSquaresAreTestedTransposed) {
    const std::string Text = ExplainSquare(StartModel(false), 4, -1);
    EXPECT_EQ(Text.rfind("Feld Sph 4.00 / Zyl -1.00\n"
                         "Transponiert zum Prüfen: Sph 3.00 / Zyl 1.00\n",
                         0),
              0u)
        << Text;
    EXPECT_NE(Text.find("  Sph bis: 3.00 + 100 % × 1.00 = 4.00 > 2.00 – nicht erfüllt\n"),
              std::string::npos)
        << Text;
    EXPECT_EQ(Text.substr(Text.rfind('\n') + 1), "Farbe von Lieferbereich 1 (grün).");
    // -0.0 equals 0 but carries a minus sign, so looking at the sign bit instead of comparing
    // would announce a transposition here.
    EXPECT_EQ(ExplainSquare(StartModel(false), 0, -0.0).find("Transponiert"), std::string::npos)
        << "a cylinder of 0 is never transposed";
}

TEST(RangeExplanation, NamesFailedTestsAndWhite) {
    // A cylinder of 2.25 is one step beyond the 2.00 of all three ranges, so none can cover the
    // square whatever its sphere.
    const std::string Text = ExplainSquare(StartModel(), 3, 2.25);
    for (const char* Line : {"  Zyl: 2.25 nicht zwischen 0.00 und 2.00 – nicht erfüllt\n",
                             "Lieferbereich 1: deckt das Feld nicht ab\n"})
        EXPECT_NE(Text.find(Line), std::string::npos) << Line << "\nin\n" << Text;
    EXPECT_EQ(Text.substr(Text.rfind('\n') + 1), "Weiß: kein Lieferbereich deckt das Feld ab.");
}

// Gives the verdict, the line that names the deciding range or white.
std::string LastLine(const std::string& Text) {
    return Text.substr(Text.rfind('\n') + 1);
}

// The model with the test value the window displays.
TCylinderwirkung WithTestValue(TCylinderwirkung M, double Sph, double Cyl) {
    // The model comes in by value, so the caller's own copy keeps its test value.
    M.SetTestSph(Sph);
    M.SetTestCyl(Cyl);
    return M;
}

TEST(RangeExplanation, TestValueOffTheGridStillLiesInARange) {
    // A value between two squares is explained like any other: 1.10 lies within 0.00 to 2.00 of
    // range 2. Range 1 follows the heading at once, as there is no "Eingegeben" line when the
    // typed value is the displayed one.
    const std::string Text = ExplainTestwert(WithTestValue(StartModel(), 1.1, 0), 1.1, 0);
    EXPECT_EQ(Text.rfind("Testwert Sph 1.10 / Zyl 0.00\nLieferbereich 1:", 0), 0u) << Text;
    EXPECT_NE(Text.find("Lieferbereich 2: deckt den Testwert ab\n"), std::string::npos) << Text;
    EXPECT_EQ(LastLine(Text), "Farbe von Lieferbereich 2 (rotbraun).");
    // 5.10 is just over range 1's upper limit of 5.00, and no other range reaches that far.
    EXPECT_EQ(LastLine(ExplainTestwert(WithTestValue(StartModel(), 5.1, 0), 5.1, 0)),
              "Weiß: kein Lieferbereich deckt den Testwert ab.");
}

// The model tests the value displayed with two decimals, and so does the
// text; the value as typed is only mentioned.
TEST(RangeExplanation, TestValueIsExplainedAsDisplayed) {
    TCylinderwirkung M = StartModel();
    // With range 2 on, both 1.995 and 2.00 would belong to it and the verdict could not tell them
    // apart. With it off, the displayed 2.00 meets range 1's lower limit, while the typed 1.995
    // would miss it and be white.
    M.SetVerwenden(2, false);
    const std::string Text = ExplainTestwert(WithTestValue(M, 2.0, 0), 1.995, 0);
    EXPECT_EQ(Text.rfind("Testwert Sph 2.00 / Zyl 0.00\n"
                         "Eingegeben: Sph 1.995 / Zyl 0.00\n",
                         0),
              0u)
        << Text;
    EXPECT_NE(Text.find("  Sph von: 2.00 + 100 % × 0.00 = 2.00 ≥ 2.00 – erfüllt\n"),
              std::string::npos)
        << Text;
    EXPECT_EQ(LastLine(Text), "Farbe von Lieferbereich 1 (grün).");
}

// 4.00 / -1.00 and 3.00 / 1.00 are one prescription in two notations. The text is headed by the
// displayed form, mentions the typed one, and must reach the same verdict in either notation.
TEST(RangeExplanation, TestValueTypedInTheOtherNotationIsExplainedAsDisplayed) {
    const std::string Plus = ExplainTestwert(WithTestValue(StartModel(), 3, 1), 4, -1);
    EXPECT_EQ(Plus.rfind("Testwert Sph 3.00 / Zyl 1.00\n"
                         "Eingegeben: Sph 4.00 / Zyl -1.00\n"
                         "Lieferbereich 1:",
                         0),
              0u)
        << Plus;
    // In minus notation the displayed value is tested transposed, as a square is.
    const std::string Minus = ExplainTestwert(WithTestValue(StartModel(false), 4, -1), 3, 1);
    EXPECT_EQ(Minus.rfind("Testwert Sph 4.00 / Zyl -1.00\n"
                          "Eingegeben: Sph 3.00 / Zyl 1.00\n"
                          "Transponiert zum Prüfen: Sph 3.00 / Zyl 1.00\n",
                          0),
              0u)
        << Minus;
    EXPECT_EQ(LastLine(Plus), LastLine(Minus));
}

TEST(RangeExplanation, EffectiveSphereShowsEveryDecimalItHas) {
    TCylinderwirkung M;
    SetRange(M, 1, {1, 2, 0, 1, 33, 50});
    const std::string Text = ExplainSquare(M, 1, 0.25);
    EXPECT_NE(Text.find("  Sph von: 1.00 + 33 % × 0.25 = 1.0825 ≥ 1.00 – erfüllt\n"),
              std::string::npos)
        << Text;
    EXPECT_NE(Text.find("  Sph bis: 1.00 + 50 % × 0.25 = 1.125 ≤ 2.00 – erfüllt\n"),
              std::string::npos)
        << Text;
}

// A sum and a limit that show alike but differ in the digits the test
// compares: the line says on which side of the limit the sum lies, and the
// digits as far as they part.
struct TTieCase {
    // Line is the expected line from its indent to its end, without the line break.
    const char* Name;
    TRange Range;
    double Sph;
    double Cyl;
    const char* Line;
};
void PrintTo(const TTieCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class TieTest : public ::testing::TestWithParam<TTieCase> {};

// The line break added to the search text means that the line must end where Line ends. This is
// how the last case shows that nothing is added to a true equality.
TEST_P(TieTest, SaysWhyTheSumThatShowsAsTheLimitPassesOrFails) {
    const TTieCase& C = GetParam();
    TCylinderwirkung M;
    SetRange(M, 1, C.Range);
    M.CalcExtents();
    const std::string Text = ExplainSquare(M, C.Sph, C.Cyl);
    EXPECT_NE(Text.find(std::string(C.Line) + "\n"), std::string::npos) << Text;
}

INSTANTIATE_TEST_SUITE_P(
    RangeExplanation, TieTest,
    ::testing::Values(
        TTieCase{"AboveTheUpperLimit",
                 {0, 3.9, 0, 4, 0, 30},
                 3,
                 3,
                 "  Sph bis: 3.00 + 30 % × 3.00 = 3.90 > 3.90 – nicht erfüllt, knapp über der "
                 "Grenze (Rundung: 3.90000000… > 3.89999999…)"},
        TTieCase{"AboveTheLowerLimit",
                 {3.9, 5, 0, 4, 30, 0},
                 3,
                 3,
                 "  Sph von: 3.00 + 30 % × 3.00 = 3.90 ≥ 3.90 – erfüllt, knapp über der "
                 "Grenze (Rundung: 3.90000000… > 3.89999999…)"},
        TTieCase{"BelowTheUpperLimit",
                 {0, 0.1, 0, 4, 0, 10},
                 0,
                 1,
                 "  Sph bis: 0.00 + 10 % × 1.00 = 0.10 ≤ 0.10 – erfüllt, knapp unter der "
                 "Grenze (Rundung: 0.100000000000000000… < 0.100000000000000005…)"},
        TTieCase{"BelowTheLowerLimit",
                 {0.1, 5, 0, 4, 10, 0},
                 0,
                 1,
                 "  Sph von: 0.00 + 10 % × 1.00 = 0.10 < 0.10 – nicht erfüllt, knapp unter der "
                 "Grenze (Rundung: 0.100000000000000000… < 0.100000000000000005…)"},
        // Alike on screen and equal in fact: nothing to add.
        TTieCase{"EqualInFact",
                 {0, 3.5, 0, 4, 0, 50},
                 2,
                 3,
                 "  Sph bis: 2.00 + 50 % × 3.00 = 3.50 ≤ 3.50 – erfüllt"}),
    [](const ::testing::TestParamInfo<TTieCase>& Info) { return std::string(Info.param.Name); });

// One sentence takes the place of the tests of the single ranges, and the verdict still follows as
// the last line.
TEST(RangeExplanation, SaysWhenNoRangeIsSwitchedOn) {
    TCylinderwirkung M;
    SetStartValues(M);
    for (int32_t I = 1; I <= kWindowRangeCount; ++I)
        M.SetVerwenden(I, false);
    EXPECT_EQ(ExplainSquare(M, 0, 0), "Feld Sph 0.00 / Zyl 0.00\n"
                                      "Kein Lieferbereich ist eingeschaltet.\n"
                                      "Weiß: kein Lieferbereich deckt das Feld ab.");
}

// Every square of a chart, as the chart lays them out.
void ForEachSquare(const TCylinderwirkung& M, const std::function<void(double, double)>& Visit) {
    // Four columns to a whole cylinder and one more for the last: up to 3.00 makes 13. Rows come
    // in groups of four, the top one 0.75 above GetMaxSph, so 13 groups from 6 give 52 rows, 6.75
    // down to -6.00.
    const int32_t Columns = 4 * int32_t(M.GetMaxCyl()) + 1;
    const int32_t Rows = 4 * M.GetSphGroupCount();
    for (int32_t K = 0; K < Columns; ++K)
        for (int32_t J = 0; J < Rows; ++J)
            Visit(M.GetMaxSph() + 0.75 - J * 0.25, M.GetPlusCylinder() ? K * 0.25 : -K * 0.25);
}

// Runs over the shared test charts, so a chart added to that list is checked here too.
class DecidingRange : public ::testing::TestWithParam<TTestChart> {};

// The text names the range whose colour GetFarbe gives, and says "several"
// exactly when more than one range covers the square.
TEST_P(DecidingRange, AgreesWithTheColourOfEverySquare) {
    TCylinderwirkung M;
    GetParam().Set(M);
    M.CalcExtents();
    int32_t Squares = 0;
    int32_t Overlaps = 0;
    // Captured by reference, so that the counts outlive the calls.
    ForEachSquare(M, [&](double Sph, double Cyl) {
        const std::string Text = ExplainSquare(M, Sph, Cyl);
        // White takes the same path: NamedDecidingRange gives 0 for it, and the colour of range 0
        // must then be the square's.
        EXPECT_EQ(TCylinderwirkung::GetRangeColor(NamedDecidingRange(Text)), M.GetFarbe(Sph, Cyl))
            << Text;
        // The colon in front and the line break behind keep out "deckt das Feld nicht ab" and the
        // verdict's own wording, so this counts the covering ranges.
        const int32_t Covering = CountOf(Text, ": deckt das Feld ab\n");
        EXPECT_EQ(CountOf(Text, "der höchste entscheidet"), Covering > 1 ? 1 : 0) << Text;
        ++Squares;
        Overlaps += Covering > 1;
    });
    // An empty chart would agree with everything; this makes sure that squares were visited.
    EXPECT_GT(Squares, 0);
    // Holds the overlaps found in the texts against what the chart declares about itself.
    EXPECT_EQ(Overlaps > 0, GetParam().Overlapping);
}

INSTANTIATE_TEST_SUITE_P(Charts, DecidingRange, ::testing::ValuesIn(TestCharts()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
