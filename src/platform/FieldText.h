// SPDX-License-Identifier: MIT
#pragma once

// The rules of a numeric field's text: which texts it holds as they stand,
// and the number a text counts as. The field and the definition file both
// follow them.

#include <QString>

#include <cstdint>
#include <limits>
#include <optional>

// Removes the characters that cannot be seen or that reorder the text, and
// writes digits, signs and separators of other scripts and widths in ASCII,
// so that a field shows the number it counts; Pos stays in front of the
// character it stood in front of.
void ToNumberCharacters(QString& Text, int& Pos);

// The length of the longest text a number with Decimals decimals is written with.
qsizetype LongestNumberText(int32_t Decimals);

// Whether a field with Decimals decimals takes a text of this length:
// none longer than any number it can hold, which could only make every
// later keystroke slow. Longest gives that length when it is needed.
template <typename TLongest> bool FieldTakesLength(qsizetype Length, TLongest Longest) {
    // Every field writes the largest double with all its whole digits: a
    // text no longer than those needs no longest number to compare with.
    constexpr qsizetype kWholeDigitsOfTheLargest = std::numeric_limits<double>::max_exponent10 + 1;
    return Length <= kWholeDigitsOfTheLargest || Length <= Longest();
}

// Whether a field with Decimals decimals holds Text as it stands, without
// refusing or rewriting it.
bool FieldHoldsText(const QString& Text, int32_t Decimals);

// The number a field's text counts as, or nothing when it lies beyond the
// double range.
std::optional<double> FieldTextNumber(const QString& Text);
// The field's value: that number, 0 for text that is no number or beyond the range.
double FieldTextValue(const QString& Text);
// Value rounded half to even to 64 bits, of which the low 32 bits; 0 from 2^63 on.
int32_t FieldIntValue(double Value);
