// SPDX-License-Identifier: MIT
#pragma once

// What is wrong with a definition in ways the chart does not show, each as
// one line of the summary: a range whose limits are inverted, a value
// outside its field's limits, covered prescriptions beyond the chart's
// rows, a test value that frames no square. Each finding is a function of
// its own, so that a text can join those it needs.

#include "Definition.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TCylinderwirkung;

// How the summary names the fields: as the window's captions do, in
// kRangeFields' order, and the test value's two.
inline constexpr std::array<const char*, kRangeFieldCount> kRangeFieldCaptions{
    {"Sph von", "Sph bis", "Zyl von", "Zyl bis", "Zyl-Wirk von", "Zyl-Wirk bis"}};
inline constexpr std::array<const char*, 2> kTestFieldCaptions{{"Sph", "Zyl"}};

// A field's value with the limits the field allows it, and its name, such
// as "Lieferbereich 1: Sph bis".
struct TFieldValue {
    std::string Name;
    double Value = 0;
    double Min = 0;
    double Max = 0;
    int32_t Decimals = 0;
};

// "Lieferbereich 1: Sph von ist größer als Sph bis", for each enabled range
// and each pair of limits, the cylinder limits by their magnitudes.
std::vector<std::string> InvertedLimits(const TCylinderwirkung& Model);
// "Lieferbereich 1: Zyl bis 25.00 liegt außerhalb von 0.00 bis 20.00", for
// each field whose value lies outside its limits.
std::vector<std::string> ValuesOutsideTheirFields(const std::vector<TFieldValue>& Fields);
// The prescriptions in the chart's columns that an enabled range covers
// above its top row or below its bottom row, as in minus notation, where a
// range reaches up to its upper sphere limit plus the cylinder.
int64_t CoveredBeyondTheChart(const TCylinderwirkung& Model);
// "45 Felder außerhalb des Diagramms" where there are any.
std::vector<std::string> BeyondTheChart(const TCylinderwirkung& Model);
// "Testwert Sph 1.10 / Zyl 0.00 rahmt kein Feld: nicht im Viertelraster",
// or "…: außerhalb des Diagramms", where the test value frames no square.
std::vector<std::string> UnframedTestValue(const TCylinderwirkung& Model);

// All of them, in this order.
std::vector<std::string> DefinitionProblems(const TCylinderwirkung& Model,
                                            const std::vector<TFieldValue>& Fields);
