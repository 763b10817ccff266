#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the PNG sizes of the icon from its SVG. They are committed, so that
# building the program needs nothing but Qt; run this after editing the SVG.
# With --check it renders elsewhere and fails when a committed PNG differs.
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
SIZES=(16 24 32 48 64 128 256)
render() { # folder
    for size in "${SIZES[@]}"; do
        rsvg-convert -w "$size" -h "$size" cylinderwirkung.svg -o "$1/cylinderwirkung-$size.png"
    done
}
if [ "${1:-}" != --check ]; then
    render .
    exit 0
fi
fresh="$(mktemp -d)"
trap 'rm -rf "$fresh"' EXIT
render "$fresh"
stale=0
for name in $( (ls cylinderwirkung-*.png; cd "$fresh" && ls cylinderwirkung-*.png) | sort -u); do
    if ! cmp -s "$name" "$fresh/$name"; then
        echo "data/icons/$name is not what scripts/icons.sh renders from the SVG"
        stale=1
    fi
done
[ "$stale" -eq 0 ] && echo "every icon size is rendered from the SVG"
exit "$stale"
