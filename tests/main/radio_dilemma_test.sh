#!/usr/bin/env bash
# The shelter's radio and the night's dilemma in a new run of the sample
# under Xvfb (program_display.sh), from the front end (front_end.sh), through
# the real pointer (xdotool):
#  - once the Shelter's look has settled, the fixture logs where the radio
#    stands on the canvas; a click on Edda's portrait chooses her, and a
#    click on the radio's icon (found by its colour above that point)
#    sends her to the set ("RadioListenAction"), which opens the radio's
#    panel ("UIPanelOnOpen Radio"): pictured with its cabinet, the dial's
#    red marker at the middle (0.5), the lamp dark and the log card empty;
#  - the knob is dragged in half a turn over its top (a press, twelve
#    moves along the arc, a release): the drag begins at dial 0.5 and lets
#    go on the news channel's clear middle (0.2 to 0.3, the log's "knob let
#    go at dial" line); resting there tunes the channel in ("RadioUI: tuned
#    in NewsChannel"): pictured with the marker moved to the dial's value,
#    the lamp lit, the day's broadcast on the speaker cloth and its line on
#    the log card ("the log lists 1 broadcasts"); "Switch off" closes it;
#  - "End day" brings the evening's night set-up; the third row's
#    "ScavengeButton" and "DoneButton" send that dweller to the Warehouse
#    (chosen already), and "Set out" from the pack starts the night there;
#  - as the night at the Warehouse ends, the wounded medic's dilemma opens
#    its panel ("UIPanelOnOpen Dillemas"), pictured with its title and its
#    two answers and the continue button disabled; a click on the first
#    answer (sharing the bandages) chooses it and enables the continue
#    button, whose click closes the panel: the diary records the answer
#    ("NEW DIARY ENTRY: [WarehouseMedic] [BandagesShared]"), neither of the
#    others, and the night goes home.
# No script error, missing recipe or refusal is logged.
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
trap 'display_keep_pictures radio-dilemma; display_cleanup; rm -rf "$work"' EXIT
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"

display_fixture_lua="$(cat <<'LUA'
-- Test fixture: once the day has begun, where the radio lies on the
-- canvas (1280x720), once: "Main.lua: fixture: radio on the canvas <x> <y>".
local fixtureRadioLogged = false
local function FixtureLogRadio()
    if fixtureRadioLogged then return end
    local radio = gEntityManager:FindEntityByName("Radio")
    if radio == nil then return end
    fixtureRadioLogged = true
    local at = radio:GetGlobalPosition()
    local world = Vector.Instance()
    world.x = at.x
    world.y = at.y
    world.z = at.z
    world.w = 1
    local canvas = Vector.Instance()
    if gGame:WorldPositionToUIPoint(world, canvas) then
        gConsole:Print(string.format("Main.lua: fixture: radio on the canvas %d %d", canvas.x, canvas.y))
    end
end
local fixtureRadioAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureRadioAfterTick(self)
    if fixtureLookTime ~= nil and fixtureLookTime >= 3 then FixtureLogRadio() end
end
LUA
)"
# The settled-look time of program_display.sh is read above: make it a
# global the fixture sees.
display_fixture_lua="$(sed -e 's/^local fixtureLookTime = 0$/fixtureLookTime = 0/' <<< "$display_look_settled_lua")
$display_fixture_lua"
display_real_start=1
display_close_morning_page=1
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"
display_start_front_end "$work"
source "$here/front_end.sh"
front_end_to_main_menu front
# rest_click <canvas x> <canvas y>: a click that leaves the pointer in the
# window's middle, away from the edges that scroll the camera.
rest_click() {
  xdotool mousemove --window "$display_window" "$(wx "$1")" "$(wy "$2")"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.6
  xdotool mouseup 1
  sleep 0.3
  xdotool mousemove --window "$display_window" "$(wx 640)" "$(wy 360)"
}
# "Survive" in the start-new button's place (the radio's icon is looked for
# where the settled camera shows the radio).
rest_click 320 220
display_wait_for_log "Main.lua: Game:OnSwitchScene Shelter"
display_wait_for_log "Main.lua: the morning's page closed"
display_wait_for_log "[DRAVONFLOWSTATE_DAY] begin phase 2"

# ---- The radio ----
# Edda's portrait in the row of the household's three (the second)
# chooses her; the radio's icon
# (above and left of the radio's place as the fixture logged it) sends her
# to the set, which opens its panel.
display_wait_for_log "Main.lua: fixture: radio on the canvas"
rest_click 1144 651
sleep 1
radio_point=$(grep -oE "fixture: radio on the canvas [0-9-]+ [0-9-]+" "$display_log" | head -1 | awk '{ print $6, $7 }')
read -r radio_x radio_y <<< "$radio_point"
# find_icon <picture> <r g b>: the canvas middle of the icon's disc, of that
# colour, within the box where the settled camera shows the radio's icon
# (from 60 left of the radio's point to 40 right of it, from 110 above it to
# 10 above it: clear of the stair's icon up and to the right), as "x y";
# empty when it does not show.
find_icon() {
  local x0 x1 y0 y1 found first="" last="" y
  x0=$(wx $((radio_x - 60))) x1=$(wx $((radio_x + 40))) y0=$(wy $((radio_y - 110))) y1=$(wy $((radio_y - 10)))
  found=$("$display_picture_tool" count "$display_test_dir/$1.png" "$x0" "$y0" "$x1" "$y1" "$2" "$3" "$4" 25) || return 0
  [ "$found" -ge 30 ] || return 0
  read -r x0 x1 <<< "$("$display_picture_tool" columns "$display_test_dir/$1.png" "$x0" "$y0" "$x1" "$y1" "$2" "$3" "$4" 25)"
  for y in $(seq "$y0" 2 "$y1"); do
    if [ "$("$display_picture_tool" count "$display_test_dir/$1.png" "$x0" "$y" "$x1" "$y" "$2" "$3" "$4" 25)" -gt 0 ]; then
      [ -n "$first" ] || first=$y
      last=$y
    fi
  done
  echo $(((x0 + x1) * 640 / width)) $(((first + last) * 360 / height))
}
icon_point=""
icon_shown() {
  picture icons > /dev/null
  # The action atlas's teal disc, or its lit look while it flashes.
  icon_point=$(find_icon icons 35 145 195)
  [ -n "$icon_point" ] || icon_point=$(find_icon icons 210 175 45)
  [ -n "$icon_point" ]
}
display_retry 20 icon_shown || fail "no radio icon showed above the radio (at $radio_point on the canvas)"
echo "the radio's icon at $icon_point on the canvas"
open_radio() {
  [ "$(opened Radio)" -ge 1 ] && return 0
  rest_click $icon_point
  for _ in $(seq 1 100); do [ "$(opened Radio)" -ge 1 ] && return 0; sleep 0.1; done
  return 1
}
display_retry 60 open_radio || fail "the radio's icon did not open the set for Edda"
display_wait_for_log "RadioListenAction: Resident switches on Radio, panel open"

# The set (its recipe's cabinet "Main" at (60, 80)): the brown front, the
# pale dial with its red marker at the dial's middle (0.5, x 145 + 285),
# the dark knob; the speaker cloth with no station's text yet; the log card
# with nothing heard.
front="120 84 54"
marker_columns() {
  "$display_picture_tool" columns "$display_test_dir/$1.png" "$(wx 140)" "$(wy 130)" "$(wx 720)" "$(wy 210)" 200 34 24 40
}
marker_x() {
  local columns first last
  columns=$(marker_columns "$1")
  [ "$columns" != none ] || { echo none; return; }
  read -r first last <<< "$columns"
  echo $(((first + last) * 640 / width))
}
# The lamp "LIGHT" (36 by 36 at (432, 412) in the cabinet): dark while no
# station is near, amber on one.
lamp_share() { canvas_share "$1" 496 496 524 524 "$2" "$3" "$4" 20; }
set_report() {
  echo "the set: front $(canvas_share "$1" 84 420 116 560 $front 16) %, dial $(canvas_share "$1" 110 180 140 220 230 218 182 16) %," \
    "marker at $(marker_x "$1"), lamp on $(lamp_share "$1" 255 206 70) % off $(lamp_share "$1" 70 56 34) %, knob $(canvas_share "$1" 640 440 680 460 44 32 24 16) %," \
    "the speaker's letters $(canvas_share "$1" 116 284 744 400 244 236 214 60) %, the log's letters $(canvas_share "$1" 850 140 1210 300 0 0 0 60) %"
}
set_shown() {
  picture radio_set > /dev/null
  set_report radio_set
  local marker
  marker=$(marker_x radio_set)
  [ "$(canvas_share radio_set 84 420 116 560 $front 16)" -ge 80 ] &&
    [ "$(canvas_share radio_set 110 180 140 220 230 218 182 16)" -ge 80 ] &&
    [ "$marker" != none ] && [ "$marker" -ge 420 ] && [ "$marker" -le 440 ] &&
    [ "$(canvas_share radio_set 640 440 680 460 44 32 24 16)" -ge 50 ] &&
    [ "$(lamp_share radio_set 70 56 34)" -ge 80 ] &&
    [ "$(canvas_share radio_set 850 140 1210 300 0 0 0 60)" -le 1 ]
}
display_retry 30 set_shown || fail "the radio set did not show its cabinet, dial at the middle and an empty log"

# The knob (its middle at (660, 506), 88 across from it): pressed 80 to the
# right of its middle, then dragged in half a turn over the top to 80 to the
# left, the way that turns the dial down: half a turn at the configuration's
# rotation speed (0.5) is a quarter of the dial, from 0.5 to 0.25, the news
# channel's clear middle (0.2 to 0.3).
knob_x=660
knob_y=506
xdotool mousemove --window "$display_window" "$(wx $((knob_x + 80)))" "$(wy "$knob_y")"
sleep 0.3
xdotool mousedown 1
sleep 0.6
for degrees in 15 30 45 60 75 90 105 120 135 150 165 180; do
  read -r arc_x arc_y <<< "$(awk -v a="$degrees" -v x="$knob_x" -v y="$knob_y" 'BEGIN {
    r = a * 3.14159265 / 180; printf "%d %d", x + 80 * cos(r) + 0.5, y - 80 * sin(r) + 0.5 }')"
  xdotool mousemove --window "$display_window" "$(wx "$arc_x")" "$(wy "$arc_y")"
  sleep 0.2
done
sleep 0.4
xdotool mouseup 1
sleep 0.3
xdotool mousemove --window "$display_window" "$(wx 640)" "$(wy 360)"
display_wait_for_log "RadioUI: knob let go at dial"
plain_log
dial_after=$(log_value_at "$(log_line_of "RadioUI: knob let go at dial")" "RadioUI: knob let go at dial ")
grep -qF "RadioUI: knob drag begins at dial 0.500" "$work/log.txt" || fail "the knob's drag did not begin at the dial's middle"
awk -v d="$dial_after" 'BEGIN { exit !(d >= 0.2 && d <= 0.3) }' ||
  fail "half a turn of the knob left the dial at $dial_after, not on the news channel (0.2 to 0.3)"
echo "the dial after the drag: $dial_after"
# Resting there: the day's broadcast is heard, shown on the speaker cloth
# and listed on the log card; the marker stands at the dial's value.
display_wait_for_log "RadioUI: tuned in NewsChannel at dial"
tuned_shown() {
  picture tuned > /dev/null
  set_report tuned
  local marker expected
  marker=$(marker_x tuned)
  expected=$(awk -v d="$dial_after" 'BEGIN { printf "%d", 145 + d * 570 }')
  [ "$marker" != none ] && [ "$marker" -ge $((expected - 10)) ] && [ "$marker" -le $((expected + 10)) ] &&
    [ "$(canvas_share tuned 116 284 744 400 244 236 214 60)" -ge 3 ] && [ "$(lamp_share tuned 255 206 70)" -ge 80 ] &&
    [ "$(canvas_share tuned 850 140 1210 300 0 0 0 60)" -ge 2 ]
}
display_retry 30 tuned_shown || fail "the set did not show the news broadcast and its log line with the marker at the dial"
display_wait_for_log "RadioUI: the log lists 1 broadcasts"
# "BUTTON_EXIT" (its middle at (1030, 550)) switches the set off.
close_radio() {
  picture radio_closed > /dev/null
  [ "$(canvas_share radio_closed 84 420 116 560 $front 16)" -le 5 ] && return 0
  click 1030 550
  sleep 1
  picture radio_closed > /dev/null
  [ "$(canvas_share radio_closed 84 420 116 560 $front 16)" -le 5 ]
}
display_retry 20 close_radio || fail "the set's switch did not close it"
# ---- End of the radio ----

# ---- The night's dilemma ----
# "End day", until the evening's page opens; the third row sent out.
display_retry 60 end_day_until_evening || fail "End day did not bring the evening's night set-up"
sleep 1
front_end_set_out_third_row
# The night at the Warehouse passes by itself: up to 2 minutes (times
# VX_WAIT_SCALE, which the sanitized suites set).
for _ in $(seq 1 $((240 * ${VX_WAIT_SCALE:-1}))); do [ "$(opened Dillemas)" -ge 1 ] && break; sleep 0.5; done
[ "$(opened Dillemas)" -ge 1 ] || fail "the night's end at the Warehouse did not open the dilemma's panel"
# The page (its recipe's middles: the answers at (590, 400) and (990, 400),
# the continue button at (790, 610)): the dark plate under the text, the
# answers' grey faces beside their pictures, amber once chosen, and the
# continue button grey while disabled, green once enabled.
dilemma_plate() { canvas_share "$1" 420 250 1180 275 36 42 52 12; }
answer_face() { canvas_share "$1" "$2" 300 $(($2 + 4)) 500 "$3" "$4" "$5" 16; }
continue_face() { canvas_share "$1" 668 588 700 632 "$2" "$3" "$4" 16; }
dilemma_report() {
  echo "the dilemma: plate $(dilemma_plate "$1") %, answers grey $(answer_face "$1" 424 150 160 172) % and" \
    "$(answer_face "$1" 824 150 160 172) %, A amber $(answer_face "$1" 424 215 170 85) %," \
    "continue grey $(continue_face "$1" 70 76 84) %, green $(continue_face "$1" 112 178 118) %"
}
dilemma_open() {
  picture dilemma > /dev/null
  dilemma_report dilemma
  [ "$(dilemma_plate dilemma)" -ge 80 ] && [ "$(answer_face dilemma 424 150 160 172)" -ge 80 ] &&
    [ "$(answer_face dilemma 824 150 160 172)" -ge 80 ] && [ "$(continue_face dilemma 70 76 84)" -ge 80 ]
}
display_retry 30 dilemma_open || fail "the dilemma's page did not show its plate, two answers and a disabled continue button"
# The first answer: chosen, and the continue button enabled. A second click
# on it would un-choose it: it is clicked again only when the first one
# changed nothing for a while (a click the display dropped).
chosen_shown() {
  picture chosen > /dev/null
  dilemma_report chosen
  [ "$(answer_face chosen 424 215 170 85)" -ge 80 ] && [ "$(continue_face chosen 112 178 118)" -ge 80 ] &&
    [ "$(answer_face chosen 824 150 160 172)" -ge 80 ]
}
click "$dilemma_first_answer_x" "$dilemma_first_answer_y"
if ! display_retry 10 chosen_shown; then
  click "$dilemma_first_answer_x" "$dilemma_first_answer_y"
  display_retry 15 chosen_shown || fail "a click on the first answer did not choose it and enable the continue button"
fi
click "$dilemma_continue_x" "$dilemma_continue_y"
display_wait_for_log "NEW DIARY ENTRY: [WarehouseMedic] [BandagesShared]"
# The night ends once the dilemma is answered: the run goes home.
display_wait_for_log "[DRAVONFLOWSTATE_SCAVENGE] begin phase 1"
# ---- End of the night's dilemma ----

display_stop_program
plain_log
log_forbid "NEW DIARY ENTRY: [WarehouseMedic] [BandagesKept]" "NEW DIARY ENTRY: [WarehouseMedic] [LeftAlone]" \
  "LUA: error" "not function" "Recipe [UI/RadioUI]" "Recipe [UI/DillemaUI]" "Cannot open the panel" \
  "Unsuported button name" "refus"
echo "radio and dilemma test passed"
