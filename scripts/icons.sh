#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the PNG sizes of the icon from its SVG. They are committed, so that
# building the program needs nothing but Qt; run this after editing the SVG.
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" cylinderwirkung.svg -o "cylinderwirkung-$size.png"
done
