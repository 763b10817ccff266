// SPDX-License-Identifier: MIT
#include "FieldText.h"

#include "Dtools1.h"
#include "NumberText.h"

#include <QChar>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr double kInt64Limit = 0x1p63;

// Characters that cannot be seen or that reorder the text: none of them can be
// part of a number, yet each would make the field show a number it does not count.
bool IsInvisible(char32_t C) {
    switch (QChar::category(C)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// The ASCII character that a character of another script or width stands for
// in a number: a decimal digit of any script, a minus sign, full-width signs
// and separators, the Arabic decimal separator.
std::optional<char> AsciiForm(char32_t C) {
    if (QChar::category(C) == QChar::Number_DecimalDigit)
        return static_cast<char>('0' + QChar::digitValue(C));
    switch (C) {
    case U'\u2212': // minus sign
    case U'\uFE63': // small hyphen-minus
    case U'\uFF0D': // full-width hyphen-minus
        return '-';
    case U'\uFE62': // small plus sign
    case U'\uFF0B': // full-width plus sign
        return '+';
    case U'\u066B': // Arabic decimal separator
    case U'\uFF0E': // full-width full stop
        return '.';
    case U'\uFF0C': // full-width comma
        return ',';
    default:
        return std::nullopt;
    }
}

} // namespace

void ToNumberCharacters(QString& Text, int& Pos) {
    // Most texts, also a pasted megabyte of digits, need nothing of this.
    if (std::ranges::all_of(Text,
                            [](QChar C) { return C.unicode() >= 0x20 && C.unicode() < 0x7F; }))
        return;
    QString Kept;
    int KeptPos = Pos;
    for (qsizetype I = 0; I < Text.size();) {
        const bool Pair =
            Text[I].isHighSurrogate() && I + 1 < Text.size() && Text[I + 1].isLowSurrogate();
        const qsizetype Width = Pair ? 2 : 1;
        const char32_t C = Pair ? QChar::surrogateToUcs4(Text[I], Text[I + 1]) : Text[I].unicode();
        qsizetype KeptWidth = 0;
        if (IsInvisible(C)) {
            // dropped
        } else if (const std::optional<char> Ascii = AsciiForm(C)) {
            Kept.append(QLatin1Char(*Ascii));
            KeptWidth = 1;
        } else {
            Kept.append(QStringView(Text).mid(I, Width));
            KeptWidth = Width;
        }
        if (I < Pos)
            KeptPos -= static_cast<int>(std::min<qsizetype>(Width - KeptWidth, Pos - I));
        I += Width;
    }
    Text = Kept;
    Pos = KeptPos;
}

qsizetype LongestNumberText(int32_t Decimals) {
    return static_cast<qsizetype>(FloatToStrDec(Decimals, false, false, -DBL_MAX).size());
}

bool FieldHoldsText(const QString& Text, int32_t Decimals) {
    QString Shown = Text;
    int Pos = 0;
    ToNumberCharacters(Shown, Pos);
    return Shown == Text &&
           FieldTakesLength(Text.size(), [Decimals] { return LongestNumberText(Decimals); });
}

std::optional<double> FieldTextNumber(const QString& Text) {
    const double D = static_cast<double>(StrToFloatSafe(ToLatin1Text(Text)));
    if (std::isinf(D))
        return std::nullopt;
    return D;
}

double FieldTextValue(const QString& Text) {
    return FieldTextNumber(Text).value_or(0.0);
}

int32_t FieldIntValue(double Value) {
    const double Rounded = std::nearbyint(Value); // ties to even
    if (!(std::fabs(Rounded) < kInt64Limit))
        return 0;
    const auto Whole = static_cast<uint64_t>(static_cast<int64_t>(Rounded));
    return static_cast<int32_t>(static_cast<uint32_t>(Whole));
}
