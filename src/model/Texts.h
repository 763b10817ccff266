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

// What shows where no range covers a square.
inline constexpr const char* kWhiteName = "Weiß";

// What decides a square: range I, or white for 0.
inline std::string DecidingName(int32_t I) {
    return I == 0 ? std::string(kWhiteName) : RangeName(I);
}

// "1 Feld", "2 Felder", or in the dative "1 Feld", "2 Feldern".
inline std::string SquaresText(int64_t N, bool Dative = false) {
    return std::to_string(N) + (N == 1 ? " Feld" : Dative ? " Feldern" : " Felder");
}

// Comparing with a reference definition: the entries and the file dialog's title.
inline constexpr const char* kCompareWithText = "Vergleichen mit …";
inline constexpr const char* kCompareWithTitle = "Vergleichen mit";
inline constexpr const char* kCompareWithSavedText = "Mit gespeichertem Stand vergleichen";
inline constexpr const char* kEndComparisonText = "Vergleich beenden";

// The chart menu's entries, which the window's keys and the tests name too.
inline constexpr const char* kCopyChartText = "Diagramm kopieren";
inline constexpr const char* kSaveChartTitle = "Diagramm speichern";
inline constexpr const char* kExportChartText = "Diagramm exportieren …";
inline constexpr const char* kPrintChartTitle = "Diagramm drucken";
inline constexpr const char* kPrintChartText = "Diagramm drucken …";

// The chart's zoom entries and how the zoom is written beside the chart.
inline constexpr const char* kZoomInText = "Vergrößern";
inline constexpr const char* kZoomOutText = "Verkleinern";
inline constexpr const char* kZoomWholeText = "Originalgröße";
inline constexpr const char* kZoomFitText = "Ganzes Diagramm";

// A percentage given in tenths, with a decimal comma where it has a fraction:
// "100 %", "12,5 %".
inline std::string PercentText(int64_t Tenths) {
    const std::string Whole = std::to_string(Tenths / 10);
    return (Tenths % 10 == 0 ? Whole : Whole + "," + std::to_string(Tenths % 10)) + " %";
}

// The menu bar: each menu's title and its entries.
inline constexpr const char* kFileMenuText = "&Datei";
inline constexpr const char* kNewText = "&Neu";
inline constexpr const char* kOpenText = "Ö&ffnen …";
inline constexpr const char* kRecentText = "&Zuletzt geöffnet";
inline constexpr const char* kSaveText = "&Speichern";
inline constexpr const char* kSaveAsText = "Speichern &unter …";
inline constexpr const char* kQuitText = "&Beenden";
inline constexpr const char* kEditMenuText = "&Bearbeiten";
inline constexpr const char* kUndoText = "&Rückgängig";
inline constexpr const char* kRedoText = "&Wiederholen";
inline constexpr const char* kViewMenuText = "&Ansicht";
inline constexpr const char* kOverlapsText = "Überschneidungen zeigen";
inline constexpr const char* kHelpMenuText = "&Hilfe";
inline constexpr const char* kKeysText = "&Tastenkürzel";
inline constexpr const char* kAboutText = "Ü&ber Zylinderwirkung";

// The definition's files: the dialogs' name for them and the questions.
inline constexpr const char* kDefinitionFilesName = "Zylinderwirkung-Definition";
inline constexpr const char* kKeepChangesQuestion =
    "Die Definition wurde geändert. Sollen die Änderungen gespeichert werden?";
inline constexpr const char* kKeepText = "Speichern";
inline constexpr const char* kDiscardText = "Verwerfen";
inline constexpr const char* kCancelText = "Abbrechen";

// The summary's context menu.
inline constexpr const char* kCopySummaryText = "Zusammenfassung kopieren";
