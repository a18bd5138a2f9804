#!/usr/bin/env bash
# A night at the quiet house on Sedge Lane, the scene "Ruins", in a new run
# under Xvfb (program_display.sh), from the front end ("Classic", then
# "Survive" of a fresh profile), through the real pointer (xdotool):
#  - the first morning's introduction page closes on its OK and "End day"
#    brings the evening's night set-up ("UIPanelOnOpen AskForScavenge");
#  - a click on the house's marker chooses it (its plate gold, the
#    Warehouse's gone), a click on Edda's "ScavengeButton" makes her the
#    scavenger and "DoneButton" opens her pack, whose "Set out" sends her:
#    the night's flow enters the house ("Main.lua: Game:OnSwitchScene
#    Ruins", "[DRAVONFLOWSTATE_SCAVENGE] OnEnter", the scene's
#    "Ruins.lua: OnEnterScavenge");
#  - the house's set-up places the loot its generator drew
#    ("LootGenerator: Item [...] ... to place"), none of it at random, and
#    nobody fires a shot there while the old couple are about;
#  - a click on the floor by the back door orders her to walk there ("[Input]
#    ... ordered to walk", over the room's walk links); facing the pantry she
#    sees its search icon, and none of the Shelter's icons stayed on screen;
#  - the night runs out with Edda at the back door, inside the way out, so
#    she is home the next morning: the Shelter is entered again, the
#    night's flow leaves the house ("[DRAVONFLOWSTATE_SCAVENGE] OnExit"),
#    her return is in the diary ("Type = ReturnedFromScavenge SubId =
#    [NoItems] Dweller = [Edda]": she searched nothing) and the morning's
#    events log opens ("UIPanelOnOpen EventsLog"), pictured with its report
#    and OK, which a click closes.
# No script error, missing recipe, refused item or unknown row button is
# logged.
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
trap 'display_keep_pictures quiet-house; display_cleanup; rm -rf "$work"' EXIT
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"

display_real_start=1
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"
display_start_front_end "$work"
source "$here/front_end.sh"
front_end_to_main_menu front
front_end_start_new_run

front_end_close_morning_page Intro 1 "$morning_intro_ok_x" "$morning_intro_ok_y"
display_wait_for_log "[DRAVONFLOWSTATE_DAY] begin phase 2"
display_retry 60 end_day_until_evening || fail "End day did not bring the evening's night set-up"

# The map's plates: the chosen location's gold frame around its marker.
warehouse_plate() { canvas_share "$1" 272 236 428 246 240 201 90 30; }
house_plate() { canvas_share "$1" 390 358 548 368 240 201 90 30; }
house_chosen() {
  click 454 378
  sleep 1
  picture house > /dev/null
  echo "after the house's marker: the Warehouse's plate $(warehouse_plate house) %, the house's $(house_plate house) %"
  [ "$(house_plate house)" -ge 60 ] && [ "$(warehouse_plate house)" -le 5 ]
}
display_retry 10 house_chosen || fail "a click on the house's marker did not choose it"
# Edda's row (the third) sent out.
front_end_set_out_third_row
display_wait_for_log "Ruins.lua: OnEnterScavenge"

# The house as the night begins (kept with VX_KEEP_PICTURES): its first
# frames come a moment after the flow has entered it.
sleep 3
picture house_night > /dev/null

# A click on the house's floor a little east of the back door (x -4.1,
# clear of the barrel's icon and still inside the way out) orders her to
# walk there over the room's walk links.
floor_walk() {
  local before
  before=$(count "ordered to walk")
  click "$1" "$2"
  for _ in $(seq 1 20); do [ "$(count "ordered to walk")" -gt "$before" ] && return 0; sleep 0.1; done
  return 1
}
display_retry 5 floor_walk 390 420 || fail "a click on the house's floor did not order the scavenger to walk"

# Facing the pantry 1.6 m away she sees it: its magnifier shows over it
# (the icon's cyan), and none of the Shelter's icons (bed, radio, its own
# magnifier) is left on screen right of the house.
icon_pixels() {
  "$picture_tool" count "$work/$1.png" "$(wx "$2")" "$(wy "$3")" "$(wx "$4")" "$(wy "$5")" 30 160 190 30
}
pantry_icon_shown() {
  picture walked > /dev/null
  local pantry stray
  pantry=$(icon_pixels walked 455 405 525 485)
  stray=$(icon_pixels walked 980 140 1280 490)
  echo "the pantry's magnifier: $pantry icon pixels; right of the house: $stray"
  [ "$pantry" -ge 100 ] && [ "$stray" -eq 0 ]
}
display_retry 10 pantry_icon_shown || fail "no search icon over the pantry, or the Shelter's icons stayed on screen"

# The next morning: the events log with its plate and OK. The night at the
# house passes by itself: up to 2 minutes (times VX_WAIT_SCALE, which the
# sanitized suites set).
events_log_shown() {
  local plate ok
  plate=$(canvas_share "$1" 240 300 1040 500 33 31 28 12)
  ok=$(canvas_share "$1" 420 605 620 645 151 171 191 24)
  echo "the events log: plate $plate %, OK $ok %"
  [ "$plate" -ge 80 ] && [ "$ok" -ge 60 ]
}
events_log_check() { picture events_log > /dev/null; events_log_shown events_log; }
for _ in $(seq 1 $((240 * ${VX_WAIT_SCALE:-1}))); do [ "$(opened EventsLog)" -ge 1 ] && break; sleep 0.5; done
[ "$(opened EventsLog)" -ge 1 ] || fail "the next morning's day log did not open the events log"
display_retry 30 events_log_check || fail "the events log did not show its report and OK"
click "$morning_log_ok_x" "$morning_log_ok_y"
display_stop_program
plain_log

# The night on the log: the evening, the house entered after its switch,
# its loot in its own containers, the night left, the Shelter again and the
# morning after.
evening=$(log_line_of "UIPanelOnOpen AskForScavenge")
switched=$(log_line_of "Main.lua: Game:OnSwitchScene Ruins" "$evening")
night=$(log_line_of "[DRAVONFLOWSTATE_SCAVENGE] OnEnter" "${switched:-0}")
entered=$(log_line_of "Ruins.lua: OnEnterScavenge" "${night:-0}")
home=$(log_line_of "Main.lua: Game:OnSwitchScene Shelter" "${entered:-0}")
left=$(log_line_of "[DRAVONFLOWSTATE_SCAVENGE] OnExit" "${entered:-0}")
returned=$(log_line_of "Type = ReturnedFromScavenge SubId = [NoItems] Dweller = [Edda]" "${left:-0}")
morning=$(log_line_of "UIPanelOnOpen EventsLog" "${returned:-0}")
[ -n "$switched" ] && [ -n "$night" ] && [ -n "$entered" ] && [ -n "$home" ] && [ -n "$left" ] &&
  [ -n "$returned" ] && [ -n "$morning" ] ||
  fail "the night did not go from the evening through the house to Edda's return and the morning's events log"
[ -n "$(log_line_of "DravonSpeakableCommentsConfig::OnEvent(Edda, LocationVisited)" "$night")" ] ||
  fail "the night's scavenger was not Edda"
placed=$(sed -n "${switched},${home}p" "$work/log.txt" | grep -cF "LootGenerator: Item [" || true)
[ "$placed" -ge 3 ] || fail "the house's set-up placed $placed kinds of loot, not its generator's three or more"
sed -n "${switched},${home}p" "$work/log.txt" > "$work/house.txt"
! grep -qF "has no designated container" "$work/house.txt" || fail "a piece of the house's loot had no container"
! grep -qiE "shot|Weapons_" "$work/house.txt" || fail "someone fired at the quiet house: $(grep -iE "shot|Weapons_" "$work/house.txt" | head -1)"
log_forbid "LUA: error" "not function" "Recipe [UI/EndDayUI]" "Recipe [UI/LogUI]" "Unsuported button name" "refus" \
  "Subrecipe [" "Path not found"
echo "quiet house night test passed"
