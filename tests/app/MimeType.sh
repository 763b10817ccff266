#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The definition files' MIME type: the package's shared-mime-info file is
# read by update-mime-database into a scratch database, which then knows the
# type, its ending and its parent; the desktop entry offers the program for
# that very type and hands it the file. Exits 77 (skipped) without the tool.
# Usage: MimeType.sh MIME_XML DESKTOP_FILE
set -uo pipefail

XML="$1"
DESKTOP="$2"
source "$(dirname "$0")/../support/checks.sh"
command -v update-mime-database >/dev/null || { echo "no update-mime-database"; exit 77; }

SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
mkdir -p "$SCRATCH/mime/packages"
cp "$XML" "$SCRATCH/mime/packages/"
# The scratch folder as the only place looked in, as the tool warns otherwise.
out="$(XDG_DATA_HOME="$SCRATCH" XDG_DATA_DIRS="$SCRATCH" update-mime-database "$SCRATCH/mime" 2>&1)"
check "update-mime-database exits 0" 0 "$?"
check "update-mime-database reports nothing" "" "$out"

type="$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$XML")"
pattern="$(sed -n 's/.*<glob pattern="\([^"]*\)".*/\1/p' "$XML")"
check "the database holds the type" yes "$([ -s "$SCRATCH/mime/$type.xml" ] && echo yes || echo no)"
check "the ending names the type" "$type:$pattern" "$(grep -v '^#' "$SCRATCH/mime/globs")"
check "a JSON file underneath" "$type application/json" "$(cat "$SCRATCH/mime/subclasses")"
check "the desktop entry offers the program for it" "$type;" "$(sed -n 's/^MimeType=//p' "$DESKTOP")"
check "the desktop entry hands it the file" yes \
    "$(grep -q '^Exec=[^ ]* %f$' "$DESKTOP" && echo yes || echo no)"
out="$(desktop-file-validate "$DESKTOP" 2>&1)"
check "desktop-file-validate reports nothing" "" "$out"

finish_checks "MIME type"
