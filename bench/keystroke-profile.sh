#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Instructions per keystroke under callgrind (steady, unlike timings), from
# the key to its frame, of the benchmark's keystroke cases against their
# floor's: only the stepping counts, not the typing that prepares a case.
# Needs valgrind.
# Usage: bench/keystroke-profile.sh [build directory, default build] [seconds per case, default 0.5]
set -euo pipefail
bench=${1:-build}/bench/cylinderwirkung_bench
seconds=${2:-0.5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

per_key() {
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$work/out" \
        --toggle-collect='*StepUpAndDown*' "$bench" --benchmark_filter="$1" \
        --benchmark_min_time="$seconds" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
    # The key count: the calls of the key function from the stepping loop.
    callgrind_annotate --inclusive=yes --tree=caller --auto=no "$work/out" | awk '
        /PROGRAM TOTALS/ { gsub(",", "", $1); total = $1 }
        /< .*StepUpAndDown/ && match($0, /\([0-9,]+x\)/) { calls = substr($0, RSTART + 1, RLENGTH - 3) }
        /\* .*TShownWindow::PressOnFocused/ { gsub(",", "", calls); keys = calls }
        END { printf "%.0f\n", total / keys }'
}

floor=$(per_key 'KeystrokeToFrame_Floor')
printf 'Instructions per key (callgrind), against the floor (%d)\n' "$floor"
for case in Start Max/TopLeft Max/Middle Max/Bottom MaxZoomed/Quarter MaxZoomed/Fitted; do
    key=$(per_key "KeystrokeToFrame_$case/")
    awk -v name="$case" -v key="$key" -v floor="$floor" \
        'BEGIN { printf "  %-18s %9d  %.2f\n", name, key, key / floor }'
done
