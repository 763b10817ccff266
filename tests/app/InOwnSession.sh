#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test command inside a session bus of its own, so that nothing reaches
# for the desktop's bus or launches a bus daemon that outlives the program,
# and fails when any process the command started is still there afterwards.
# Usage: InOwnSession.sh COMMAND [ARGS...]
set -uo pipefail

# Every process the command starts inherits the token, also one that leaves
# its parent behind; this script itself does not carry it.
TOKEN="$$-$RANDOM$RANDOM"
OWN_SESSION_TOKEN="$TOKEN" dbus-run-session -- "$@"
status=$?

leftovers() {
    grep -lzxF "OWN_SESSION_TOKEN=$TOKEN" /proc/[0-9]*/environ 2>/dev/null |
        sed 's|^/proc/\([0-9]*\)/environ$|\1|'
}

# Processes that were told to end may take a moment to go.
left=()
for _ in $(seq 50); do
    mapfile -t left < <(leftovers)
    [ "${#left[@]}" -eq 0 ] && break
    sleep 0.1
done

if [ "${#left[@]}" -gt 0 ]; then
    echo "left behind by the test:"
    ps -o pid=,args= -p "$(IFS=,; echo "${left[*]}")" || true
    kill "${left[@]}" 2>/dev/null || true
    exit 1
fi
exit "$status"
