#!/usr/bin/env bash
# The sample menu in the running program, used as a player would: the main
# script builds "UI/SampleMenu" and shows it once the game is initialised.
# Started on the sample data in a window under Xvfb (program_display.sh),
# the scene is pictured alone first (the menu waits for the M key here), the
# reference that tells the menu's white text from the lit scene's; then
# xdotool clicks the Start button where the recipe places it, mapped from
# the 1280x720 canvas to the window, then the List button and the list
# panel's Back button. The log must hold the script's line for each, and
# pictures of the window must show the status line's new, longer text after
# Start, the list panel after List (the Start button's colour gone from its
# place and the list's entries in theirs) and the main panel again after
# Back. The English pack carries the menu's font (DejaVu Sans).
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

# The menu waits for the M key, so that the scene is pictured without it.
display_fixture_lua="$(cat <<'LUA'
-- Test fixture: the sample menu shows when M is pressed.
ShowSampleMenuAtStart = false
local fixtureTickInput = DravonGameDelegate.OnTickInput
function DravonGameDelegate:OnTickInput()
    fixtureTickInput(self)
    if not menu and gGame:IsKeyPressedForTheFirstTime(DIK_M) then
        ShowSampleMenu()
    end
end
LUA
)
$display_look_settled_lua"
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"

display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
# The scene alone is pictured once its look has settled: the floor's grading
# changes while the look blends in.
display_wait_for_log "Main.lua: the scene's look has settled"
display_find_window

# picture <name>: the window's picture as <name>.png; prints its size.
picture() {
  xwd -silent -id "$display_window" -out "$work/$1.xwd" || fail "xwd could not take the window's picture"
  "$picture_tool" convert "$work/$1.xwd" "$work/$1.png" || fail "the picture could not be converted"
}
size=$(picture scene)
width="${size%x*}"
height="${size#*x}"
echo "the window's picture is $size"
xdotool mousemove --window "$display_window" 100 100
xdotool windowfocus --sync "$display_window" 2>/dev/null || true
# Held until the script has seen it: the script reads the key's state once a
# frame, and a loaded machine running a sanitizer build may draw a frame
# less often than twice a second.
xdotool keydown m
display_wait_for_log "Main.lua: showing UI/SampleMenu"
xdotool keyup m

# Canvas (1280x720, the recipe's units) to window pixels: the canvas fills
# the window (same aspect ratio, no letterbox).
wx() { echo $(($1 * width / 1280)); }
wy() { echo $(($1 * height / 720)); }
# count <name> <canvas x0> <canvas y0> <canvas x1> <canvas y1> <r> <g> <b>:
# matching pixels of that canvas rectangle, 40 per channel, that the scene
# alone (the picture before the menu showed) did not already match: the
# graded scene has floor tiles within that tolerance of the button colour.
count() {
  "$picture_tool" count "$work/$1.png" "$(wx "$2")" "$(wy "$3")" "$(wx "$4")" "$(wy "$5")" "$6" "$7" "$8" 40 \
    "$work/scene.png" 1
}
area() { echo $(( ($(wx "$3") - $(wx "$1") + 1) * ($(wy "$4") - $(wy "$2") + 1) )); }

# The recipe's places (a button's position is its centre, a text's its
# top-left corner): Start at (640, 400) and List at (640, 480), 240x64
# each; the status line's text centred at (640, 280); the list from
# (490, 160), its entries 300x48 each, below one another.
button_colour="90 110 140"
# The inner part of the Start button, clear of its label.
start_box="530 372 570 428"
start_area=$(area $start_box)
# The first entry's colour at its place (left of its label).
entry_box="500 166 560 202"
entry_area=$(area $entry_box)

# text_width <name>: the width in window pixels of the status line's text
# (canvas x 440..840, y 280..320), from its first column holding white text
# pixels (white where the scene alone, the picture before the menu showed,
# was not) to its last; 0 when none does.
text_width() {
  local columns
  columns=$("$picture_tool" columns "$work/$1.png" "$(wx 440)" "$(wy 280)" "$(wx 840)" "$(wy 320)" \
    255 255 255 40 "$work/scene.png" 1) || { echo 0; return; }
  if [ "$columns" = none ]; then echo 0; else echo $((${columns#* } - ${columns% *} + 1)); fi
}

# The panel a picture shows: the Start button's colour fills its place and
# no entry shows, or the other way round.
main_shown() {
  [ "$(count "$1" $start_box $button_colour)" -ge $((start_area * 8 / 10)) ] &&
    [ "$(count "$1" $entry_box $button_colour)" -le $((entry_area / 20)) ]
}
list_shown() {
  [ "$(count "$1" $start_box $button_colour)" -le $((start_area / 20)) ] &&
    [ "$(count "$1" $entry_box $button_colour)" -ge $((entry_area * 8 / 10)) ]
}
# The main panel with a status text wider than $status_before by a tenth
# ("Press Start" became "Started 1 time").
main_shown_with_longer_status() {
  main_shown "$1" && [ "$(text_width "$1")" -ge $((status_before * 11 / 10)) ]
}
main_shown_with_status() {
  main_shown "$1" && [ "$(text_width "$1")" -ge 20 ]
}

# until_shown <name> <check>: takes the window's picture as <name> until
# <check> <name> holds, for up to 90 s (a change shows only after the pointer
# left the button it highlighted, too). Under a sanitizer the checks
# themselves take seconds: the picture tool is built with it.
picture_shows() {
  picture "$1" > /dev/null
  "$2" "$1"
}
until_shown() { display_retry 90 picture_shows "$1" "$2"; }
click() {
  xdotool mousemove --window "$display_window" "$(wx "$1")" "$(wy "$2")"
  sleep 0.3
  xdotool click --window "$display_window" 1
}
# Away from the buttons: the pointer over one highlights it.
pointer_away() { xdotool mousemove --window "$display_window" "$(wx 100)" "$(wy 700)"; }

if grep -q "doesn't exist in project config" "$display_log"; then fail "the status property is not the project's"; fi
until_shown start main_shown_with_status ||
  fail "the main panel with its status line did not show (Start button colour: $(count start $start_box $button_colour) of $start_area pixels, status text $(text_width start) pixels wide)"
status_before=$(text_width start)
echo "status line before Start: $status_before pixels wide"

click 640 400
display_wait_for_log "Main.lua: Start pressed (1)"
pointer_away
until_shown started main_shown_with_longer_status ||
  fail "the status line did not change (now $(text_width started) pixels wide) or the main panel went away"
echo "status line after Start: $(text_width started) pixels wide"

click 640 480
display_wait_for_log "Main.lua: showing the list"
pointer_away
until_shown list list_shown ||
  fail "the list panel did not replace the main panel (Start button colour: $(count list $start_box $button_colour) pixels, first entry colour: $(count list $entry_box $button_colour) of $entry_area pixels)"
echo "the list panel shows its entries"

# Back (at (640, 620)) shows the main panel again.
click 640 620
display_wait_for_log "Main.lua: back to the main panel"
pointer_away
until_shown back main_shown || fail "Back did not show the main panel again"

display_stop_program
echo "UI menu test passed"
