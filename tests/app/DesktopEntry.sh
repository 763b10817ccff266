#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The menu entry: valid by the desktop file rules, and listed where a menu
# puts the tools of office and pricing staff, under registered categories.
# Usage: DesktopEntry.sh DESKTOP_FILE
set -uo pipefail

DESKTOP="$1"
source "$(dirname "$0")/../support/checks.sh"

out="$(desktop-file-validate "$DESKTOP" 2>&1)"
check "desktop-file-validate exits 0" 0 "$?"
check "desktop-file-validate reports nothing" "" "$out"
categories="$(sed -n 's/^Categories=//p' "$DESKTOP")"
check "the main category is Office" Office "${categories%%;*}"
check "no category of schools or science" no \
    "$(grep -qE '(^|;)(Education|Science|Physics)(;|$)' <<<"$categories" && echo yes || echo no)"

finish_checks "desktop entry"
