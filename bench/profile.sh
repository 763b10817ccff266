#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Counts what timings cannot tell steadily (needs valgrind; heaptrack for heap):
#   startup    instructions of the same-form floor's and the program's start-up
#              (callgrind), phase by phase, side by side;
#   heap       heap high-water mark (heaptrack, which sees every allocation, also
#              a paint's short-lived buffers) of the floor after its start against
#              the program's with the largest chart typed in and scrolled through;
#   keystroke  instructions per key (callgrind) of the keystroke cases against
#              their floor's, of the stepping only, not the typing before it.
# Usage: bench/profile.sh startup|heap|keystroke [build directory, default build]
#            [seconds per keystroke case, default 0.5]
set -euo pipefail
mode=${1:?usage: bench/profile.sh startup|heap|keystroke [build directory] [seconds]}
bench=${2:-build}/bench
seconds=${3:-0.5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a command offscreen; its output is shown only when it fails.
quietly() {
    QT_QPA_PLATFORM=offscreen "$@" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
}
# Callgrind's counts of the command after $1 into $work/$1.out.
callgrind() { quietly valgrind --tool=callgrind --callgrind-out-file="$work/$1.out" "${@:2}"; }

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

startup() {
    for program in floor_startup startup; do
        callgrind $program "$bench/cylinderwirkung_$program"
        callgrind_annotate --inclusive=yes --threshold=100 "$work/$program.out" >"$work/$program.txt"
    done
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
}

# Peak heap in bytes, from heaptrack's summary ("peak heap memory consumption: 2.27M ...").
peak() {
    quietly heaptrack -o "$work/$1" "$bench/$1"
    heaptrack_print -f "$work/$1.zst" |
        awk '/^peak heap memory consumption:/ { print $5; found = 1 } END { exit !found }' |
        numfmt --from=si
}

heap() {
    floor=$(peak cylinderwirkung_floor_startup)
    program=$(peak cylinderwirkung_startup)
    scrolled=$(peak cylinderwirkung_scrolled)
    awk -v floor="$floor" -v program="$program" -v scrolled="$scrolled" 'BEGIN {
        printf "Heap high-water mark (heaptrack)\n"
        printf "  same-form floor after start:      %6.2f MB\n", floor / 1e6
        printf "  program after start:              %6.2f MB\n", program / 1e6
        printf "  program, largest chart scrolled:  %6.2f MB\n", scrolled / 1e6
        ratio = scrolled / floor
        printf "  scrolled / floor: %.3f  goal <= 1.25: %s\n", ratio, ratio <= 1.25 ? "met" : "MISSED"
    }'
}

# Instructions per key of one keystroke case; the key count is the calls of
# the key function from the stepping loop.
per_key() {
    callgrind key --toggle-collect='*StepUpAndDown*' "$bench/cylinderwirkung_bench" \
        --benchmark_filter="$1" --benchmark_min_time="$seconds"
    callgrind_annotate --inclusive=yes --tree=caller --auto=no "$work/key.out" | awk '
        /PROGRAM TOTALS/ { gsub(",", "", $1); total = $1 }
        /< .*StepUpAndDown/ && match($0, /\([0-9,]+x\)/) { calls = substr($0, RSTART + 1, RLENGTH - 3) }
        /\* .*TShownWindow::PressOnFocused/ { gsub(",", "", calls); keys = calls }
        END { printf "%.0f\n", total / keys }'
}

keystroke() {
    floor=$(per_key 'KeystrokeToFrame_Floor')
    printf 'Instructions per key (callgrind), against the floor (%d)\n' "$floor"
    for case in Start Max/TopLeft Max/Middle Max/Bottom MaxZoomed/Quarter MaxZoomed/Fitted \
        MaxCompared/Middle MaxZoomedCompared/Quarter; do
        key=$(per_key "KeystrokeToFrame_$case/")
        # The goals of the benchmark's verdicts: zoomed out, a key repaints a
        # square in every column in view.
        goal=1.5
        [[ $case == MaxZoomed*/* ]] && goal=2.0
        awk -v name="$case" -v key="$key" -v floor="$floor" -v goal="$goal" \
            'BEGIN { ratio = key / floor
                     printf "  %-18s %9d  %.2f  goal <= %.1f: %s\n", name, key, ratio, goal,
                            ratio <= goal ? "met" : "MISSED" }'
    done
}

case $mode in
startup | heap | keystroke) "$mode" ;;
*) echo "bench/profile.sh: no mode $mode (startup, heap or keystroke)" >&2; exit 2 ;;
esac
