#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Where start-up goes: counts the instructions of the same-form floor's and
# the real window's start-up programs under callgrind (steady, unlike timings) and
# prints them phase by phase, side by side. Needs valgrind.
# Usage: bench/startup-profile.sh [build directory, default build]
set -euo pipefail
build=${1:-build}
bench="$build/bench"
for program in cylinderwirkung_floor_startup cylinderwirkung_startup; do
    [ -x "$bench/$program" ] || {
        echo "$bench/$program is missing: build the target cylinderwirkung_bench first" >&2
        exit 1
    }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

profile() {
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$work/$1.out" \
        "$bench/$1" >/dev/null 2>&1
    callgrind_annotate --inclusive=yes --threshold=100 "$work/$1.out" >"$work/$1.txt"
}

# Inclusive instructions of the first function whose name ends the pattern;
# 0 when the program never calls it.
cost() {
    awk -v pattern="$2" '
        $0 ~ "PROGRAM TOTALS" && pattern == "total" { gsub(",", "", $1); print $1; found = 1; exit }
        index($0, pattern "(") || index($0, pattern " [") {
            gsub(",", "", $1); print $1; found = 1; exit
        }
        END { if (!found) print 0 }' "$work/$1.txt"
}

profile cylinderwirkung_floor_startup
profile cylinderwirkung_startup

row() {
    local label=$1 floor_pattern=$2 program_pattern=$3
    local floor program
    floor=$(cost cylinderwirkung_floor_startup "$floor_pattern")
    program=$(cost cylinderwirkung_startup "$program_pattern")
    awk -v label="$label" -v floor="$floor" -v program="$program" 'BEGIN {
        printf "  %-44s %8.1f %8.1f %+8.1f\n", label, floor / 1e6, program / 1e6,
            (program - floor) / 1e6 }'
}

echo "Start-up to the first painted frame, million instructions (callgrind, inclusive)"
printf '  %-44s %8s %8s %8s\n' "" floor program extra
row "whole run" total total
row "application object" "QApplication::QApplication" "QApplication::QApplication"
row "font database (fontconfig), once" "QFontconfigDatabase::populateFontDatabase" \
    "QFontconfigDatabase::populateFontDatabase"
row "font engines for the faces used" "QFontDatabasePrivate::loadEngine" \
    "QFontDatabasePrivate::loadEngine"
row "building the window" "Ui_TFormFloor::setupUi" "TForm1::TForm1"
row "  of it the widgets of the form" "Ui_TFormFloor::setupUi" "Ui_TForm1::setupUi"
row "  of it labels sized to their texts" "-" "TForm1::FitLabelsToText"
row "  of it names for screen readers" "-" "NameForScreenReaders"
row "first frame (event loop until quit)" "QApplication::exec" "QApplication::exec"
row "  of it the chart" "TFloorChart::paintEvent" "TChartPainter::Paint"
row "  of it group boxes" "QGroupBox::paintEvent" "QGroupBox::paintEvent"
row "  of it text fields" "QLineEdit::paintEvent" "QLineEdit::paintEvent"
row "  of it labels" "QLabel::paintEvent" "QLabel::paintEvent"
row "  of it the group-box frame image" "QPixmap::load" "QPixmap::load"
