#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program's command line: --help and --version answer without any
# display and exit; an option it does not know is refused, also without one.
# Usage: CommandLine.sh PROGRAM VERSION
set -uo pipefail

PROGRAM="$1"
VERSION="$2"
source "$(dirname "$0")/../support/checks.sh"
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PROGRAM" "$@" 2>&1; }

for option in --version -v; do
    out="$(headless "$option")"
    check "$option exits 0" 0 "$?"
    check "$option prints name and version" "cylinderwirkung $VERSION" "$out"
done
for option in --help -h; do
    out="$(headless "$option")"
    check "$option exits 0" 0 "$?"
    check "$option names the program" yes "$([[ "$out" == *"$PROGRAM"* ]] && echo yes || echo no)"
    check "$option lists --help and --version, nothing else" "-h, --help|-v, --version" \
        "$(grep -o '^  -[^ ]*\( --[a-z-]*\)\?' <<<"$out" | sed 's/^  //' | paste -sd'|')"
    check "$option speaks German" yes "$([[ "$out" == *"Zeigt diese Hilfe"* ]] && echo yes || echo no)"
done
for option in --help -h; do
    description="$(headless "$option" | sed -n 2p)"
    check "$option's description is a sentence" . "${description: -1}"
done
# Answered before any window could open, so without a display too; Qt's own
# options around it are passed over, as the application object takes them.
for arguments in "--sphere=2" "-sphere 2" "-platform xcb --sphere=2" "--style=Fusion -sphere"; do
    # shellcheck disable=SC2086 # the arguments are meant to be split
    out="$(timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PROGRAM" $arguments 2>&1)"
    check "'$arguments' fails with 1" 1 "$?"
    check "'$arguments': the unknown option is named, in German" "cylinderwirkung: Unbekannte Option 'sphere'." "$out"
done
out="$(headless -platform offscreen -reverse --version)"
check "Qt's options before --version are passed over" "0 cylinderwirkung $VERSION" "$? $out"

finish_checks "command line"
