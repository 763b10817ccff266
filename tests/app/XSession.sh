# SPDX-License-Identifier: MIT
# Sourced by the tests that drive a real program on a real X server: starts
# Xvfb on a free display and exports DISPLAY; x_session_end stops it.

x_session_start() {
    local n
    for n in $(seq 150 199); do
        # The lock is taken atomically by Xvfb; a lost race shows as no server.
        if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
            Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
            XVFB_PID=$!
            export DISPLAY=":$n"
            for _ in $(seq 100); do
                xdpyinfo >/dev/null 2>&1 && return 0
                kill -0 "$XVFB_PID" 2>/dev/null || break
                sleep 0.1
            done
            kill "$XVFB_PID" 2>/dev/null || true
            wait "$XVFB_PID" 2>/dev/null || true
        fi
    done
    echo "no X server could be started" >&2
    return 1
}

x_session_end() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
}

# The first visible window with the given title, waited for.
x_find_window() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
