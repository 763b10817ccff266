// SPDX-License-Identifier: MIT
#pragma once

// The face that stands in for the classic ones the layout and the chart name
// ("MS Sans Serif", and "Arial", whose letter widths it has). Texts the
// program draws itself name it directly: the font system then finds it
// without sorting every installed font for a stand-in, and texts of one size
// share one font engine.
inline constexpr char kStandInFace[] = "Liberation Sans";
