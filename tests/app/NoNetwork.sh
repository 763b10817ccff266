#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program opens no network socket and no file of its own: traced while
# it starts, is typed into and repaints on a real X server, it writes no
# file, reads nothing in its working directory or home beyond the files the
# X, font and Qt libraries look for, and its only sockets are local ones to
# the X server, the session bus and the name service cache.
# Usage: NoNetwork.sh PROGRAM
set -euo pipefail
PROGRAM="$(realpath "$1")"
HERE="$(dirname "$0")"
source "$HERE/XSession.sh"

WORK="$(mktemp -d)"
STRACE_PID=
cleanup() {
    [ -n "$STRACE_PID" ] && pkill -P "$STRACE_PID" 2>/dev/null
    [ -n "$STRACE_PID" ] && wait "$STRACE_PID" 2>/dev/null
    x_session_end
    rm -rf "$WORK"
}
trap cleanup EXIT

mkdir -p "$WORK/home" "$WORK/cwd" "$WORK/runtime"
chmod 700 "$WORK/runtime"
x_session_start
cd "$WORK/cwd"
HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb \
    strace -f -qq -o "$WORK/trace" \
    -e trace=%network,open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,truncate,link,symlink \
    "$PROGRAM" &
STRACE_PID=$!
WINDOW=$(x_find_window "VELORAN - Beispiel zur Zylinderwirkung") || { echo "the window did not appear"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$WINDOW")" # X, Y
# Type into range 1's upper sphere and turn the wheel: handlers and repaints run.
xdotool mousemove --sync $((X + 68)) $((Y + 200)) click 1 key --delay 30 End BackSpace 7 Up Down
xdotool click 4 click 5
sleep 1
# The program, not strace: strace ends when its tracee does.
kill "$(xdotool getwindowpid "$WINDOW")"
wait "$STRACE_PID" 2>/dev/null || true
STRACE_PID=

failed=0
report() { echo "FAILED: $1"; failed=$((failed + 1)); }

# Sockets: local ones only, and no server.
while read -r line; do report "socket: $line"; done < <(grep -E ' socket\(' "$WORK/trace" | grep -v 'socket(AF_UNIX' || true)
while read -r line; do report "server socket: $line"; done < <(grep -E ' (bind|listen|accept4?)\(' "$WORK/trace" || true)
while read -r line; do report "connection: $line"; done < <(grep -E ' connect\(' "$WORK/trace" |
    grep -vE 'sun_path=@?"(/tmp/\.X11-unix/X[0-9]+|/var/run/nscd/socket|/run/nscd/socket|/tmp/dbus-[^"]*|/run/user/[0-9]+/bus)"' || true)

# Files: nothing written, created, renamed or removed.
while read -r line; do report "write: $line"; done < <(grep -E ' (open|openat|openat2)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)' "$WORK/trace" | grep -v '"/dev/null"' || true)
while read -r line; do report "file change: $line"; done < <(grep -E ' (creat|mkdir|mkdirat|rename|renameat2?|unlink|unlinkat|truncate|link|symlink)\(' "$WORK/trace" | grep -v '= -1 EEXIST' || true)

# Reads in the working directory or home, beyond the libraries' own look-ups;
# Qt looks for plugin folders beside the program.
PROGRAM_DIR="$(dirname "$PROGRAM")"
ALLOWED_HOME="\.Xdefaults[^/]*|\.Xresources|\.XCompose|\.config/XCompose|\.compose-cache.*|\.cache/fontconfig/.*|\.fontconfig/.*|\.fonts(/.*)?|\.fonts\.conf|\.config/fontconfig/.*|\.local/share/fonts/.*|\.icons/.*|\.local/share/icons/.*|\.config/QtProject(/.*)?"
while read -r path; do
    case "$path" in
        "$WORK/cwd"* | [!/]*) report "read in the working directory: $path" ;;
        "$WORK/home/"*)
            rest="${path#"$WORK/home/"}"
            [[ "$rest" =~ ^($ALLOWED_HOME)$ ]] || report "read in home: $path" ;;
        "$PROGRAM_DIR/"*)
            rest="${path#"$PROGRAM_DIR/"}"
            [[ "$rest" =~ ^[a-z]+$ ]] || report "read beside the program: $path" ;;
    esac
done < <(grep -oE ' (open|openat|openat2)\([^"]*"[^"]*"' "$WORK/trace" | sed -E 's/.*"([^"]*)"$/\1/')

opens=$(grep -cE ' (open|openat|openat2)\(' "$WORK/trace" || true)
sockets=$(grep -cE ' socket\(' "$WORK/trace" || true)
echo "traced $opens opens and $sockets sockets"
echo "no-network: $failed failed"
[ "$failed" -eq 0 ]
