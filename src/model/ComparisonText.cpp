// SPDX-License-Identifier: MIT
#include "ComparisonText.h"

#include "RangeExplanation.h"
#include "Texts.h"

#include <cstddef>

// Turns chart counts and moves against a reference into German text for the window and into CSV.
// Both forms take the moves by pointer: null leaves the comparison out, while an empty list still
// writes its heading. Text pieces put their line break in front, so no result ends in one and the
// next piece must bring its own.
std::string ExplainMoves(const std::vector<TMove>& Moves, const std::string& ReferenceName) {
    std::string Text = "Vergleich mit „" + ReferenceName + "“:";
    if (Moves.empty())
        return Text + "\nkeine Änderung";
    // Appended piece by piece: GCC 12 at -O3 takes the sum of a literal and
    // a temporary for an overlapping copy (-Wrestrict).
    for (const TMove& Move : Moves) {
        Text += '\n';
        Text += MoveName(Move);
        Text += ": ";
        Text += SquaresText(Move.Squares);
    }
    return Text;
}

std::string MoveName(const TMove& Move) {
    return DecidingName(Move.From) + " → " + DecidingName(Move.To);
}

std::string ExplainSquareChange(int32_t Before, int32_t Now) {
    return "vorher: " + DecidingName(Before) + ", jetzt: " + DecidingName(Now);
}

std::string SummaryText(const TChartSummary& Summary, const std::vector<TMove>* Moves,
                        const std::string& ReferenceName,
                        const std::vector<std::string>& Problems) {
    // The second argument keeps ranges above kWindowRangeCount out unless they are enabled;
    // SummaryCsv repeats that test, so change both together.
    std::string Text = ExplainChart(Summary, kWindowRangeCount);
    for (const std::string& Problem : Problems)
        Text += "\n" + Problem;
    if (Moves != nullptr)
        Text += "\n\n" + ExplainMoves(*Moves, ReferenceName);
    return Text;
}

std::string SummaryCsv(const TChartSummary& Summary, const std::vector<TMove>* Moves) {
    std::string Csv = "Bereich;Ein;Abgedeckt;Entschieden;Überdeckt\n";
    for (int32_t I = 1; I <= int32_t(Summary.Ranges.size()); ++I) {
        const TRangeCount& Count = Summary.Ranges[size_t(I - 1)];
        // The ranges the summary's text names.
        if (I > kWindowRangeCount && !Count.Verwenden)
            continue;
        // The last field is what higher ranges took: 12 covered and 9 decided give 3.
        Csv += RangeName(I) + ";" + (Count.Verwenden ? "ja" : "nein") + ";" +
               std::to_string(Count.Covers) + ";" + std::to_string(Count.Decides) + ";" +
               std::to_string(Count.Covers - Count.Decides) + "\n";
    }
    // The empty fields keep five columns, with the white count under "Entschieden".
    Csv += std::string(kWhiteName) + ";;;" + std::to_string(Summary.White) + ";\n";
    if (Moves == nullptr)
        return Csv;
    // From here rows have three fields, not five; an empty list leaves just this heading.
    Csv += "Vorher;Jetzt;Felder\n";
    for (const TMove& Move : *Moves)
        Csv += DecidingName(Move.From) + ";" + DecidingName(Move.To) + ";" +
               std::to_string(Move.Squares) + "\n";
    return Csv;
}
