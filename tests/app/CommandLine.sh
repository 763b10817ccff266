#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program's command line: --help and --version answer without any
# display and exit; an option it does not know is refused, also without one,
# and so are two files for the window; the chart and the summary of a
# definition file are made without one too; one file opens in the window,
# and a file that is refused leaves the window with its start values and
# the reason over it.
# Usage: CommandLine.sh PROGRAM VERSION DEFINITION_SAMPLE
# (DEFINITION_SAMPLE writes the start definition as the program writes files.)
set -uo pipefail

PROGRAM="$1"
VERSION="$2"
SAMPLE="$3"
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
    check "$option lists its options" "-h, --help|-v, --version|--export|--summary|--compare|--csv" \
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
    check "'$arguments' fails with 2" 2 "$?"
    check "'$arguments': the unknown option is named, in German" "cylinderwirkung: Unbekannte Option 'sphere'." "$out"
done
out="$(headless -platform offscreen -reverse --version)"
check "Qt's options before --version are passed over" "0 cylinderwirkung $VERSION" "$? $out"

# The chart and the summary of a definition file, without a display, and
# compared with another one.
FOLDER="$(mktemp -d)"
trap 'rm -rf "$FOLDER"' EXIT
"$SAMPLE" >"$FOLDER/jetzt.zylw"
"$SAMPLE" --off 2 >"$FOLDER/alt.zylw"
quiet() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PROGRAM" "$@" 2>/dev/null; }
out="$(quiet --summary "$FOLDER/jetzt.zylw" --compare "$FOLDER/alt.zylw")"
check "--summary --compare exits 0" 0 "$?"
check "--summary ends with the moves" "Vergleich mit „alt.zylw“:|Weiß → Lieferbereich 2: 63 Felder|Lieferbereich 1 → Lieferbereich 2: 9 Felder" \
    "$(tail -n 3 <<<"$out" | paste -sd'|')"
out="$(quiet --summary --csv "$FOLDER/jetzt.zylw")"
check "--csv has a row for each range and white" \
    "Bereich;Lieferbereich $(seq -s ';Lieferbereich ' "$("$SAMPLE" --window-ranges)");Weiß" \
    "$(cut -d';' -f1 <<<"$out" | paste -sd';')"
check "--csv counts the start's first three ranges and white" "Bereich;Ein;Abgedeckt;Entschieden;Überdeckt|Lieferbereich 1;ja;117;108;9|Lieferbereich 2;ja;81;72;9|Lieferbereich 3;ja;81;81;0|Weiß;;;415;" \
    "$(grep -E '^(Bereich|Lieferbereich [123]|Weiß);' <<<"$out" | paste -sd'|')"
# The endings the help names, ".png oder .pdf": every one of them is written.
ENDINGS="$(headless --help | tr -s ' \n' ' ' | sed -n 's/.* als BILD (\(.*\), wie das Fenster es speichert.*/\1/p')"
EACH=" $(tr -d ',' <<<"$ENDINGS" | sed 's/ oder / /') "
check "--help names the endings .png and .pdf" yes \
    "$([[ "$EACH" == *" .png "* && "$EACH" == *" .pdf "* ]] && echo yes || echo no)"
for ending in $EACH; do
    quiet --export "$FOLDER/chart$ending" "$FOLDER/jetzt.zylw" --compare "$FOLDER/alt.zylw"
    check "--export chart$ending exits 0" 0 "$?"
done
check "the PNG is a PNG" PNG "$(head -c 4 "$FOLDER/chart.png" | tail -c 3)"
check "the PDF is a PDF" "%PDF" "$(head -c 4 "$FOLDER/chart.pdf")"
refused() { # the message expected, then the arguments
    local expected="$1"
    shift
    out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PROGRAM" "$@" 2>&1 >/dev/null)"
    check "'$*' fails with 2" 2 "$?"
    check "'$*' says why" "cylinderwirkung: $expected" "$(grep -v '^QStandardPaths' <<<"$out")"
}
refused "„$FOLDER/fehlt.zylw“ kann nicht gelesen werden. Die Datei gibt es nicht (mehr)." \
    --summary "$FOLDER/fehlt.zylw"
refused "„$FOLDER/chart.gif“ hat keine Endung, die das Programm schreibt ($ENDINGS)." \
    --export "$FOLDER/chart.gif" "$FOLDER/jetzt.zylw"
refused "--csv gilt nur mit --summary." --export "$FOLDER/c.png" --csv "$FOLDER/jetzt.zylw"
refused "--compare und --csv gelten nur mit --export oder --summary." --compare "$FOLDER/alt.zylw"
refused "Mit --export oder --summary genau eine Definitionsdatei angeben." --summary
printf 'kein JSON' >"$FOLDER/kaputt.zylw"
quiet --summary "$FOLDER/jetzt.zylw" --compare "$FOLDER/kaputt.zylw" >/dev/null
check "a reference that is no definition fails with 2" 2 "$?"
# Failed writes: a folder that takes no file, and a full disk under the summary.
quiet --export /proc/chart.png "$FOLDER/jetzt.zylw"
check "an export that cannot be written fails with 1" 1 "$?"
if [ -w /dev/full ]; then
    quiet --summary "$FOLDER/jetzt.zylw" >/dev/full
    check "a summary onto a full disk fails with 1" 1 "$?"
fi

out="$(headless a.zylw b.zylw)"
check "two files fail with 2" 2 "$?"
check "two files: said in German" "cylinderwirkung: Das Fenster öffnet eine Datei, nicht mehrere." "$out"

# A file to open, on a display of its own, with settings of its own.
XVFB_PID=
APP_PID=
cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$FOLDER"
}
trap cleanup EXIT
start_xvfb
export XDG_CONFIG_HOME="$FOLDER/window-config"
CAPTION="VELORAN - Beispiel zur Zylinderwirkung"
opened() { # file; the captions of the windows the program shows for it
    QT_QPA_PLATFORM=xcb "$PROGRAM" "$1" &
    APP_PID=$!
    find_window --name "$CAPTION" >/dev/null || { echo "no window for $1"; }
    sleep 1
    xdotool search --onlyvisible --name "$CAPTION" 2>/dev/null | while read -r id; do
        xdotool getwindowname "$id"
    done | sort
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
}
"$SAMPLE" --minus --test 1.00 -1.00 --off 2 >"$FOLDER/window-good.zylw"
check "a file opens: its name stands before the caption" "window-good.zylw – $CAPTION" \
    "$(opened "$FOLDER/window-good.zylw")"
head -c 100 "$FOLDER/window-good.zylw" >"$FOLDER/window-cut.zylw"
check "a refused file: the window with its caption, and the message over it" \
    "$CAPTION|$CAPTION" "$(opened "$FOLDER/window-cut.zylw" | paste -sd'|')"
check "the opened file is the first recent one" "$FOLDER/window-good.zylw" \
    "$(sed -n 's/^zuletztGeoeffnet=//p' "$XDG_CONFIG_HOME"/VELORAN/cylinderwirkung.conf)"

finish_checks "command line"
