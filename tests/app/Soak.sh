#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A long random session on a real X server: a few thousand key strokes,
# wheel notches, clicks on fields, check boxes, radio buttons and anywhere,
# and window sizes from 1 x 1 to 4000 x 4000, all from a fixed seed. Then
# the window still answers, its resident memory has not grown beyond a small
# bound, and the chart on screen equals the chart a fresh window paints from
# the final texts and choices. ctest runs it in a session bus of its own.
# Usage: Soak.sh WINDOW_PROGRAM [SCREENSHOT_DIR]
# SOAK_SEED and SOAK_EVENTS change the session; SOAK_RSS_GROWTH_KB its bound.
set -euo pipefail

PROGRAM="$(realpath "$1")"
SHOTS="${2:-$(mktemp -d)}"
mkdir -p "$SHOTS"
source "$(dirname "$0")/../support/checks.sh"
SEED="${SOAK_SEED:-20261216}"
EVENTS="${SOAK_EVENTS:-3000}"
RSS_GROWTH_KB="${SOAK_RSS_GROWTH_KB:-24576}"
TITLE="VELORAN - Beispiel zur Zylinderwirkung"

APP_PID=
XVFB_PID=
cleanup() {
    [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null || true
}
trap cleanup EXIT
start_xvfb

coproc APP { exec env QT_QPA_PLATFORM=xcb "$PROGRAM"; }
APP_PID=$APP_PID
WINDOW=$(find_window --name "$TITLE") || { echo "the window did not appear"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$WINDOW")" # X, Y, WIDTH, HEIGHT
START_WIDTH=$WIDTH START_HEIGHT=$HEIGHT

# The window's state as it reports it; a reply at all shows it still answers.
state() {
    echo state >&"${APP[1]}"
    local line
    while IFS= read -r -t 30 line <&"${APP[0]}"; do
        [ "$line" = end ] && return 0
        echo "$line"
    done
    echo "FAILED: the window did not answer" >&2
    return 1
}
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$APP_PID/status"; }

# Where to click: the fields and buttons, from the window itself.
FIELDS=() BUTTONS=()
while read -r kind name x y w h; do
    [ "$kind" = widget ] || continue
    point="$((x + w / 2)) $((y + h / 2))"
    case "$name" in
        Ed*) FIELDS+=("$point") ;;
        *) BUTTONS+=("$point") ;;
    esac
done < <(state)
[ "${#FIELDS[@]}" -eq 20 ] || { echo "FAILED: expected 20 fields, found ${#FIELDS[@]}"; exit 1; }

KEYS=(0 1 2 3 4 5 6 7 8 9 period comma minus plus BackSpace Delete Up Down shift+Up shift+Down
    Tab shift+Tab Home End Left Right a e space Return Escape ctrl+a ctrl+z ctrl+c ctrl+v)
RANDOM=$SEED
size() { # mostly ordinary sizes, often the extremes
    case $((RANDOM % 4)) in
        0) echo 1 ;;
        1) echo 4000 ;;
        *) echo $((1 + RANDOM % 1200)) ;;
    esac
}
# One random event as xdotool arguments.
event() {
    local r=$((RANDOM % 100)) p
    if [ "$r" -lt 35 ]; then
        echo "key --delay 0 ${KEYS[RANDOM % ${#KEYS[@]}]}"
    elif [ "$r" -lt 50 ]; then
        local button=$((4 + RANDOM % 2))
        if [ $((RANDOM % 4)) -eq 0 ]; then
            echo "keydown shift click $button keyup shift"
        else
            echo "click $button"
        fi
    elif [ "$r" -lt 72 ]; then
        read -r px py <<<"${FIELDS[RANDOM % ${#FIELDS[@]}]}"
        echo "mousemove $((X + px)) $((Y + py)) click 1"
    elif [ "$r" -lt 82 ]; then
        read -r px py <<<"${BUTTONS[RANDOM % ${#BUTTONS[@]}]}"
        echo "mousemove $((X + px)) $((Y + py)) click 1"
    elif [ "$r" -lt 85 ]; then
        echo "windowsize $WINDOW $(size) $(size)"
    else
        echo "mousemove $((X + RANDOM % 600)) $((Y + RANDOM % 650)) click 1"
    fi
}
# Events in batches of one xdotool call each, with a breath between batches.
play() {
    local n=$1 args=() i
    for ((i = 1; i <= n; i++)); do
        # shellcheck disable=SC2207
        args+=($(event))
        if ((i % 40 == 0 || i == n)); then
            xdotool "${args[@]}"
            args=()
            sleep 0.05
        fi
    done
}
settle() {
    xdotool windowsize "$WINDOW" "$START_WIDTH" "$START_HEIGHT"
    sleep 1.5
}

# Warm up, the largest window included, before memory is first measured.
WARMUP=$((EVENTS / 10))
play "$WARMUP"
xdotool windowsize "$WINDOW" 4000 4000
sleep 1
settle
state >/dev/null
RSS_START=$(rss_kb)
START_TIME=$SECONDS
play $((EVENTS - WARMUP))
settle
PLAY_SECONDS=$((SECONDS - START_TIME))

# The state on screen must hold still: read it before and after the shot.
for attempt in 1 2 3 4 5; do
    state >"$SHOTS/state-before.txt" || break
    import -window root "$SHOTS/soak-end.png"
    state >"$SHOTS/state.txt"
    cmp -s "$SHOTS/state-before.txt" "$SHOTS/state.txt" && break
    sleep 1
done
check "the window answers after the session" yes "$(state >/dev/null && echo yes || echo no)"
RSS_END=$(rss_kb)
GROWTH=$((RSS_END - RSS_START))
echo "resident memory: ${RSS_START} kB after warm-up, ${RSS_END} kB at the end (${GROWTH} kB more)"
check "resident memory grew by at most ${RSS_GROWTH_KB} kB" yes "$([ "$GROWTH" -le "$RSS_GROWTH_KB" ] && echo yes || echo "no, by ${GROWTH} kB")"

# The visible part of the chart against a fresh window's chart.
QT_QPA_PLATFORM=offscreen "$PROGRAM" --paint "$SHOTS/state.txt" "$SHOTS/expected-chart.png"
read -r _ SX SY < <(grep '^scroll ' "$SHOTS/state.txt")
read -r _ VX VY VW VH < <(grep '^viewport ' "$SHOTS/state.txt")
read -r CW CH < <(identify -format '%w %h\n' "$SHOTS/expected-chart.png")
W=$((VW < CW - SX ? VW : CW - SX))
H=$((VH < CH - SY ? VH : CH - SY))
check "part of the chart is visible" yes "$([ "$W" -gt 0 ] && [ "$H" -gt 0 ] && echo yes || echo "no, ${W}x${H}")"
if [ "$W" -gt 0 ] && [ "$H" -gt 0 ]; then
    convert "$SHOTS/soak-end.png" -crop "${W}x${H}+$((X + VX))+$((Y + VY))" +repage "$SHOTS/shown.png"
    convert "$SHOTS/expected-chart.png" -crop "${W}x${H}+${SX}+${SY}" +repage "$SHOTS/expected.png"
    differ=$(compare -metric AE "$SHOTS/shown.png" "$SHOTS/expected.png" null: 2>&1 || true)
    echo "chart: ${W}x${H} pixels compared at scroll ${SX},${SY}, ${differ} differ"
    check "the chart on screen is the chart of the final texts (pixels that differ)" 0 "$differ"
fi

grep '^field ' "$SHOTS/state.txt" | while read -r _ name text; do
    printf '  %s = "%s"\n' "$name" "$(echo "$text" | base64 -d | head -c 60)"
done
echo "$EVENTS events from seed $SEED in ${PLAY_SECONDS}s after warm-up; screenshots in $SHOTS"
finish_checks soak
