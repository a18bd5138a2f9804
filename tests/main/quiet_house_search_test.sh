#!/usr/bin/env bash
# A search at the quiet house on Sedge Lane, the scene "Ruins", in a new
# run under Xvfb (program_display.sh), from the front end through the real
# pointer (xdotool), as in quiet_house_night_test.sh up to the night:
#  - Edda, sent to the house, is walked by a click on its floor to stand
#    facing the pantry; its magnifier shows over it and a click on it starts
#    her search ("ScavengeAction of HousePantry: ..."), which completes
#    ("... completed with DRAVON_ACTIONCOMPLETE_SUCCESS") and hands her what
#    the pantry held ("HouseContainer HousePantry: searched by ..."), and
#    opens her pack, where "Take all" takes it and Escape leaves;
#  - a click by the back door walks her back inside the way out, so she is
#    home the next morning with what she found ("Type = ReturnedFromScavenge
#    SubId = [WithItems] Dweller = [Edda]").
# No script error, missing recipe, refused item or missing path is logged.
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
trap 'display_keep_pictures quiet-house-search; display_cleanup; rm -rf "$work"' EXIT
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

# A click on the floor (canvas x, y) orders the scavenger to walk.
floor_walk() {
  local before
  before=$(count "ordered to walk")
  click "$1" "$2"
  for _ in $(seq 1 20); do [ "$(count "ordered to walk")" -gt "$before" ] && return 0; sleep 0.1; done
  return 1
}
icon_pixels() {
  "$picture_tool" count "$work/$1.png" "$(wx "$2")" "$(wy "$3")" "$(wx "$4")" "$(wy "$5")" 30 160 190 30
}
pantry_icon_shown() {
  picture pantry > /dev/null
  [ "$(icon_pixels pantry 455 405 525 485)" -ge 100 ]
}
search_started() {
  click 490 448
  for _ in $(seq 1 20); do [ "$(count "ScavengeAction of HousePantry: OnBegin")" -ge 1 ] && return 0; sleep 0.1; done
  return 1
}

# East of the back door (x -4.1), facing the pantry: its magnifier shows
# and a click on it starts the search.
sleep 2
display_retry 5 floor_walk 390 420 || fail "a click on the house's floor did not order Edda to walk"
display_retry 10 pantry_icon_shown || fail "no search icon over the pantry"
display_retry 5 search_started || fail "a click on the pantry's magnifier did not start a search"
wait_count "ScavengeAction of HousePantry: completed with DRAVON_ACTIONCOMPLETE_SUCCESS" 1 $((300 * ${VX_WAIT_SCALE:-1})) ||
  fail "the pantry's search did not complete"
# The search opens her pack beside the pantry (the night's second
# Inventory, the first was the set-up's); Escape leaves it.
wait_opened Inventory 2 || fail "the search did not open the pack"
sleep 1
picture search_pack > /dev/null
# "Take all" moves what the pantry held into her pack; Escape leaves it.
click 750 682
sleep 1
press_escape
# Back by the door, inside the way out, before the night runs out.
display_retry 5 floor_walk 390 420 || fail "a click by the back door did not walk Edda back"

for _ in $(seq 1 $((240 * ${VX_WAIT_SCALE:-1}))); do [ "$(opened EventsLog)" -ge 1 ] && break; sleep 0.5; done
[ "$(opened EventsLog)" -ge 1 ] || fail "the next morning's day log did not open the events log"
display_stop_program
plain_log

entered=$(log_line_of "Ruins.lua: OnEnterScavenge")
searched=$(log_line_of "ScavengeAction of HousePantry: completed with DRAVON_ACTIONCOMPLETE_SUCCESS" "${entered:-0}")
handed=$(log_line_of "HouseContainer HousePantry: searched by" "${entered:-0}")
left=$(log_line_of "[DRAVONFLOWSTATE_SCAVENGE] OnExit" "${searched:-0}")
returned=$(log_line_of "Type = ReturnedFromScavenge SubId = [WithItems] Dweller = [Edda]" "${left:-0}")
[ -n "$entered" ] && [ -n "$searched" ] && [ -n "$handed" ] && [ -n "$left" ] && [ -n "$returned" ] ||
  fail "Edda did not search the pantry and come home with what she found"
log_forbid "LUA: error" "not function" "Unsuported button name" "refus" "Subrecipe [" "Path not found"
echo "quiet house search test passed"
