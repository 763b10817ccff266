#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program on a real X server, driven by real X input and checked on
# screenshots: what a user sees is what is tested.
# Usage: EndToEnd.sh PROGRAM GEOMETRY [SCREENSHOT_DIR]
# GEOMETRY is the tests' ChartGeometryValues, which holds the chart's sizes.
set -euo pipefail

PROGRAM="$1"
GEOMETRY="$2"
SHOTS="${3:-$(mktemp -d)}"
mkdir -p "$SHOTS"
source "$(dirname "$0")/../support/checks.sh"

# The chart's geometry has one home too: SQUARE, GROUP_PITCH,
# LEFT_MARGIN, TOP_MARGIN, MAX_CHART_WIDTH and MAX_CHART_HEIGHT.
GEOMETRY_VALUES=$("$GEOMETRY") || { echo "no chart geometry from $GEOMETRY"; exit 1; }
eval "$GEOMETRY_VALUES"
MID=$((SQUARE / 2)) LAST=$((SQUARE - 1)) # a square's middle and last pixel

# Debian's ImageMagick refuses pictures longer than 16,000 pixels a side; the
# largest chart's export may be longer. A policy of the test's own, read
# beside the system's, lets it open pictures as large as that chart.
mkdir -p "$SHOTS/magick"
cat >"$SHOTS/magick/policy.xml" <<EOF
<policymap>
  <policy domain="resource" name="width" value="$MAX_CHART_WIDTH"/>
  <policy domain="resource" name="height" value="$MAX_CHART_HEIGHT"/>
</policymap>
EOF
export MAGICK_CONFIGURE_PATH="$SHOTS/magick"

# The window's geometry has one home, the layout file: ui_rect NAME prints the
# widget's x y width height there, its position in the form's coordinates
# (the sum of its own and its parents' below the form), and fails when the
# layout has no such widget.
UI="$(dirname "$0")/../../src/app/cylinderwirkung1.ui"
ui_rect() {
    awk -v name="$1" '
        /<widget / { d++; ox[d] = 0; oy[d] = 0
                     mine[d] = ($0 ~ ("name=\"" name "\"")) }
        /<\/widget>/ { d-- }
        /<property name="geometry">/ { g = d }
        g && /<x>/ { x = $0; gsub(/[^0-9-]/, "", x) }
        g && /<y>/ { y = $0; gsub(/[^0-9-]/, "", y) }
        g && /<width>/ { w = $0; gsub(/[^0-9-]/, "", w) }
        g && /<height>/ { h = $0; gsub(/[^0-9-]/, "", h) }
        g && /<\/rect>/ {
            if (g > 1) { ox[g] = x; oy[g] = y }
            if (mine[g]) { for (k = 2; k < g; k++) { x += ox[k]; y += oy[k] }
                           print x, y, w, h; found = 1; exit }
            g = 0 }
        END { exit !found }' "$UI"
}
# The number in the widget's property, e.g. a frame's lineWidth.
ui_number() { # widget, property
    awk -v name="$1" -v prop="$2" '
        /<widget / { mine = ($0 ~ ("name=\"" name "\"")) }
        mine && $0 ~ ("<property name=\"" prop "\"") { p = 1 }
        p && /<number>/ { gsub(/[^0-9-]/, ""); print; found = 1; exit }
        END { exit !found }' "$UI"
}
# The middle of the widget, where a click lands.
ui_centre() { local r; r=($(ui_rect "$1")) || return 1; echo $((r[0] + r[2] / 2)) $((r[1] + r[3] / 2)); }
# Sets the array named $1 to what $2 prints for the widget, or ends the test
# when the layout lacks it.
from_layout() { # array, ui_rect or ui_centre, widget
    local v
    v=$("$2" "$3") || { echo "the layout has no $3"; exit 1; }
    read -r -a "$1" <<<"$v"
}

XVFB_PID=
APP_PID=
OTHER_PID=
cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    [ -n "$OTHER_PID" ] && kill "$OTHER_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
start_xvfb

unset QT_QPA_PLATFORM
QT_QPA_PLATFORM=xcb "$PROGRAM" &
APP_PID=$!

WINDOW=$(find_window --name "VELORAN - Beispiel zur Zylinderwirkung") ||
    { echo "the window did not appear"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$WINDOW")" # X, Y, WIDTH, HEIGHT
# The layout lies under the menu bar, which takes the height the window has
# beyond the layout's own.
from_layout FORM ui_rect Form1
Y=$((Y + HEIGHT - FORM[3]))
sleep 0.5

# Window-relative positions from the layout: the middles of the controls
# clicked, and the chart's top left inside the scroll box's frame.
click_at() { xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1; sleep 0.2; }
from_layout SPH_BIS_LB1 ui_centre EdSphBisLb1
from_layout SPH_TEST ui_centre EdSphTest
from_layout CYL_TEST ui_centre EdCylTest
from_layout MINUS_RADIO ui_centre RbMinusCylinder
from_layout SCROLL_BOX ui_rect ScrollBox1
# A plain panel's frame is as wide as its line.
FRAME=$(ui_number ScrollBox1 lineWidth)
CHART=($((SCROLL_BOX[0] + FRAME)) $((SCROLL_BOX[1] + FRAME)))
from_layout OVER_CHART ui_centre ScrollBox1
from_layout SPH_TEST_RECT ui_rect EdSphTest # x y width height

replace_text() { # field position, new text
    click_at "$1" "$2"
    xdotool key --delay 50 End shift+Home
    xdotool type --delay 50 -- "$3"
    sleep 0.2
}

# Screen position of the chart square of sphere $1, cylinder magnitude $2, for
# the start extents (top row 6.75).
cell() {
    local left top
    read -r left top < <("$GEOMETRY" "$1" "$2")
    echo $((X + CHART[0] + left)) $((Y + CHART[1] + top))
}

SHOT=
shoot() {
    sleep 0.4
    SHOT="$SHOTS/$1.png"
    import -window root "$SHOT"
}
pixel() { convert "$SHOT" -format "%[hex:p{$1,$2}]" info:; }

check_fill() { # step, sphere, cylinder, colour
    read -r cx cy < <(cell "$2" "$3")
    check "$1: square $2/$3 is $4" "$4" "$(pixel $((cx + MID)) $((cy + MID)))"
}
check_frame() { # step, sphere, cylinder, expect red?
    read -r cx cy < <(cell "$2" "$3")
    local frame
    frame="$(pixel "$cx" $((cy + MID)))$(pixel $((cx + 1)) $((cy + MID)))$(pixel $((cx + MID)) $((cy + LAST)))"
    if [ "$4" = yes ]; then
        check "$1: square $2/$3 framed in red" "FF0000FF0000FF0000" "$frame"
    else
        check "$1: square $2/$3 not framed" "no" "$([ "$frame" = FF0000FF0000FF0000 ] && echo yes || echo no)"
    fi
}

WHITE=FFFFFF GREEN=008000 MAROON=800000 PURPLE=800080

shoot 1-start
check_fill start 0 0 $PURPLE
check_frame start 0 0 yes
check_fill start 4 1 $GREEN
check_fill start 1 0.5 $MAROON
check_fill start 5.25 0 $WHITE

# Up arrow in range 1's upper sphere: +5.00 -> +5.25.
click_at "${SPH_BIS_LB1[@]}"
xdotool key Up
shoot 2-up
check_fill up 5.25 0 $GREEN
check_fill up 5.5 0 $WHITE

# One wheel notch forward with the pointer over the chart still steps the
# focused field: +5.25 -> +5.50, and the chart does not scroll.
xdotool mousemove --sync $((X + OVER_CHART[0])) $((Y + OVER_CHART[1])) click 4
shoot 3-wheel
check_fill wheel 5.5 0 $GREEN
check_fill wheel 5.75 0 $WHITE
check_fill wheel 0 0 $PURPLE

# Typed test prescription 1 / -1 in plus notation is 0 / 1.
replace_text "${SPH_TEST[@]}" 1
replace_text "${CYL_TEST[@]}" -1
shoot 4-typed
check_frame typed 0 1 yes
check_frame typed 0 0 no

# Minus notation: 1 / -1 stays as it is; the frame moves to sphere 1, cylinder -1.
click_at "${MINUS_RADIO[@]}"
shoot 5-minus
check_frame minus 1 1 yes
check_frame minus 0 1 no
check_fill minus 4 1 $GREEN

# With the radio button focused, the wheel over a field leaves it alone
# (+5.50 stays), and over the chart it scrolls the chart.
click_at "${MINUS_RADIO[@]}"
xdotool mousemove --sync $((X + SPH_BIS_LB1[0])) $((Y + SPH_BIS_LB1[1])) click 5
shoot 6-wheel-unfocused-field
check_fill wheel-unfocused-field 5.5 0 $GREEN
check_fill wheel-unfocused-field 5.75 0 $WHITE
before="$SHOT"
xdotool mousemove --sync $((X + OVER_CHART[0])) $((Y + OVER_CHART[1])) click 5 click 5
shoot 7-wheel-scrolls-chart
check "wheel over the chart without a focused field scrolls it" yes \
    "$([ "$(compare -metric AE "$before" "$SHOT" null: 2>&1)" != 0 ] && echo yes || echo no)"
xdotool click 4 click 4 click 4 click 4
shoot 7-wheel-scrolled-back
check_fill wheel-scrolled-back 5.5 0 $GREEN

# Alt with the wheel steps the focused field plainly: +5.50 -> +5.75.
click_at "${SPH_BIS_LB1[@]}"
xdotool mousemove --sync $((X + OVER_CHART[0])) $((Y + OVER_CHART[1])) keydown alt click 4 keyup alt
shoot 8-alt-wheel
check_fill alt-wheel 5.75 0 $GREEN
check_fill alt-wheel 6 0 $WHITE

# Typed 2,5, then another application in front, then back by clicking another
# field: the first field shows its display form, as a typed +2.50 does.
field_crop() { # picture of the test sphere field in the last screenshot
    convert "$SHOT" -crop "${SPH_TEST_RECT[2]}x${SPH_TEST_RECT[3]}+$((X + SPH_TEST_RECT[0]))+$((Y + SPH_TEST_RECT[1]))" +repage "$1"
}
replace_text "${SPH_TEST[@]}" "2,5"
xmessage -title "Andere Anwendung" -geometry +700+500 "andere Anwendung" 2>/dev/null &
OTHER_PID=$!
OTHER=$(find_window --name "^Andere Anwendung$") ||
    { echo "the other application did not appear"; exit 1; }
xdotool windowfocus --sync "$OTHER"
sleep 0.5
click_at "${CYL_TEST[@]}"
xdotool windowfocus --sync "$WINDOW"
shoot 9-back-by-another-field
field_crop "$SHOTS/9-left-after-switch.png"
replace_text "${SPH_TEST[@]}" "+2.50"
click_at "${CYL_TEST[@]}"
shoot 9-left-directly
field_crop "$SHOTS/9-display-form.png"
check "leaving a field after a window switch shows its display form" 0 \
    "$(compare -metric AE "$SHOTS/9-left-after-switch.png" "$SHOTS/9-display-form.png" null: 2>&1)"

# Limit values show whole: each further digit widens a field's ink by the same
# digit advance, so nothing is cut, and background stays before the first glyph.
from_layout SPH_BIS_LB2 ui_rect EdSphBisLb2
from_layout SPH_VON_LB2 ui_rect EdSphVonLb2
ink() { # field x y width height: first and last inked column within the frame and
        # the 3-pixel margins above and below the text, counted from the frame
    convert "$SHOT" -crop "$(($3 - 2))x$(($4 - 6))+$((X + $1 + 1))+$((Y + $2 + 3))" +repage -depth 8 txt:- |
        awk -F'[,:]' 'NR > 1 && !/#FFFFFF/ { if (min == "" || $1 < min) min = $1; if ($1 > max) max = $1 }
                      END { print min + 1, max + 1 }'
}
check_limit() { # field x y width height, sign
    local t first last widths=() lasts=()
    for t in 1 10 100; do
        replace_text $(($1 + $3 / 2)) $(($2 + $4 / 2)) "$5$t"
        click_at "${CYL_TEST[@]}" # leaving the field shows its display form
        shoot "6-limit$5$t"
        read -r first last < <(ink "$1" "$2" "$3" "$4")
        widths+=($((last - first)))
        lasts+=("$last")
    done
    check "limits: $5""10.00 is wider than $5""1.00" yes "$([ "${widths[1]}" -gt "${widths[0]}" ] && echo yes || echo no)"
    check "limits: $5""100.00 one digit wider than $5""10.00" $((widths[1] - widths[0])) $((widths[2] - widths[1]))
    check "limits: $5""100.00 right-aligned like $5""1.00" "${lasts[0]}" "${lasts[2]}"
    check "limits: background before $5""100.00" yes "$([ "$first" -ge 2 ] && echo yes || echo no)"
}
check_limit "${SPH_BIS_LB2[@]}" +
check_limit "${SPH_VON_LB2[@]}" -

# The largest chart, exported whole with Ctrl+Shift+E, then paged down and across
# with the keys while a field keeps the focus: the label strips at the
# visible edges hold the saved chart's margins for the rows and columns in
# view, and the corner is white but for the zoom.
from_layout SPH_VON_LB1 ui_centre EdSphVonLb1
from_layout CYL_BIS_LB1 ui_centre EdCylBisLb1
# The chart's visible area beside both scroll bars: the scroll box inside
# its frame, less the bars. How wide a bar is, is the style's to say and
# not the layout's, and the running window shows no X server its child
# widgets to measure, so the bar's extent is the one number kept here:
# Fusion's, at the test server's resolution.
SCROLL_BAR=14
VIEW=($((SCROLL_BOX[2] - 2 * FRAME - SCROLL_BAR)) $((SCROLL_BOX[3] - 2 * FRAME - SCROLL_BAR)))
STRIP=("$LEFT_MARGIN" "$TOP_MARGIN") # the sphere labels' strip across, the cylinder labels' down
replace_text "${SPH_VON_LB1[@]}" -100
replace_text "${CYL_BIS_LB1[@]}" 20
replace_text $((SPH_BIS_LB2[0] + SPH_BIS_LB2[2] / 2)) $((SPH_BIS_LB2[1] + SPH_BIS_LB2[3] / 2)) 100
rm -f "$SHOTS/10-whole.png"
xdotool key alt+Home ctrl+shift+e
sleep 1
xdotool key ctrl+a
xdotool type --delay 20 -- "$SHOTS/10-whole.png"
xdotool key Return
for _ in $(seq 100); do [ -s "$SHOTS/10-whole.png" ] && break; sleep 0.1; done
check "Ctrl+Shift+E exports the largest chart" "${MAX_CHART_WIDTH}x$MAX_CHART_HEIGHT" \
    "$(identify -format %wx%h "$SHOTS/10-whole.png" 2>&1)"
click_at "${SPH_BIS_LB1[@]}" # no window manager gives the focus back
PAGES=10
for _ in $(seq $PAGES); do xdotool key Next; done
xdotool key alt+Next
shoot 10-paged
SCROLL=($((VIEW[0] - STRIP[0])) $((PAGES * (VIEW[1] - STRIP[1]))))
view_crop() { # x, y, width, height in the visible area
    convert "$SHOT" -crop "$3x$4+$((X + CHART[0] + $1))+$((Y + CHART[1] + $2))" +repage "$5"
}
whole_crop() { convert "$SHOTS/10-whole.png" -crop "$3x$4+$1+$2" +repage "$5"; }
view_crop 0 "${STRIP[1]}" "${STRIP[0]}" $((VIEW[1] - STRIP[1])) "$SHOTS/10-left-strip.png"
whole_crop 0 $((SCROLL[1] + STRIP[1])) "${STRIP[0]}" $((VIEW[1] - STRIP[1])) "$SHOTS/10-left-margin.png"
check "paged down: the left strip holds the spheres in view" 0 \
    "$(compare -metric AE "$SHOTS/10-left-strip.png" "$SHOTS/10-left-margin.png" null: 2>&1)"
view_crop "${STRIP[0]}" 0 $((VIEW[0] - STRIP[0])) "${STRIP[1]}" "$SHOTS/10-top-strip.png"
whole_crop $((SCROLL[0] + STRIP[0])) 0 $((VIEW[0] - STRIP[0])) "${STRIP[1]}" "$SHOTS/10-top-margin.png"
check "paged across: the top strip holds the cylinders in view" 0 \
    "$(compare -metric AE "$SHOTS/10-top-strip.png" "$SHOTS/10-top-margin.png" null: 2>&1)"
view_crop "${STRIP[0]}" "${STRIP[1]}" 100 100 "$SHOTS/10-squares.png"
whole_crop $((SCROLL[0] + STRIP[0])) $((SCROLL[1] + STRIP[1])) 100 100 "$SHOTS/10-squares-saved.png"
check "paged: the squares beside the strips are the saved chart's there" 0 \
    "$(compare -metric AE "$SHOTS/10-squares.png" "$SHOTS/10-squares-saved.png" null: 2>&1)"
# The zoom is written at the corner's top, in the sphere labels' font.
view_crop 0 0 "${STRIP[0]}" 16 "$SHOTS/10-corner-zoom.png"
check "the strips' corner names the zoom" yes \
    "$([ "$(convert "$SHOTS/10-corner-zoom.png" -format '%[hex:minima]' -colorspace gray info: 2>/dev/null)" != FFFFFF ] && echo yes || echo no)"
view_crop 0 16 "${STRIP[0]}" $((STRIP[1] - 16)) "$SHOTS/10-corner.png"
check "the strips' corner is white below it" "#FFFFFF" \
    "$(convert "$SHOTS/10-corner.png" -format '%[hex:minima]' -colorspace gray info: 2>/dev/null | sed 's/^/#/')"

# Back to the top left, then a test value far below the view: the chart
# scrolls down until the square stands a sphere group above the visible
# area's bottom, so the screenshot shows its red frame.
replace_text "${CYL_TEST[@]}" 0
xdotool key alt+Home
replace_text "${SPH_TEST[@]}" -80
shoot 11-test-value-below
FRAME_TOP=$((VIEW[1] - GROUP_PITCH - SQUARE))
frame="$(pixel $((X + CHART[0] + STRIP[0])) $((Y + CHART[1] + FRAME_TOP + MID)))"
frame+="$(pixel $((X + CHART[0] + STRIP[0] + LAST)) $((Y + CHART[1] + FRAME_TOP + MID)))"
frame+="$(pixel $((X + CHART[0] + STRIP[0] + MID)) $((Y + CHART[1] + FRAME_TOP)))"
frame+="$(pixel $((X + CHART[0] + STRIP[0] + MID)) $((Y + CHART[1] + FRAME_TOP + LAST)))"
check "a test value far below comes into view framed in red" FF0000FF0000FF0000FF0000 "$frame"

echo "screenshots in $SHOTS"
finish_checks end-to-end
