// SPDX-License-Identifier: MIT
#pragma once

// Conversions between dioptre values and the program's display text.
// Display text always uses '.' as decimal point, whatever the process locale.

#include "Extended80.h"

#include <cstdint>
#include <string>

// No double has more meaningful fractional digits than this (2^-1074 is the
// smallest); any text with more decimals would only be longer.
constexpr int32_t kMaxDecimals = 1074;

// True when |X| is below 1e-11 held in extended precision; false for NaN.
bool FloatIsZero(double X);

// X in fixed-point form with exactly Decimals digits after '.', a '-' whenever
// the sign bit is set, and a '+' in front when ShowPlus and X is not zero.
// Empty text when BlankIfZero and X is zero. Decimals is taken within 0 to kMaxDecimals.
std::string FloatToStrDec(int32_t Decimals, bool ShowPlus, bool BlankIfZero, double X);

// X as the chart, the test value and the explanations show it: two decimals,
// no plus sign.
std::string TwoDecimalText(double X);

// Tolerant parse: blanks ignored, '.' or ',' as decimal separator, optional
// sign and exponent, read into the extended format, whose range reaches far
// beyond the double's. 0 for empty text, for anything that is not a number
// and for a number the extended format cannot hold.
TExtended StrToFloatSafe(const std::string& S);

// S without any blank (character 32); other white space stays.
std::string RemoveBlanks(const std::string& S);

// The N-th (1-based) piece of S between occurrences of Sep, or empty text.
// A trailing separator yields no empty last piece.
std::string GetToken(const std::string& S, const std::string& Sep, int32_t N);
