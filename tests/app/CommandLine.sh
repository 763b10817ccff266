#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program's command line: --help and --version answer without any
# display and exit; an option it does not know is refused.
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
# The window must not open here: an unknown option ends the program first.
out="$(QT_QPA_PLATFORM=offscreen timeout 20 "$PROGRAM" --sphere=2 2>&1)"
check "an unknown option fails" 1 "$?"
check "an unknown option is named" yes "$([[ "$out" == *"'sphere'"* ]] && echo yes || echo no)"

finish_checks "command line"
