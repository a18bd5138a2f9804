#!/usr/bin/env bash
# The sample menu in the running program, used as a player would: the main
# script builds "UI/SampleMenu" and shows it once the game is initialised.
# Started on the sample data in a window under Xvfb (program_display.sh),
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

mkdir -p "$work/install/bin" "$work/home" "$work/source"
cp -r "$sample/." "$work/source/"
# A window, not full screen (the virtual display has no window manager; see
# console_test.sh), whose back buffer is the window's own size, so that the
# picture's pixels are the canvas's.
cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: a window whose back buffer is the window's own size.
gConfigHelper:SetFullScreen(false)
gConfigHelper:SetScreenResolutionScale(0.5)
gConfigHelper:ApplySeriousGFXSettings()
LUA
"$databuild" "$work/source" "$work/install" > "$work/databuild.txt" 2>&1 || { cat "$work/databuild.txt"; exit 1; }
cp "$program" "$work/install/bin/kelderwick"
mkdir -p "$work/install/LocalizationPacks"
"$langpack" English "$sample/localizations/English.lang.txt" "$dejavu" "$work/install/LocalizationPacks/English.lngp" \
  > "$work/langpack.txt" 2>&1 || { cat "$work/langpack.txt"; exit 1; }

display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
grep -q "Main.lua: showing UI/SampleMenu" "$display_log" || fail "the main script did not show the sample menu"
if grep -q "doesn't exist in project config" "$display_log"; then fail "the status property is not the project's"; fi
display_find_window

# picture <name>: the window's picture as <name>.png; prints its size.
picture() {
  xwd -silent -id "$display_window" -out "$work/$1.xwd" || fail "xwd could not take the window's picture"
  "$picture_tool" convert "$work/$1.xwd" "$work/$1.png" || fail "the picture could not be converted"
}
size=$(picture start)
width="${size%x*}"
height="${size#*x}"
echo "the window's picture is $size"

# Canvas (1280x720, the recipe's units) to window pixels: the canvas fills
# the window (same aspect ratio, no letterbox).
wx() { echo $(($1 * width / 1280)); }
wy() { echo $(($1 * height / 720)); }
# count <name> <canvas x0> <canvas y0> <canvas x1> <canvas y1> <r> <g> <b>:
# matching pixels of that canvas rectangle, 40 per channel.
count() {
  "$picture_tool" count "$work/$1.png" "$(wx "$2")" "$(wy "$3")" "$(wx "$4")" "$(wy "$5")" "$6" "$7" "$8" 40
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
start_button=$(count start $start_box $button_colour)
echo "Start button colour: $start_button of $start_area pixels"
[ "$start_button" -ge $((start_area * 8 / 10)) ] || fail "the main panel does not show the Start button"
# text_columns <name>: how many pixel columns of the status line (centred
# at 640, from y 280, 40 high) hold white text.
text_columns() {
  local columns=0 x
  for x in $(seq "$(wx 440)" "$(wx 840)"); do
    [ "$("$picture_tool" count "$work/$1.png" "$x" "$(wy 280)" "$x" "$(wy 320)" 255 255 255 40)" -gt 0 ] &&
      columns=$((columns + 1))
  done
  echo "$columns"
}
status_before=$(text_columns start)
echo "status line before Start: $status_before columns of text"
[ "$status_before" -ge 20 ] || fail "the status line shows no text"

click() {
  xdotool mousemove --window "$display_window" "$(wx "$1")" "$(wy "$2")"
  sleep 0.3
  xdotool click --window "$display_window" 1
}
wait_for_log() {
  for _ in $(seq 1 100); do
    grep -q "$1" "$display_log" && return
    sleep 0.1
  done
  fail "the log lacks \"$1\""
}

click 640 400
wait_for_log "Main.lua: Start pressed (1)"
# Away from the button: the pointer over it highlights it.
xdotool mousemove --window "$display_window" "$(wx 100)" "$(wy 700)"
sleep 1
picture started > /dev/null
status_after=$(text_columns started)
echo "status line after Start: $status_after columns of text"
# "Press Start" became the longer "Started 1 time".
[ "$status_after" -ge $((status_before * 11 / 10)) ] || fail "the status line did not change"
started_button=$(count started $start_box $button_colour)
[ "$started_button" -ge $((start_area * 8 / 10)) ] || fail "the main panel went away after Start"

click 640 480
wait_for_log "Main.lua: showing the list"
xdotool mousemove --window "$display_window" "$(wx 100)" "$(wy 700)"
sleep 1
picture list > /dev/null
list_button=$(count list $start_box $button_colour)
echo "Start button colour on the list panel: $list_button pixels"
[ "$list_button" -le $((start_area / 20)) ] || fail "the main panel is still shown"
# The first entry's colour at its place (left of its label).
entry_box="500 166 560 202"
entry_area=$(area $entry_box)
entry=$(count list $entry_box $button_colour)
echo "first entry colour: $entry of $entry_area pixels"
[ "$entry" -ge $((entry_area * 8 / 10)) ] || fail "the list panel does not show its entries"
[ "$(count start $entry_box $button_colour)" -le $((entry_area / 20)) ] || fail "the entries showed before the list"

# Back (at (640, 620)) shows the main panel again.
click 640 620
wait_for_log "Main.lua: back to the main panel"
xdotool mousemove --window "$display_window" "$(wx 100)" "$(wy 700)"
sleep 1
picture back > /dev/null
[ "$(count back $start_box $button_colour)" -ge $((start_area * 8 / 10)) ] || fail "Back did not show the main panel"
[ "$(count back $entry_box $button_colour)" -le $((entry_area / 20)) ] || fail "the list panel is still shown"

display_stop_program
echo "UI menu test passed"
