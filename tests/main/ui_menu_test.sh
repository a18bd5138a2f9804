#!/usr/bin/env bash
# The front end of the running sample under Xvfb (program_display.sh), on
# the sample's own start, used as a player would:
#  - the program starts in the menu scene "MainMenu" in the state "Menu",
#    whose first stay opens its intro cinematics; the test skips them with
#    Escape while they show (the log is polled, not timed: an intro of any
#    length is waited for), and the mode selection opens;
#  - once it has faded in from black the window's picture shows its two big
#    slate mode buttons side by side (the advertisement box, when it opens
#    over it, is answered with Escape first);
#  - xdotool clicks "Classic" where the recipe places it (mapped from the
#    1280x720 canvas to the window): the classic main menu opens, and on a
#    fresh profile its picture shows the amber survive button in the
#    start-new button's place, with no button below it where the survive
#    button stands otherwise;
#  - "Quit" of the main menu leads back to the mode selection (pictured
#    again), whose own "Quit" ends the program cleanly;
#  - a second run on a fresh profile: "Classic", then "Survive" starts a new
#    run at once (no scenario selector): the menu closes over its second,
#    the scene switches to the run's home, the Shelter, in the state "Game".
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
display_test_dir="$work"
display_picture_tool="$picture_tool"
trap 'display_cleanup; rm -rf "$work"' EXIT
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"

display_real_start=1
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"

display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "UIPanelOnOpen Cinematics"
display_find_window
xdotool windowfocus --sync "$display_window" 2>/dev/null || true

# opened <panel>: how often the panel has opened so far.
press_escape() {
  xdotool keydown Escape
  sleep 0.6
  xdotool keyup Escape
}
opened() { { grep -oF "UIPanelOnOpen $1" "$display_log" || true; } | wc -l; }

# Escape skips the intro while it shows; pressed again every two seconds
# until the mode selection has opened (up to 90 s).
skip_intro() {
  [ "$(opened ModeSelection)" -ge 1 ] && return 0
  press_escape
  sleep 1.4
  [ "$(opened ModeSelection)" -ge 1 ]
}
display_retry 90 skip_intro || fail "the mode selection did not open after the intro"

size=$(picture opening)
width="${size%x*}"
height="${size#*x}"
echo "the window's picture is $size"
# Canvas (1280x720, the recipe's units) to window pixels.
wx() { echo $(($1 * width / 1280)); }
wy() { echo $(($1 * height / 720)); }
# share_of <name> <canvas x0 y0 x1 y1> <r g b>: % of that canvas rectangle
# within 30 of the colour.
share_of() {
  share "$1" "$(wx "$2")" "$(wy "$3")" "$(wx "$4")" "$(wy "$5")" "$6" "$7" "$8" 30
}
# A press and a key are held for a while: the program reads the pointer's
# and keys' state once a frame, and a loaded machine running a sanitizer
# build may draw a frame less often than twice a second.
click() {
  xdotool mousemove --window "$display_window" "$(wx "$1")" "$(wy "$2")"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.6
  xdotool mouseup 1
  # Away from the buttons: the pointer over one lightens it. (A click that
  # quits leaves no window to move over.)
  sleep 0.3
  xdotool mousemove --window "$display_window" "$(wx 640)" "$(wy 710)" 2>/dev/null || true
}
slate="90 110 140"
amber="140 104 60"
# The mode buttons' faces left and right of their labels.
mode_selection_shown() {
  picture "$1" > /dev/null
  [ "$(share_of "$1" 290 330 320 430 $slate)" -ge 80 ] && [ "$(share_of "$1" 960 330 990 430 $slate)" -ge 80 ]
}
# The survive button's face in the start-new button's place (canvas y 220),
# and none in its own place below (y 300).
fresh_main_menu_shown() {
  picture "$1" > /dev/null
  [ "$(share_of "$1" 150 195 180 245 $amber)" -ge 80 ] && [ "$(share_of "$1" 150 275 180 325 $amber)" -le 5 ]
}
# The advertisement box may open over the mode selection: Escape answers it.
answer_advert() {
  local before="$1"
  if [ "$(opened InfoBoxHFSequel)" -gt "$before" ]; then
    press_escape
  fi
}

sleep 1
answer_advert 0
display_retry 60 mode_selection_shown selection ||
  fail "the mode selection did not show its two buttons after its fade (left $(share_of selection 290 330 320 430 $slate) %, right $(share_of selection 960 330 990 430 $slate) %)"
echo "the mode selection shows its buttons"
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/selection.png" "$VX_KEEP_PICTURES/"; fi

click 440 380
display_wait_for_log "UIPanelOnOpen ClassicModeMainMenu"
display_retry 60 fresh_main_menu_shown classic ||
  fail "the main menu of a fresh profile did not show the survive button in the start-new button's place (there $(share_of classic 150 195 180 245 $amber) %, below $(share_of classic 150 275 180 325 $amber) %)"
echo "the classic main menu shows the survive button alone"
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/classic.png" "$VX_KEEP_PICTURES/"; fi

advert_before=$(opened InfoBoxHFSequel)
click 1080 580
for _ in $(seq 1 300); do [ "$(opened ModeSelection)" -ge 2 ] && break; sleep 0.1; done
[ "$(opened ModeSelection)" -ge 2 ] || fail "Quit of the main menu did not lead back to the mode selection"
sleep 1
answer_advert "$advert_before"
display_retry 60 mode_selection_shown back || fail "the mode selection did not show again"
echo "Quit of the main menu leads back to the mode selection"

# check_log_clean: none of the errors the front end must not cause.
check_log_clean() {
  for error in "LUA: error" "not function" "Unable to find template" "Recipe [UI/MainMenuUI]" \
    "nonexistent sound entry UI_Exit"; do
    if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
  done
}

click 640 560
display_wait_for_log "gGame::Quit"
status=0
for _ in $(seq 1 300); do kill -0 "$display_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$display_pid" 2>/dev/null; then fail "the program did not end after Quit"; fi
wait "$display_pid" || status=$?
display_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status after Quit"

plain_log
# The start before any scene is the state "Game" (the main script's rule for
# a scene that is not the menu's), left for "Menu" with the first scene.
states=$(grep -xE "(Game|Menu|Ending)" "$work/log.txt" | tr '\n' ' ' || true)
[ "$states" = "Game Menu " ] || fail "the state lines are \"$states\", not \"Game Menu \""
check_log_clean
grep -qF "MainMenu.lua: the menu's storeroom is set up" "$work/log.txt" || fail "the menu scene's script did not run"

# The second run, on a fresh profile of its own.
mv "$work/log.txt" "$work/first-log.txt"
rm -rf "$work/home"
mkdir -p "$work/home"
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "UIPanelOnOpen Cinematics"
display_find_window
xdotool windowfocus --sync "$display_window" 2>/dev/null || true
display_retry 90 skip_intro || fail "the second run's mode selection did not open"
sleep 1
answer_advert 0
display_retry 60 mode_selection_shown second-selection || fail "the second run's mode selection did not show"
click 440 380
display_wait_for_log "UIPanelOnOpen ClassicModeMainMenu"
display_retry 60 fresh_main_menu_shown second-classic || fail "the second run's main menu did not show"
# "Survive" in the start-new button's place.
click 320 220
display_wait_for_log "Main.lua: Game:OnSwitchScene Shelter"
display_wait_for_log "Shelter.lua: found HallLamp"
display_stop_program
plain_log
states=$(grep -xE "(Game|Menu|Ending)" "$work/log.txt" | tr '\n' ' ' || true)
[ "$states" = "Game Menu Game " ] || fail "the second run's state lines are \"$states\", not \"Game Menu Game \""
if grep -qF "UIPanelOnOpen ScenarioSelector" "$work/log.txt"; then fail "Survive of a fresh profile opened the scenario selector"; fi
check_log_clean
echo "UI menu test passed"
