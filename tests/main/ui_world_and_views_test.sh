#!/usr/bin/env bash
# UI in the world and the sample widgets in the running program, seen as a
# player would under Xvfb (program_display.sh):
#  - the Shelter's script hangs the "UI/NamePlate" tree on the in-world UI
#    entity over the guard: the window's picture shows the plate's blue panel
#    where the scene places it, above the guard's head;
#  - the F7 key shows "UI/Sample": its scroll pane's column is arranged by the
#    main script through the layout's script class, so its three lines stand
#    one below the other (white text in the second and third line's places,
#    where the recipe alone leaves all three on the first), and its
#    "BarrelView" draws the barrel's mesh in its rectangle (the view's
#    backdrop covered in the middle, shown at the corners), and its
#    "FireView" plays the stove fire's effect in its own.
# Arguments: the program, the data build tool, the sample data folder, the
# picture tool (vx_window_picture), the language-pack tool, DejaVu Sans.
set -euo pipefail
program="$1"
databuild="$2"
sample="$3"
picture_tool="$4"
langpack="$5"
dejavu="$6"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/program_display.sh"

work="$(mktemp -d)"
trap 'display_cleanup; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; tail -n 40 "$work/home/Documents/Kelderwick/ConsoleOutput.html" >&2 || true; exit 1; }
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"

display_fixture_lua="$(cat <<'LUA'
-- Test fixture: the scene without the menu in front of it.
ShowSampleMenuAtStart = false
LUA
)
$display_look_settled_lua"
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"

display_start
# The colours this test looks for in its pictures are those of the player's
# default graphics quality (lit, shadowed): it starts as a player does.
display_full_quality=1
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "Shelter.lua: hung the name plate over Guard"
display_wait_for_log "Main.lua: the scene's look has settled"
display_find_window

picture() {
  xwd -silent -id "$display_window" -out "$work/$1.xwd" || fail "xwd could not take the window's picture"
  "$picture_tool" convert "$work/$1.xwd" "$work/$1.png" || fail "the picture could not be converted"
}
size=$(picture scene)
width="${size%x*}"
height="${size#*x}"
echo "the window's picture is $size"

# count <name> <x0> <y0> <x1> <y1> <r> <g> <b>: pixels of that window
# rectangle within 40 of the colour in every channel.
count() { "$picture_tool" count "$work/$1.png" "$2" "$3" "$4" "$5" "$6" "$7" "$8" 40; }
area() { echo $(( ($3 - $1 + 1) * ($4 - $2 + 1) )); }

# The plate's panel, above its text: the side view shows it from 15.8 % to
# 20.3 % of the window's width and 60.2 % to 61.2 % of its height (the
# scene's placement over the guard in the hall, under the game's camera;
# the panel reaches a little beyond on every side, and its left end lies
# under the HUD's weapon menu, whose empty-hand button the focused guard
# shows). Its recipe colour (40, 90, 170) comes out a little darker through
# the scene's grading.
plate_box="$((width * 158 / 1000)) $((height * 602 / 1000)) $((width * 203 / 1000)) $((height * 612 / 1000))"
plate_colour="30 70 150"
plate_area=$(area $plate_box)
plate_shown() {
  [ "$(count "$1" $plate_box $plate_colour)" -ge $((plate_area * 8 / 10)) ]
}
plate_check() { picture scene > /dev/null; plate_shown scene; }
display_retry 60 plate_check ||
  fail "the name plate does not show over the guard ($(count scene $plate_box $plate_colour) of $plate_area pixels)"
echo "the name plate shows over the guard"

# The sample widgets, on the F7 key (held until the script has seen it).
xdotool mousemove --window "$display_window" 10 10
xdotool windowfocus --sync "$display_window" 2>/dev/null || true
xdotool keydown F7
display_wait_for_log "Main.lua: showing UI/Sample"
xdotool keyup F7
grep -q "Main.lua: laid out the sample column" "$display_log" || fail "the main script did not lay out the column"

# Canvas (1280x720, the recipe's units) to window pixels.
wx() { echo $(($1 * width / 1280)); }
wy() { echo $(($1 * height / 720)); }
canvas_box() { echo "$(wx "$1") $(wy "$2") $(wx "$3") $(wy "$4")"; }

# The barrel view: 200 x 200 at (800, 300) over its backdrop (40, 48, 64);
# the barrel (0.9 m high, 0.6 m across) fills the middle of it, the corners
# stay backdrop.
backdrop_colour="40 48 64"
corner_box=$(canvas_box 806 306 830 330)
middle_box=$(canvas_box 885 350 915 450)
corner_area=$(area $corner_box)
middle_area=$(area $middle_box)
barrel_shown() {
  [ "$(count "$1" $corner_box $backdrop_colour)" -ge $((corner_area * 8 / 10)) ] &&
    [ "$(count "$1" $middle_box $backdrop_colour)" -le $((middle_area / 10)) ]
}

# The column's lines: 24-pixel white text, the first at the pane's top (the
# pane at (500, 120)); with the layout the second and third stand below it.
# White text pixels in the band of the second and third line.
lower_lines_box=$(canvas_box 500 166 760 240)
lines_shown() {
  [ "$(count "$1" $lower_lines_box 255 255 255)" -ge 20 ]
}
# The fire view: 200 x 200 at (1030, 300), clipped to its backdrop, plays
# the stove fire scaled up, its flame standing on the view's lower middle;
# the flame flickers, so only its lower middle is checked, and a lower
# corner that it never reaches.
fire_corner_box=$(canvas_box 1036 474 1052 494)
fire_middle_box=$(canvas_box 1110 430 1130 480)
fire_corner_area=$(area $fire_corner_box)
fire_middle_area=$(area $fire_middle_box)
fire_shown() {
  [ "$(count "$1" $fire_corner_box $backdrop_colour)" -ge $((fire_corner_area * 8 / 10)) ] &&
    [ "$(count "$1" $fire_middle_box $backdrop_colour)" -le $((fire_middle_area / 10)) ]
}
widgets_shown() { picture widgets > /dev/null; barrel_shown widgets && fire_shown widgets && lines_shown widgets; }
display_retry 90 widgets_shown ||
  fail "the sample widgets are not as expected (barrel view corner backdrop $(count widgets $corner_box $backdrop_colour) of $corner_area pixels, middle backdrop $(count widgets $middle_box $backdrop_colour) of $middle_area; fire view corner backdrop $(count widgets $fire_corner_box $backdrop_colour) of $fire_corner_area, middle backdrop $(count widgets $fire_middle_box $backdrop_colour) of $fire_middle_area; white text below the first line $(count widgets $lower_lines_box 255 255 255))"
echo "the barrel and the fire show in their views and the column's lines stand apart"

display_stop_program
echo "UI world and views test passed"
