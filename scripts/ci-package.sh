#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package as a packager would (Qt only: no tests, no
# benchmark), checks it with lintian, desktop-file-validate, appstreamcli and
# update-mime-database (in a scratch folder), installs it, starts the
# installed program under Xvfb, checks on a screenshot that its window shows
# the chart, and removes the package again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh package

BUILD_DIR="${PACKAGE_BUILD_DIR:-build-package}"
# Another installation may hold the package database a while.
APT_WAIT=(-o DPkg::Lock::Timeout=600)
PROGRAM=/usr/bin/cylinderwirkung
WORK="$(mktemp -d)"
XVFB_PID=
SESSION_PID=
INSTALLED=
cleanup() {
    [ -n "$SESSION_PID" ] && kill "$SESSION_PID" 2>/dev/null || true
    [ -n "$INSTALLED" ] && apt-get "${APT_WAIT[@]}" remove -y --purge cylinderwirkung >/dev/null 2>&1 || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
source tests/support/checks.sh

# GoogleTest and Google Benchmark are on this machine for the tests; the
# packager's build must not find them, or it would not need them.
# Into /usr, as the package installs it.
PRESET=release BUILD_DIR="$BUILD_DIR" bash scripts/build.sh -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_TESTING=OFF -DCYLINDERWIRKUNG_BUILD_BENCHMARK=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
rm -f "$BUILD_DIR"/*.deb
(cd "$BUILD_DIR" && cpack -G DEB)
DEB="$(realpath "$BUILD_DIR"/cylinderwirkung_*.deb)"

# Errors fail the step; the warnings that are kept are in the README.
lintian --fail-on error --display-info "$DEB"

dpkg-deb -x "$DEB" "$WORK/root"
DESKTOP="$(ls "$WORK"/root/usr/share/applications/*.desktop)"
desktop-file-validate "$DESKTOP"
bash tests/app/MimeType.sh "$WORK"/root/usr/share/mime/packages/*.xml "$DESKTOP"
appstreamcli validate --no-net "$WORK"/root/usr/share/metainfo/*.metainfo.xml

apt-get "${APT_WAIT[@]}" install -y "$DEB"
INSTALLED=yes
check "installed program" "$PROGRAM" "$(command -v cylinderwirkung)"
check "--version without a display" "cylinderwirkung $(dpkg-deb -f "$DEB" Version | sed 's/-[^-]*$//')" \
    "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PROGRAM" --version)"

start_xvfb

# Its own session bus, as a desktop session gives it, ended with the program.
env -u QT_QPA_PLATFORM dbus-run-session -- "$PROGRAM" &
SESSION_PID=$!
WINDOW=$(find_window --name "VELORAN - Beispiel zur Zylinderwirkung" || true)
check "window appears" yes "$([ -n "$WINDOW" ] && echo yes || echo no)"
if [ -n "$WINDOW" ]; then
    sleep 1
    # The desktop ties the window to its entry through WM_CLASS.
    WM_CLASS="$(grep '^StartupWMClass=' "$DESKTOP" | cut -d= -f2)"
    check "WM_CLASS matches the desktop entry" "\"$WM_CLASS\"" \
        "$(xprop -id "$WINDOW" WM_CLASS | sed 's/.*, //')"
    ICON="$(xprop -id "$WINDOW" _NET_WM_ICON)"
    for size in 16 48; do
        check "window has the ${size}-pixel icon" yes \
            "$([[ "$ICON" == *"Icon ($size x $size)"* ]] && echo yes || echo no)"
    done

    import -window root "$WORK/installed.png"
    # Every range colour covers many squares of the chart, more than its
    # swatch beside the range could, and the test value is framed in red.
    count() {
        convert "$WORK/installed.png" -alpha off -fill black +opaque "$1" -fill white -opaque "$1" \
            -format '%[fx:round(mean*w*h)]' info:
    }
    for colour in '#008000' '#800000' '#800080'; do
        check "chart shows $colour squares" yes "$([ "$(count "$colour")" -gt 2000 ] && echo yes || echo no)"
    done
    check "chart frames the test value" yes "$([ "$(count '#FF0000')" -gt 30 ] && echo yes || echo no)"

    # Qt's print support is linked as any Qt program links it, and nothing
    # in the installed program names the tree it was built in.
    MAPS="/proc/$(xdotool getwindowpid "$WINDOW")/maps"
    check "print support loaded with the program" yes \
        "$(grep -q libQt6PrintSupport "$MAPS" && echo yes || echo no)"
    check "no build path in the program" no \
        "$(strings /usr/bin/cylinderwirkung | grep -qF "$(realpath "$BUILD_DIR")" && echo yes || echo no)"
    # A click into the chart, which the key then reaches (no window manager
    # gives the window the focus).
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")" # X, Y, WIDTH, HEIGHT
    xdotool mousemove --sync $((X + 300)) $((Y + 300)) click 1 key ctrl+p
    DIALOG=$(find_window --name "^Diagramm drucken$" || true)
    check "Ctrl+P opens the print dialog" yes "$([ -n "$DIALOG" ] && echo yes || echo no)"
    xdotool key Escape

    APP_PID="$(xdotool getwindowpid "$WINDOW")"
    BUS_PID="$(pgrep -P "$SESSION_PID" dbus-daemon || true)"
    check "program runs on its own session bus" yes "$([ -n "$BUS_PID" ] && echo yes || echo no)"
    kill "$APP_PID"
    wait "$SESSION_PID" || true
    SESSION_PID=
    # dbus-run-session ends the bus as the program ends, without waiting for
    # it; a zombie is gone, only its exit status waits for a parent.
    bus_alive() { ps -o stat= -p "${BUS_PID:-0}" | grep -v Z >/dev/null; }
    for _ in $(seq 50); do bus_alive || break; sleep 0.1; done
    check "no session bus outlives the program" no "$(bus_alive && echo yes || echo no)"
fi

apt-get "${APT_WAIT[@]}" remove -y --purge cylinderwirkung
INSTALLED=
check "package removed" no "$([ -e "$PROGRAM" ] && echo yes || echo no)"

finish_checks package
