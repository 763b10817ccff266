// SPDX-License-Identifier: MIT
#pragma once

// The German texts that more than one part of the program writes.

#include <cstdint>
#include <string>

// Range I as the window, its explanations and its names for screen readers
// call it: "Lieferbereich 2".
inline std::string RangeName(int32_t I) {
    return "Lieferbereich " + std::to_string(I);
}

// The chart menu's entries, which the window's keys and the tests name too.
inline constexpr const char* kCopyChartText = "Diagramm kopieren";
inline constexpr const char* kSaveChartTitle = "Diagramm speichern";
inline constexpr const char* kSaveChartText = "Diagramm speichern …";
inline constexpr const char* kPrintChartTitle = "Diagramm drucken";
inline constexpr const char* kPrintChartText = "Diagramm drucken …";
