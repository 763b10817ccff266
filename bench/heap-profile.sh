#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The heap high-water mark of the same-form floor after its start against the
# program's after the largest chart has been typed in and scrolled through,
# each counted by heaptrack, which sees every allocation, also the short-lived
# buffers of a paint. Needs heaptrack.
# Usage: bench/heap-profile.sh [build directory, default build]
set -euo pipefail
build=${1:-build}
bench="$build/bench"
for program in cylinderwirkung_floor_startup cylinderwirkung_startup cylinderwirkung_scrolled; do
    [ -x "$bench/$program" ] || {
        echo "$bench/$program is missing: build the target cylinderwirkung_bench first" >&2
        exit 1
    }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Peak heap in bytes, from heaptrack's summary ("2.27M").
peak() {
    QT_QPA_PLATFORM=offscreen heaptrack -o "$work/$1" "$bench/$1" >/dev/null 2>&1
    heaptrack_print -f "$work/$1.zst" 2>/dev/null | awk '
        /^peak heap memory consumption:/ {
            v = $5; u = substr(v, length(v)); n = substr(v, 1, length(v) - 1)
            f = u == "K" ? 1e3 : u == "M" ? 1e6 : u == "G" ? 1e9 : 1
            if (u ~ /[0-9]/) n = v
            print n * f; found = 1
        }
        END { if (!found) exit 1 }'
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
