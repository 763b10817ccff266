// SPDX-License-Identifier: MIT
#include "DefinitionModel.h"

#include "FieldText.h"
#include "ModelInputs.h"

#include <QString>

#include <cstddef>

#include <string>

namespace {

// Text that is no number, or lies beyond the double range, counts as 0 here instead of failing.
double Value(const std::string& Text) {
    return FieldTextValue(QString::fromStdString(Text));
}

} // namespace

TRange FieldRange(const std::array<double, kRangeFieldCount>& Values, bool Verwenden) {
    // The values fill TRange by position, so its member order must match that of kRangeFields. The
    // last two become whole numbers, ties going to the even one: 2.5 gives 2, 3.5 gives 4.
    return {Values[0],
            Values[1],
            Values[2],
            Values[3],
            FieldIntValue(Values[4]),
            FieldIntValue(Values[5]),
            Verwenden};
}

std::array<TRange, kWindowRangeCount> DefinitionRanges(const TDefinition& Definition) {
    std::array<TRange, kWindowRangeCount> Ranges{};
    for (size_t I = 0; I < Ranges.size(); ++I) {
        std::array<double, kRangeFieldCount> Values{};
        for (size_t K = 0; K < Values.size(); ++K)
            Values[K] = Value(Definition.Ranges[I].Fields[K]);
        Ranges[I] = FieldRange(Values, Definition.Ranges[I].Verwenden);
    }
    return Ranges;
}

void TakeDefinition(TCylinderwirkung& Model, const TDefinition& Definition) {
    // The test values pass through numbers, so the model gets texts made from those, not the
    // definition's own spelling; PlusCylinder must be the same in both places.
    TakeInputs(Model, DefinitionRanges(Definition), Definition.PlusCylinder,
               TestwertTexts(Value(Definition.TestSph), Value(Definition.TestCyl),
                             Definition.PlusCylinder));
}
