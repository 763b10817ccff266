// SPDX-License-Identifier: MIT
#pragma once

// A comparison with a reference definition in the window's words: the moves
// for the summary, and what a changed square was and is for its tooltip.

#include "ChartComparison.h"
#include "ChartSummary.h"

#include <cstdint>
#include <string>
#include <vector>

// A heading naming the reference, then one line for each move as given,
// "Lieferbereich 1 → Weiß: 12 Felder", or "keine Änderung" when none.
std::string ExplainMoves(const std::vector<TMove>& Moves, const std::string& ReferenceName);

// One move's line without its count: "Lieferbereich 1 → Weiß".
std::string MoveName(const TMove& Move);

// "vorher: Lieferbereich 2, jetzt: Weiß".
std::string ExplainSquareChange(int32_t Before, int32_t Now);

// The summary as the window shows it: what the chart shows, the Problems
// of the definition, one a line, then, when Moves are given, the moves
// against the reference named ReferenceName.
std::string SummaryText(const TChartSummary& Summary, const std::vector<TMove>* Moves,
                        const std::string& ReferenceName,
                        const std::vector<std::string>& Problems = {});

// The same as CSV, fields separated by ';': a heading row, then one row per
// range the text names (covered, decided, overlapped by a higher range) and
// one for white; with Moves, a heading row and one row per move.
std::string SummaryCsv(const TChartSummary& Summary, const std::vector<TMove>* Moves);
