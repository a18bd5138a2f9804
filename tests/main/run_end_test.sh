#!/usr/bin/env bash
# The end of a run in the running sample under Xvfb (program_display.sh):
#  - the sample starts in the Shelter in the state "Game"; once the scene's
#    look has settled the test's main script ends the run with
#    gGameDelegate:EndGame(1), the war survived;
#  - the log then holds, in this order, the unlock of "SURVIVED_THE_WAR",
#    "[DRAVONFLOWSTATE_VICTORY] OnEnter" and, a second of game time later,
#    the state line "Ending", whose closing panel "TheEnd" opens;
#  - the window's picture shows the ending's black card over the whole
#    window with the closing panel's slate button below its middle and the
#    panel's white line above it;
#  - xdotool clicks the button where the recipe places it (mapped from the
#    1280x720 canvas to the window): the program switches to the main
#    configuration's menu scene "MainMenu" and enters the state "Menu".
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

display_fixture_lua="$(cat <<'LUA'
-- Test fixture: the Shelter without the sample menu in front of it; once
-- its look has settled, the run ends with the war survived, once.
ShowSampleMenuAtStart = false
local fixtureEnded = false
local fixtureEndAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureEndAfterTick(self)
    if not fixtureEnded and fixtureLookTime ~= nil and fixtureLookTime >= 3 then
        fixtureEnded = true
        gConsole:Print("Main.lua: fixture: the run ends")
        gGameDelegate:EndGame(1)
    end
end
LUA
)"
# The settled-look time of program_display.sh is read above: make it a
# global the fixture sees.
display_fixture_lua="$(sed -e 's/^local fixtureLookTime = 0$/fixtureLookTime = 0/' <<< "$display_look_settled_lua")
$display_fixture_lua"
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"

display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "Main.lua: fixture: the run ends"
display_wait_for_log "UIPanelOnOpen TheEnd"
display_find_window

size=$(picture ending)
width="${size%x*}"
height="${size#*x}"
echo "the window's picture is $size"
# Canvas (1280x720, the recipe's units) to window pixels: the canvas fills
# the window.
wx() { echo $(($1 * width / 1280)); }
wy() { echo $(($1 * height / 720)); }
# canvas_share <name> <canvas x0> <y0> <x1> <y1> <r> <g> <b> <tolerance>:
# share over a rectangle given in canvas units.
canvas_share() { share "$1" "$(wx "$2")" "$(wy "$3")" "$(wx "$4")" "$(wy "$5")" "$6" "$7" "$8" "$9"; }
# The black card: the window's sides and its top and bottom bands, where
# neither the line nor the button stands. The button's face (240x64 at
# (640, 460), its label in the middle) left of its label. The white line
# in its band above the middle (y 300 to 364): some of its pixels.
card_shown() {
  local left right top bottom face line
  left=$(canvas_share "$1" 20 20 300 700 0 0 0 8)
  right=$(canvas_share "$1" 980 20 1260 700 0 0 0 8)
  top=$(canvas_share "$1" 300 20 980 250 0 0 0 8)
  bottom=$(canvas_share "$1" 300 560 980 700 0 0 0 8)
  face=$(canvas_share "$1" 530 440 570 480 150 170 190 30)
  line=$(canvas_share "$1" 340 300 940 364 255 255 255 60)
  echo "the card: black $left % left, $right % right, $top % above, $bottom % below; button face $face %, line $line %"
  [ "$left" -ge 98 ] && [ "$right" -ge 98 ] && [ "$top" -ge 98 ] && [ "$bottom" -ge 98 ] &&
    [ "$face" -ge 80 ] && [ "$line" -ge 1 ]
}
card_check() { picture ending > /dev/null; card_shown ending; }
display_retry 30 card_check || fail "the ending's black card with its button and line did not show"
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/ending.png" "$VX_KEEP_PICTURES/"; fi

# The pointer comes onto the button from outside it, as a player's does
# (the button lights up under it, keeping its place), then clicks.
xdotool windowfocus --sync "$display_window" 2>/dev/null || true
xdotool mousemove --window "$display_window" "$(wx 100)" "$(wy 700)"
sleep 0.3
xdotool mousemove --window "$display_window" "$(wx 640)" "$(wy 460)"
sleep 0.3
xdotool click --window "$display_window" 1
display_wait_for_log "MainMenu.lua: the menu's storeroom is set up"
display_wait_for_log "UIPanelOnOpen Cinematics"
display_stop_program
plain_log
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/log.txt" "$VX_KEEP_PICTURES/run-end-log.txt"; fi

states=$(grep -xE "(Game|Menu|Ending)" "$work/log.txt" | tr '\n' ' ' || true)
echo "the state lines: $states"
[ "$states" = "Game Ending Menu " ] || fail "the state lines are \"$states\", not \"Game Ending Menu \""
line_of() { grep -nF -m 1 "$1" "$work/log.txt" | cut -d: -f1; }
end_line=$(line_of "Main.lua: fixture: the run ends")
unlock_line=$(line_of "Achievement SURVIVED_THE_WAR unlocked!")
victory_line=$(line_of "[DRAVONFLOWSTATE_VICTORY] OnEnter")
ending_line=$(grep -nx "Ending" "$work/log.txt" | head -1 | cut -d: -f1)
panel_line=$(line_of "UIPanelOnOpen TheEnd")
menu_line=$(grep -nx "Menu" "$work/log.txt" | head -1 | cut -d: -f1)
echo "lines: end $end_line, unlock $unlock_line, victory $victory_line, Ending $ending_line, TheEnd $panel_line, Menu $menu_line"
[ -n "$unlock_line" ] && [ -n "$victory_line" ] || fail "no unlock of SURVIVED_THE_WAR or no victory state"
[ "$end_line" -lt "$unlock_line" ] && [ "$unlock_line" -lt "$victory_line" ] &&
  [ "$victory_line" -lt "$ending_line" ] && [ "$ending_line" -lt "$panel_line" ] &&
  [ "$panel_line" -lt "$menu_line" ] ||
  fail "not EndGame, the unlock, the victory state, \"Ending\", TheEnd, then \"Menu\""
[ "$(grep -c "\[DRAVONFLOWSTATE_VICTORY\] OnEnter" "$work/log.txt")" -eq 1 ] || fail "the victory state was entered more than once"
[ "$(grep -c "UIPanelOnOpen TheEnd" "$work/log.txt")" -eq 1 ] || fail "the closing panel opened more than once"
grep -qF "Recipe [UI/EndingUI]" "$work/log.txt" && fail "the ending's recipe is reported missing"
for error in "LUA: error" "not function" "Subrecipe [BLACK]" "Subrecipe [THE_END]"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
echo "run end test passed"
