#!/usr/bin/env bash
# The evening's and the morning's pages of a new run under Xvfb
# (program_display.sh), from the front end ("Classic", then "Survive" of a
# fresh profile), through the real pointer (xdotool):
#  - the run's first morning routes the day log to the introduction page
#    ("UIPanelOnOpen Intro"): the dark page with the starting group's
#    portraits and its pale "BUTTON_OK" is pictured, and a click on it lets
#    the day begin (the page and the day log close);
#  - "End day" at the top right ends the day, and the evening opens the
#    night set-up ("UIPanelOnOpen AskForScavenge"): the map with the
#    sample's two locations, the Warehouse chosen (its gold plate) and the
#    Ruins not, and the dwellers' rows with the first grown-up set to
#    scavenge, is pictured;
#  - a click on the Ruins moves the choice there (its plate gold, the
#    Warehouse's gone), a click on the Warehouse brings it back; a click on
#    Edda's "ScavengeButton" makes her the scavenger (the panel sends Jonas
#    to a bed) and "DoneButton" starts the night: her pack opens
#    ("UIPanelOnOpen Inventory"), "Set out" sends her, and the night's
#    flow enters the Warehouse ("[DRAVONFLOWSTATE_SCAVENGE] OnEnter" after
#    its switch);
#  - the night's end there asks the sample's dilemma ("UIPanelOnOpen
#    Dillemas"): its first answer and continue record the shared bandages
#    ("NEW DIARY ENTRY: [WarehouseMedic] [BandagesShared]");
#  - the next morning's day log opens the events log ("UIPanelOnOpen
#    EventsLog"), pictured with its report and its pale OK button, which a
#    click closes;
#  - her return gave Edda her first biography line: her card (a click on
#    her portrait) shows the amber "Biography" button, a click on it opens
#    the details page ("UIPanelOnOpen CharacterDetails"), pictured with her
#    biography, the unread line's amber mark and the line, and Escape
#    closes the page without opening the in-game menu.
# No script error, missing recipe or unknown row button is logged.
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
trap 'display_keep_pictures evening-morning; display_cleanup; rm -rf "$work"' EXIT
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"

display_real_start=1
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"
display_start_front_end "$work"
source "$here/front_end.sh"
front_end_to_main_menu front
front_end_start_new_run

# The introduction page: its dark plate above and below the text, the
# first two portraits' frames (the sample's grown-ups, left of the boy's in
# the row of three), the pale OK.
intro_shown() {
  local plate ok frames
  plate=$(canvas_share "$1" 260 560 420 640 33 31 28 12)
  frames=$(canvas_share "$1" 450 150 710 300 226 218 190 40)
  ok=$(canvas_share "$1" 560 590 740 630 141 160 178 24)
  echo "the introduction: plate $plate %, portrait frames $frames %, OK $ok %"
  [ "$plate" -ge 80 ] && [ "$frames" -ge 3 ] && [ "$ok" -ge 80 ]
}
intro_check() { picture intro > /dev/null; intro_shown intro; }
wait_opened Intro 1 || fail "the first morning's day log did not open the introduction page"
display_retry 30 intro_check || fail "the introduction page did not show its plate, portraits and OK"
click "$morning_intro_ok_x" "$morning_intro_ok_y"
display_wait_for_log "[DRAVONFLOWSTATE_DAY] begin phase 2"

# "End day", until the evening's page opens.
display_retry 60 end_day_until_evening || fail "End day did not bring the evening's night set-up"
# The map's plates: the chosen location's gold frame around its marker.
warehouse_plate() { canvas_share "$1" 272 236 428 246 240 201 90 30; }
ruins_plate() { canvas_share "$1" 390 358 548 368 240 201 90 30; }
night_map_shown() {
  local warehouse ruins rows scavenger
  warehouse=$(warehouse_plate "$1")
  ruins=$(ruins_plate "$1")
  rows=$(canvas_share "$1" 690 325 1010 470 44 50 58 12)
  scavenger=$(canvas_share "$1" 690 365 1010 420 70 62 40 12)
  echo "the night map: the Warehouse's plate $warehouse %, the Ruins' $ruins %, rows $rows %, the scavenger's row $scavenger %"
  [ "$warehouse" -ge 60 ] && [ "$ruins" -le 5 ] && [ "$rows" -ge 15 ] && [ "$scavenger" -ge 20 ]
}
night_map_check() { picture night_map > /dev/null; night_map_shown night_map; }
display_retry 30 night_map_check || fail "the night set-up did not show the two locations with the Warehouse chosen and the rows"

ruins_chosen() {
  click 454 378
  sleep 1
  picture ruins > /dev/null
  echo "after the Ruins: the Warehouse's plate $(warehouse_plate ruins) %, the Ruins' $(ruins_plate ruins) %"
  [ "$(ruins_plate ruins)" -ge 60 ] && [ "$(warehouse_plate ruins)" -le 5 ]
}
display_retry 10 ruins_chosen || fail "a click on the Ruins did not choose them"
warehouse_chosen() {
  click 350 257
  sleep 1
  picture warehouse > /dev/null
  [ "$(warehouse_plate warehouse)" -ge 60 ] && [ "$(ruins_plate warehouse)" -le 5 ]
}
display_retry 10 warehouse_chosen || fail "a click on the Warehouse did not choose it again"
# Edda's row (the third) sent out.
front_end_set_out_third_row

# The next morning: the events log with its plate and OK.
events_log_shown() {
  local plate ok
  plate=$(canvas_share "$1" 240 300 1040 500 33 31 28 12)
  ok=$(canvas_share "$1" 420 605 620 645 151 171 191 24)
  echo "the events log: plate $plate %, OK $ok %"
  [ "$plate" -ge 80 ] && [ "$ok" -ge 60 ]
}
events_log_check() { picture events_log > /dev/null; events_log_shown events_log; }
# The night at the Warehouse passes by itself: up to 2 minutes (times
# VX_WAIT_SCALE, which the sanitized suites set).
front_end_answer_dilemma
for _ in $(seq 1 $((240 * ${VX_WAIT_SCALE:-1}))); do [ "$(opened EventsLog)" -ge 1 ] && break; sleep 0.5; done
[ "$(opened EventsLog)" -ge 1 ] || fail "the next morning's day log did not open the events log"
display_retry 30 events_log_check || fail "the events log did not show its report and OK"
click "$morning_log_ok_x" "$morning_log_ok_y"
log_line_closed() {
  picture day_two > /dev/null
  [ "$(canvas_share day_two 240 300 1040 500 33 31 28 12)" -le 50 ]
}
display_retry 20 log_line_closed || fail "OK did not close the events log"
# The scavenger's return gave Edda her first biography line: her card (her
# portrait at the row's right end) shows the amber "Biography" button. The
# morning's story plays first, and the card takes no clicks until it ends.
biography_button() { canvas_share "$1" 630 690 710 708 215 170 85 40; }
card_with_button() {
  click 1215 655
  sleep 1
  picture card > /dev/null
  echo "the card: the Biography button $(biography_button card) %"
  [ "$(biography_button card)" -ge 60 ]
}
display_retry 60 card_with_button || fail "Edda's card showed no Biography button after her return"
open_details() {
  [ "$(opened CharacterDetails)" -ge 1 ] && return 0
  click 670 698
  sleep 2
  [ "$(opened CharacterDetails)" -ge 1 ]
}
display_retry 40 open_details || fail "the Biography button did not open the details page"
# The page: its plate, the amber mark of the unread line, the line's light
# letters under it.
details_plate() { canvas_share "$1" 240 380 1040 540 33 31 28 12; }
details_shown() {
  local plate mark line
  plate=$(details_plate "$1")
  mark=$(canvas_share "$1" 240 315 1020 319 237 171 79 30)
  line=$(canvas_share "$1" 230 340 960 355 235 230 215 60)
  echo "the details page: plate $plate %, unread mark $mark %, the line's letters $line %"
  [ "$plate" -ge 80 ] && [ "$mark" -ge 30 ] && [ "$line" -ge 3 ]
}
details_check() { picture details > /dev/null; details_shown details; }
display_retry 30 details_check || fail "the details page did not show Edda's biography with her new line"
menus_before=$(opened InGameMenu)
press_escape
details_closed() {
  picture after_escape > /dev/null
  [ "$(details_plate after_escape)" -le 20 ]
}
display_retry 20 details_closed || fail "Escape did not close the details page"
[ "$(opened InGameMenu)" -eq "$menus_before" ] || fail "Escape on the details page opened the in-game menu"
display_stop_program
plain_log

# The night on the log: the evening, the Warehouse entered after its switch,
# the morning after.
evening=$(log_line_of "UIPanelOnOpen AskForScavenge")
switched=$(log_line_of "Main.lua: Game:OnSwitchScene Warehouse" "$evening")
night=$(log_line_of "[DRAVONFLOWSTATE_SCAVENGE] OnEnter" "${switched:-0}")
morning=$(log_line_of "UIPanelOnOpen EventsLog" "${night:-0}")
[ -n "$switched" ] && [ -n "$night" ] && [ -n "$morning" ] ||
  fail "the night did not go from the evening through the Warehouse to the morning's events log"
[ -n "$(log_line_of "DravonSpeakableCommentsConfig::OnEvent(Edda, LocationVisited)" "$night")" ] ||
  fail "the night's scavenger was not Edda"
log_forbid "LUA: error" "not function" "Recipe [UI/EndDayUI]" "Recipe [UI/LogUI]" "Unsuported button name"
echo "evening and morning panels test passed"
