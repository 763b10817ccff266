#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program opens no network socket and no file of its own: traced while
# it starts, is typed into and repaints, copies, zooms and saves the chart
# through the file dialog on a real X server, it writes no file but the one
# saved and the settings of Qt's file dialog, reads nothing in its working
# directory or home beyond the files the X, font and Qt libraries look for,
# and its only sockets are local ones to the X server, the session bus and
# the name service cache. The print dialog is left out: Qt's print dialog
# asks the system's print service (CUPS) for its printers, the one way the
# program may reach beyond the machine.
# Usage: NoNetwork.sh PROGRAM
set -uo pipefail
PROGRAM="$(realpath "$1")"
HERE="$(dirname "$0")"
source "$HERE/../support/checks.sh"

WORK="$(mktemp -d)"
STRACE_PID=
XVFB_PID=
cleanup() {
    [ -n "$STRACE_PID" ] && pkill -P "$STRACE_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

mkdir -p "$WORK/home" "$WORK/cwd" "$WORK/runtime" "$WORK/saved"
SAVED="$WORK/saved/chart.png"
chmod 700 "$WORK/runtime"
start_xvfb || exit 1
cd "$WORK/cwd"
HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb \
    strace -f -qq -o "$WORK/trace" \
    -e trace=%network,open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,truncate,link,linkat,symlink \
    "$PROGRAM" &
STRACE_PID=$!
WINDOW=$(find_window --name "VELORAN - Beispiel zur Zylinderwirkung") || { echo "the window did not appear"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$WINDOW")" # X, Y
# Type into range 1's upper sphere and turn the wheel: handlers and repaints run.
xdotool mousemove --sync $((X + 68)) $((Y + 200)) click 1 key --delay 30 End BackSpace 7 Up Down
xdotool click 4 click 5
# Copy, zoom out and back, then save through the file dialog.
xdotool key --delay 100 ctrl+shift+c ctrl+minus ctrl+0 ctrl+shift+e
sleep 1
xdotool type --delay 10 "$SAVED"
xdotool key Return
for _ in $(seq 50); do [ -e "$SAVED" ] && break; sleep 0.1; done
sleep 1
# The program, not strace: strace ends when its tracee does.
kill "$(xdotool getwindowpid "$WINDOW")"
wait "$STRACE_PID" 2>/dev/null || true
STRACE_PID=

# Each check lists what it found against an empty expectation.
check "only local sockets" "" "$(grep -E ' socket\(' "$WORK/trace" | grep -v 'socket(AF_UNIX')"
check "no server socket" "" "$(grep -E ' (bind|listen|accept4?)\(' "$WORK/trace")"
check "connections only to the X server, the session bus and the name service cache" "" \
    "$(grep -E ' connect\(' "$WORK/trace" |
        grep -vE 'sun_path=@?"(/tmp/\.X11-unix/X[0-9]+|/var/run/nscd/socket|/run/nscd/socket|/tmp/dbus-[^"]*|/run/user/[0-9]+/bus)"')"
check "the chart was saved" "yes" "$([ -s "$SAVED" ] && echo yes)"
# The saved file is written in its folder, opened by the writer, as an
# unnamed file, or one under a hidden name, then named; Qt's file dialog
# keeps its settings in QtProject.conf.
OWN_WRITES="\"$WORK/saved\"|^[0-9]+ +(openat|linkat|renameat2?)\(.*[0-9]+, \"(\.|\.chart\.png\.[0-9a-f]{8}|chart\.png)\"|\"$WORK/home/\.config(/QtProject\.conf(\.lock)?)?\""
check "no file opened for writing but the one saved" "" \
    "$(grep -E ' (open|openat|openat2)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC)' "$WORK/trace" | grep -v '"/dev/null"' |
        grep -vE "$OWN_WRITES")"
check "no file created, renamed or removed but the one saved" "" \
    "$(grep -E ' (creat|mkdir|mkdirat|rename|renameat2?|unlink|unlinkat|truncate|link|linkat|symlink)\(' "$WORK/trace" |
        grep -v '= -1 EEXIST' | grep -vE "$OWN_WRITES")"

# Reads in the working directory or home, beyond the libraries' own look-ups;
# Qt looks for plugin folders beside the program, and the dynamic loader
# searches every folder of the library path for the libraries.
PROGRAM_DIR="$(dirname "$PROGRAM")"
# The file dialog looks up the pictures folder (user-dirs.dirs) and its own
# settings.
ALLOWED_HOME="\.config|\.config/user-dirs\.dirs|\.config/QtProject\.conf(\.lock)?|\.Xdefaults[^/]*|\.Xresources|\.XCompose|\.config/XCompose|\.compose-cache.*|\.cache/fontconfig/.*|\.fontconfig/.*|\.fonts(/.*)?|\.fonts\.conf|\.config/fontconfig/.*|\.local/share/fonts/.*|\.icons/.*|\.local/share/icons/.*|\.config/QtProject(/.*)?"
own_reads() {
    local path rest
    while read -r path; do
        [[ "$path" =~ (^|/)lib[^/]*\.so(\.[0-9]+)*$ ]] && continue
        case "$path" in
            "$WORK/cwd"* | [!/]*) echo "$path" ;;
            "$WORK/home/"*)
                rest="${path#"$WORK/home/"}"
                [[ "$rest" =~ ^($ALLOWED_HOME)$ ]] || echo "$path" ;;
            "$PROGRAM_DIR/"*)
                rest="${path#"$PROGRAM_DIR/"}"
                [[ "$rest" =~ ^[a-z]+$ ]] || echo "$path" ;;
        esac
    done < <(grep -vE "$OWN_WRITES" "$WORK/trace" | grep -oE ' (open|openat|openat2)\([^"]*"[^"]*"' |
        sed -E 's/.*"([^"]*)"$/\1/')
}
check "no file read of the program's own" "" "$(own_reads)"

echo "traced $(grep -cE ' (open|openat|openat2)\(' "$WORK/trace") opens and $(grep -cE ' socket\(' "$WORK/trace") sockets"
finish_checks no-network
