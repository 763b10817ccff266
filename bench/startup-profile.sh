#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Where start-up goes: counts the instructions of the same-form floor's and
# the real window's start-up programs under callgrind (steady, unlike timings) and
# prints them phase by phase, side by side. Needs valgrind.
# Usage: bench/startup-profile.sh [build directory, default build]
set -euo pipefail
bench=${1:-build}/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for program in floor_startup startup; do
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$work/$program.out" \
        "$bench/cylinderwirkung_$program" >"$work/$program.log" 2>&1 ||
        { cat "$work/$program.log" >&2; exit 1; }
    callgrind_annotate --inclusive=yes --threshold=100 "$work/$program.out" >"$work/$program.txt"
done

# Inclusive instructions of the first function whose name ends the pattern
# (of the whole run for "total"); 0 when the program never calls it.
cost() {
    awk -v pattern="$2" '
        (pattern == "total" && /PROGRAM TOTALS/) || index($0, pattern "(") || index($0, pattern " [") {
            gsub(",", "", $1); print $1; found = 1; exit
        }
        END { if (!found) print 0 }' "$work/$1.txt"
}

# A phase: its label, the function that holds it in the floor and, where
# it is another one, in the program.
row() {
    awk -v label="$1" -v floor="$(cost floor_startup "$2")" -v program="$(cost startup "${3:-$2}")" \
        'BEGIN { printf "  %-44s %8.1f %8.1f %+8.1f\n", label, floor / 1e6, program / 1e6,
                 (program - floor) / 1e6 }'
}

echo "Start-up to the first painted frame, million instructions (callgrind, inclusive)"
printf '  %-44s %8s %8s %8s\n' "" floor program extra
row "whole run" total
row "application object" "QApplication::QApplication"
row "font database (fontconfig), once" "QFontconfigDatabase::populateFontDatabase"
row "font engines for the faces used" "QFontDatabasePrivate::loadEngine"
row "building the window" "Ui_TForm1::setupUi" "TForm1::TForm1"
row "  of it the widgets of the form" "Ui_TForm1::setupUi"
row "  of it labels sized to their texts" "-" "TForm1::FitLabelsToText"
row "  of it names for screen readers" "-" "NameForScreenReaders"
row "first frame (event loop until quit)" "QApplication::exec"
row "  of it the chart" "TFloorChart::paintEvent" "TChartPainter::Paint"
row "  of it group boxes" "QGroupBox::paintEvent"
row "  of it text fields" "QLineEdit::paintEvent"
row "  of it labels" "QLabel::paintEvent"
row "  of it the group-box frame image" "QPixmap::load"
