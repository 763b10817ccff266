# SPDX-License-Identifier: MIT
# Sourced by the shell tests: counted checks, and an X server of their own.

passed=0
failed=0
check() { # description, expected, actual
    if [ "$2" = "$3" ]; then
        passed=$((passed + 1)); echo "ok: $1"
    else
        failed=$((failed + 1)); echo "FAILED: $1: expected '$2', got '$3'"
    fi
}

# Prints the count line of the test named $1 and fails when a check did.
finish_checks() {
    echo "$1: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

# Starts Xvfb on the first free display and exports DISPLAY; XVFB_PID is
# its process, for the caller's clean-up. A display is free when it has no
# lock, no socket file and no abstract socket, which a server that is still
# exiting may hold. Tests that start at the same time may pick the same
# number: the display is ours once its lock names our server, and another's
# when it names another, so that we go on to the next. -noreset: a server
# that resets when its last client leaves, as after the readiness probe,
# refuses the next client meanwhile.
start_xvfb() {
    local n lock owner
    for n in $(seq 90 199); do
        lock="/tmp/.X${n}-lock"
        if [ -e "$lock" ] || [ -e "/tmp/.X11-unix/X${n}" ] ||
            grep -q "@/tmp/.X11-unix/X${n}\$" /proc/net/unix; then
            continue
        fi
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
        XVFB_PID=$!
        for _ in $(seq 100); do
            owner=$(tr -d ' \n' 2>/dev/null <"$lock" || true)
            if ! kill -0 "$XVFB_PID" 2>/dev/null || { [ -n "$owner" ] && [ "$owner" != "$XVFB_PID" ]; }; then
                kill "$XVFB_PID" 2>/dev/null || true
                wait "$XVFB_PID" 2>/dev/null || true
                continue 2
            fi
            if [ "$owner" = "$XVFB_PID" ] && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
                export DISPLAY=":$n"
                return 0
            fi
            sleep 0.1
        done
        break
    done
    echo "Xvfb did not start"
    return 1
}

# Waits for the first visible window that xdotool's search finds with these
# arguments, and prints its id; fails when none appears within 10 s.
find_window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
