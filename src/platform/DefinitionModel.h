// SPDX-License-Identifier: MIT
#pragma once

// A definition's texts read as the window's fields read them, into a model,
// so that a file is classified as the window would show it, with no window.

#include "Definition.h"

#include <array>

class TCylinderwirkung;

// A range from its fields' values in kRangeFields' order, the percentages
// rounded as a field rounds them.
TRange FieldRange(const std::array<double, kRangeFieldCount>& Values, bool Verwenden);

// The ranges as the window's fields count their texts.
std::array<TRange, kWindowRangeCount> DefinitionRanges(const TDefinition& Definition);

// The model as the window fills it from these texts, extents included.
void TakeDefinition(TCylinderwirkung& Model, const TDefinition& Definition);
