#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The heap high-water mark of the same-form floor after its start against the
# program's after the largest chart has been typed in and scrolled through,
# each counted by heaptrack, which sees every allocation, also the short-lived
# buffers of a paint. Needs heaptrack.
# Usage: bench/heap-profile.sh [build directory, default build]
set -euo pipefail
bench=${1:-build}/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Peak heap in bytes, from heaptrack's summary ("peak heap memory consumption: 2.27M ...").
peak() {
    QT_QPA_PLATFORM=offscreen heaptrack -o "$work/$1" "$bench/$1" >"$work/$1.log" 2>&1 ||
        { cat "$work/$1.log" >&2; exit 1; }
    heaptrack_print -f "$work/$1.zst" |
        awk '/^peak heap memory consumption:/ { print $5; found = 1 } END { exit !found }' |
        numfmt --from=si
}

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
