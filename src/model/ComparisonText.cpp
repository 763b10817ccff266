// SPDX-License-Identifier: MIT
#include "ComparisonText.h"

#include "Texts.h"

std::string ExplainMoves(const std::vector<TMove>& Moves, const std::string& ReferenceName) {
    std::string Text = "Vergleich mit „" + ReferenceName + "“:";
    if (Moves.empty())
        return Text + "\nkeine Änderung";
    for (const TMove& Move : Moves)
        Text += "\n" + MoveName(Move) + ": " + SquaresText(Move.Squares);
    return Text;
}

std::string MoveName(const TMove& Move) {
    return DecidingName(Move.From) + " → " + DecidingName(Move.To);
}

std::string ExplainSquareChange(int32_t Before, int32_t Now) {
    return "vorher: " + DecidingName(Before) + ", jetzt: " + DecidingName(Now);
}
