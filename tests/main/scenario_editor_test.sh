#!/usr/bin/env bash
# The custom scenario editor of the running sample under Xvfb
# (program_display.sh), on the sample's own start played as a player would
# (front_end.sh), by the real pointer and keys. The player's content folder
# already holds the sample scenario "The Grey Winter" (as the data build's
# samples are put there).
#  - The intro skipped, "Classic", then the main menu's custom scenarios
#    button opens the editor ("UIPanelOnOpen ScenarioEditor"): pictured
#    with the sample's built-in dwellers on the first character buttons.
#  - A click on the child who comes with a protector selects it: its card
#    shows the selection mark and the people count beside the dweller list
#    changes (two people).
#  - "Locations" opens the location selector: pictured with its map and
#    the places' pins. A pin and one of its versions, for each of the three
#    places a war of the default length needs: the count text changes with
#    each, and each pin shows its chosen marker. "Back" returns to the
#    editor, whose locations count has changed.
#  - "Save" opens the name dialog; a typed name and its "Save" store the
#    scenario: the file "<name>.scn" lands in the user's content folder
#    and the editor shows the name.
#  - The war-duration arrow then shortens the war (the name gets its "*").
#    "Load" lists the stored scenarios: the sample's and the new one below
#    it (pictured); the new one is picked and loaded back: the war's length,
#    the places' count and the name look as they did after saving.
#  - "Start" asks whether to start a new game; "Yes" starts a run of the
#    custom war: its plan in the log with the three chosen places, its
#    set-up, and the run entering the Shelter.
# No script error, missing recipe, refusal, setting value outside its row or
# portrait that fails to load is logged.
# Arguments: the program, the data build tool, the sample data folder, the
# picture tool (vx_window_picture), the language-pack tool, DejaVu Sans.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/program_display.sh"
source "$here/front_end.sh"

display_open_test scenario-editor "$@"

display_real_start=1
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"
user="$work/home/Documents/Kelderwick"
mkdir -p "$user/CustomContent"
cp "$work/install/CustomContentSamples/The Grey Winter.scn" "$user/CustomContent/" ||
  fail "the install has no sample scenario \"The Grey Winter.scn\""
name="River Winter"

display_start_front_end "$work"
front_end_to_main_menu front

# ---- The editor and its dwellers ----
# The editor's page (its dark blue-grey, 30 34 40) over the whole window,
# the setting rows' bars (44 52 64) on the left, and the sample's three
# built-in dwellers on the first character buttons (centres 240 apart from
# (150, 590)): the two adults' portraits and the child's with its
# protector, each a face on its tile of the portrait atlas, not the atlas's
# empty dark grey (36 38 40).
page="30 34 40"
slot_x() { echo $((150 + 240 * $1)); }
slot_blank() { canvas_share "$1" $(($(slot_x "$2") - 60)) 500 $(($(slot_x "$2") + 60)) 620 36 38 40 10; }
editor_report() {
  echo "the editor: page $(canvas_share "$1" 0 0 40 719 $page 8) % on the left, rows $(canvas_share "$1" 70 112 300 330 44 52 64 8) %," \
    "blank portrait: $(slot_blank "$1" 0) / $(slot_blank "$1" 1) / $(slot_blank "$1" 2) %"
}
editor_shown() {
  picture "$1" > /dev/null
  editor_report "$1"
  [ "$(canvas_share "$1" 0 0 40 719 $page 8)" -ge 95 ] && [ "$(canvas_share "$1" 70 112 300 330 44 52 64 8)" -ge 40 ] &&
    [ "$(slot_blank "$1" 0)" -le 30 ] && [ "$(slot_blank "$1" 1)" -le 30 ] && [ "$(slot_blank "$1" 2)" -le 30 ]
}
front_end_open_scenario_editor
display_retry 30 editor_shown editor || fail "the editor did not show its rows and the sample's dwellers"

# The child with its protector picked (the third slot): its card's gold
# selection mark (151 121 35) along the card's foot, left of its name, and
# none on the others; the people count ("CHARACTERS_COUNT", right on the
# dweller list's bar, pale text) changes, "0" becoming "2", and reads "2".
characters_count_box="1060 428 1120 466"
text="235 235 225"
slot_mark() { canvas_share "$1" $(($(slot_x "$2") - 90)) 682 $(($(slot_x "$2") - 70)) 700 151 121 35 30; }
# The chosen card's name is written dark (21 17 7) on the band, so it reads.
slot_name_dark() { canvas_share "$1" $(($(slot_x "$2") - 50)) 686 $(($(slot_x "$2") + 50)) 700 21 17 7 40; }
# reads_two <picture> <canvas x0 y0 x1 y1> <r g b>: whether the text in
# the box is one "2": its ink, told by window row, no wider than tall, at
# three tenths of its height only on the right (the bowl, where a "1" has
# its stem in the middle and a "0", "6", "8" or "9" ink on the left), at
# eight tenths only on the left (the stroke down, where a "3" or "5" has
# ink on the right), and its foot a bar across three quarters of it (where
# a "7" has a stem).
reads_two() {
  local y found top="" bottom="" left=100000 right=-1 rows=()
  for ((y = $(wy "$3"); y <= $(wy "$5"); y++)); do
    found=$("$display_picture_tool" columns "$display_test_dir/$1.png" "$(wx "$2")" "$y" "$(wx "$4")" "$y" "$6" "$7" "$8" 60)
    rows+=("$found")
    [ "$found" = "none" ] && continue
    [ -n "$top" ] || top=$y
    bottom=$y
    [ "${found% *}" -lt "$left" ] && left="${found% *}"
    [ "${found#* }" -gt "$right" ] && right="${found#* }"
  done
  [ -n "$top" ] || return 1
  local first_y=$(wy "$3") w=$((right - left + 1)) h=$((bottom - top + 1)) upper lower foot
  upper="${rows[$((top - first_y + h * 3 / 10))]}"
  lower="${rows[$((top - first_y + h * 8 / 10))]}"
  foot="${rows[$((bottom - first_y))]}"
  echo "the count's ink: ${w}x$h from $left; at 3/10 \"$upper\", at 8/10 \"$lower\", its foot \"$foot\""
  [ "$h" -ge 5 ] && [ "$w" -le "$h" ] && [ "$upper" != none ] && [ "$lower" != none ] &&
    [ $((10 * (${upper% *} - left))) -ge $((6 * w)) ] && [ $((10 * (${lower#* } - left))) -le $((4 * w)) ] &&
    [ $((4 * (${foot#* } - ${foot% *} + 1))) -ge $((3 * w)) ]
}
characters_changed() {
  picture characters_picked > /dev/null
  local changed
  changed=$(canvas_change characters_picked editor $characters_count_box $text 60)
  echo "the people count: $changed pixels newly lit; the selection mark $(slot_mark characters_picked 0) /" \
    "$(slot_mark characters_picked 1) / $(slot_mark characters_picked 2) %, the chosen name $(slot_name_dark characters_picked 2) % dark"
  [ "$changed" -ge 6 ] && [ "$(slot_mark characters_picked 0)" -le 5 ] && [ "$(slot_mark characters_picked 1)" -le 5 ] &&
    [ "$(slot_mark characters_picked 2)" -ge 80 ] && [ "$(slot_name_dark characters_picked 2)" -ge 5 ] &&
      reads_two characters_picked $characters_count_box $text
}
click "$(slot_x 2)" 590
display_retry 20 characters_changed || fail "picking the child with a protector did not change the people count"
# ---- End of the editor and its dwellers ----

# ---- The location selector ----
# Its map (the town's sand, 200 188 152, with the river's blue band,
# 86 118 150, across it) left, the info box (44 48 46) right; the pins'
# dark labels (62 58 52, the current one amber) at the places: the
# Warehouse (655, 350), the Ruins (205, 220), the Boathouse (642, 560).
map_report() {
  echo "the selector: map $(canvas_share "$1" 60 240 360 320 200 188 152 12) %, river $(canvas_share "$1" 40 440 380 480 86 118 150 12) %," \
    "info $(canvas_share "$1" 840 500 1230 560 44 48 46 10) %, Ruins' pin $(canvas_share "$1" 130 206 280 234 62 58 52 12) %," \
    "Boathouse's pin $(canvas_share "$1" 570 546 712 574 62 58 52 12) %"
}
map_shown() {
  picture "$1" > /dev/null
  map_report "$1"
  [ "$(canvas_share "$1" 60 240 360 320 200 188 152 12)" -ge 60 ] && [ "$(canvas_share "$1" 40 440 380 480 86 118 150 12)" -ge 90 ] &&
    [ "$(canvas_share "$1" 840 500 1230 560 44 48 46 10)" -ge 90 ] &&
    [ "$(canvas_share "$1" 130 206 280 234 62 58 52 12)" -ge 40 ] && [ "$(canvas_share "$1" 570 546 712 574 62 58 52 12)" -ge 40 ]
}
click_until_logged "UIPanelOnOpen ScenarioLocationSelector" 1 820 140 || fail "\"Locations\" did not open the location selector"
display_retry 30 map_shown selector || fail "the location selector did not show its map with the places' pins"

# The count ("LOCATIONS_COUNT", "<chosen> (min <required>)") changes with
# each chosen version; the version rows' check boxes lie one under another
# in the info box (the first at (863, 246), 94 apart). The chosen marker
# (green, 96 180 92) shows at the left end of the pin's label.
locations_count_box="1060 588 1240 614"
pale="244 238 222"
last_count_picture=selector
# choose <place> <pin x> <pin y> <version>: the pin, then the version's
# check box, until the count has changed and the pin's marker shows.
choose_step() {
  picture "chosen_$1" > /dev/null
  local changed marker
  changed=$(canvas_change "chosen_$1" "$last_count_picture" $locations_count_box $pale 60)
  marker=$(canvas_share "chosen_$1" $(($2 - 82)) $(($3 - 14)) $(($2 - 74)) $(($3 + 14)) 96 180 92 30)
  echo "$1: the count $changed pixels newly lit, its pin's marker $marker %"
  [ "$changed" -ge 6 ] && [ "$marker" -ge 60 ]
}
# The clicked pin becomes the current one (its label amber, 150 110 46)
# before its versions are clicked: a click on a version row that is still
# the previous place's would change that place instead.
pin_current() {
  picture "pin_$1" > /dev/null
  echo "$1: its pin's label $(canvas_share "pin_$1" $(($2 + 30)) $(($3 - 14)) $(($2 + 80)) $(($3 + 14)) 150 110 46 30) % amber"
  [ "$(canvas_share "pin_$1" $(($2 + 30)) $(($3 - 14)) $(($2 + 80)) $(($3 + 14)) 150 110 46 30)" -ge 40 ]
}
choose() {
  click "$2" "$3"
  display_retry 20 pin_current "$1" "$2" "$3" || fail "a click on the $1's pin did not make it the current place"
  click 863 $((246 + 94 * $4))
  display_retry 20 choose_step "$1" "$2" "$3" || fail "choosing a version of the $1 did not change the count and mark its pin"
  last_count_picture="chosen_$1"
}
choose Warehouse 655 350 1
choose Ruins 205 220 0
choose Boathouse 642 560 0
# "Back" closes the selector; the editor's locations count ("LOCATIONS_COUNT"
# right of "Locations", pale) has changed from the editor's first picture.
editor_locations_box="960 124 1200 156"
editor_back_step() {
  picture editor_back > /dev/null
  local changed
  changed=$(canvas_change editor_back editor $editor_locations_box $text 60)
  echo "back in the editor: page $(canvas_share editor_back 0 0 40 719 $page 8) %, its locations count $changed pixels newly lit"
  [ "$(canvas_share editor_back 0 0 40 719 $page 8)" -ge 95 ] && [ "$changed" -ge 6 ]
}
click 150 680
display_retry 30 editor_back_step || fail "\"Back\" did not return to the editor with the chosen places counted"
# ---- End of the location selector ----

# ---- Saving and loading ----
# "Save" validates the scenario and opens the name dialog; the name typed
# into its input and the dialog's "Save" (540, 440) store the scenario.
click_until_logged "UIPanelOnOpen SaveCustomContent" 1 1080 214 || fail "\"Save\" did not open the name dialog"
# The dialog drawn (its "Save" face left of the label, 92 112 96, where
# the editor shows its dark list) before the name is typed: keys sent
# earlier are lost.
save_dialog_shown() {
  picture save_dialog > /dev/null
  echo "the name dialog: its Save face $(canvas_share save_dialog 460 424 490 456 92 112 96 20) %"
  [ "$(canvas_share save_dialog 460 424 490 456 92 112 96 20)" -ge 80 ]
}
display_retry 30 save_dialog_shown || fail "the name dialog did not show"
xdotool type --delay 80 "$name"
# The typed name (pale, 240 240 236) in the input field before "Save":
# clicked once only, as a second click would land on the editor's dweller
# list once the dialog has closed.
typed_shown() {
  picture typed > /dev/null
  echo "the name dialog: the typed name $(canvas_share typed 400 320 880 360 240 240 236 60) %"
  [ "$(canvas_share typed 400 320 880 360 240 240 236 60)" -ge 1 ]
}
display_retry 20 typed_shown || fail "the typed name did not show in the name dialog"
click 540 440
wait_count "CUSTOM CONTENT:: Storing data to $name.scn" 1 600 || fail "the dialog's \"Save\" did not store \"$name\""
for _ in $(seq 1 100); do [ -s "$user/CustomContent/$name.scn" ] && break; sleep 0.1; done
[ -s "$user/CustomContent/$name.scn" ] || fail "no \"$name.scn\" in the user's content folder"
# A scenario's record file: the scenario tag and the format word first
# (little-endian), the record's name inside, in UTF-16 (little-endian).
hex_of() { od -An -tx1 -v | tr -d ' \n'; }
file_hex=$(hex_of < "$user/CustomContent/$name.scn")
[ "${file_hex:0:16}" = "e1deefbe01eeedde" ] || fail "\"$name.scn\" starts with ${file_hex:0:16}, not a scenario's tag and format word"
grep -qF "$(printf '%s' "$name" | iconv -f UTF-8 -t UTF-16LE | hex_of)" <<< "$file_hex" ||
  fail "\"$name.scn\" does not hold the scenario's name"
# The editor shows the name (amber, 236 210 120) under its title.
named_shown() {
  picture named > /dev/null
  echo "the name under the title: $(canvas_share named 440 66 840 96 236 210 120 60) %"
  [ "$(canvas_share named 440 66 840 96 236 210 120 60)" -ge 2 ]
}
display_retry 20 named_shown || fail "the editor did not show the saved scenario's name"

# A change after saving: the war-duration row's left arrow (400, 130)
# shortens the war ("40" becomes "35" between the arrows), which lowers the
# places it needs, and marks the name with "*".
war_value_box="440 116 540 150"
name_box="440 66 840 96"
changed_step() {
  picture changed > /dev/null
  local value name
  value=$(canvas_change changed named $war_value_box $text 60)
  name=$(canvas_change changed named $name_box 236 210 120 60)
  echo "after the change: the war's length $value, the name $name pixels newly lit"
  [ "$value" -ge 6 ] && [ "$name" -ge 6 ]
}
click 400 130
display_retry 20 changed_step || fail "the war-duration arrow did not shorten the war and mark the name"

# "Load" (1080, 274) lists the stored scenarios, one button a row (520 by
# 44, 48 apart from (640, 212), 58 64 60, the chosen one amber) in the
# manager's order: the sample's first (chosen as the list opens), the new
# one second, the empty list below.
row_y() { echo $((212 + 48 * $1)); }
row_face() { canvas_share "$1" 390 $(($(row_y "$2") - 16)) 420 $(($(row_y "$2") + 16)) "$3" "$4" "$5" 30; }
list_report() {
  echo "the load list: rows $(row_face "$1" 0 58 64 60) / $(row_face "$1" 1 58 64 60) / $(row_face "$1" 2 58 64 60) % unchosen face," \
    "$(row_face "$1" 2 26 30 28) % empty list below"
}
list_shown() {
  picture "$1" > /dev/null
  list_report "$1"
  [ "$(row_face "$1" 1 58 64 60)" -ge 80 ] && [ "$(row_face "$1" 2 26 30 28)" -ge 80 ] && [ "$(row_face "$1" 0 58 64 60)" -le 20 ]
}
click_until_logged "UIPanelOnOpen LoadCustomContent" 1 1080 274 || fail "\"Load\" did not open the list of scenarios"
display_retry 30 list_shown load_list || fail "the load list did not show the sample's scenario and the new one"
# The second row, then "Load" (460, 580): the dialog closes and the editor
# reads the stored scenario back, as it was saved: the war's length, the
# places it needs and the name without "*" as in the picture after saving.
# The clicked row becomes the chosen one (amber, 177 141 71) before "Load".
row_chosen() {
  picture row_chosen > /dev/null
  echo "the load list: rows $(row_face row_chosen 0 177 141 71) / $(row_face row_chosen 1 177 141 71) % amber"
  [ "$(row_face row_chosen 1 177 141 71)" -ge 80 ] && [ "$(row_face row_chosen 0 177 141 71)" -le 20 ]
}
click 640 "$(row_y 1)"
display_retry 20 row_chosen || fail "a click on the new scenario's row did not choose it"
click 460 580
loaded_step() {
  picture loaded > /dev/null
  local back value count name
  back=$(canvas_change loaded changed $war_value_box $text 60)
  value=$(canvas_change loaded named $war_value_box $text 60)
  count=$(canvas_change loaded named $editor_locations_box $text 60)
  name=$(canvas_change loaded named $name_box 236 210 120 60)
  echo "after loading: page $(canvas_share loaded 0 0 40 719 $page 8) %; newly lit against the change: the war's length $back;" \
    "against the saved look: the war's length $value, the places $count, the name $name pixels"
  [ "$(canvas_share loaded 0 0 40 719 $page 8)" -ge 95 ] && [ "$back" -ge 6 ] && [ "$value" -le 2 ] && [ "$count" -le 2 ] &&
    [ "$name" -le 2 ]
}
display_retry 30 loaded_step || fail "loading the new scenario did not bring back what was saved"
# ---- End of saving and loading ----

# ---- The start ----
# "Start" (820, 214) asks; "Yes" generates the war and starts the run.
click_until_logged "UIPanelOnOpen MessageBox" 1 820 214 || fail "\"Start\" did not ask whether to start a new game"
# The question drawn (its card, 36 42 52, and the Yes face, 150 170 190)
# before "Yes" is clicked.
question_shown() {
  picture question > /dev/null
  echo "the question: card $(canvas_share question 320 200 960 230 36 42 52 24) %," \
    "yes $(canvas_share question 430 450 460 490 150 170 190 30) %"
  [ "$(canvas_share question 320 200 960 230 36 42 52 24)" -ge 80 ] &&
    [ "$(canvas_share question 430 450 460 490 150 170 190 30)" -ge 80 ]
}
display_retry 30 question_shown || fail "the question whether to start a new game did not show"
click_until_logged "CUSTOM SCENARIO INITIAL SETUP" 1 "$message_box_yes_x" "$message_box_yes_y" ||
  fail "\"Yes\" did not generate the custom war"
display_wait_for_log "Main.lua: Game:OnSwitchScene Shelter"
display_stop_program
plain_log
# ---- End of the start ----

# The war's plan lists exactly the chosen places, then its set-up follows.
places=$(grep -oE "CUSTOM SCENARIO LOCATION PACK :: name = \[[A-Za-z]+\]" "$work/log.txt" | sed -e 's/.*\[//' -e 's/\]//' | sort | tr '\n' ' ')
echo "the custom war's places: $places"
[ "$places" = "Boathouse Ruins Warehouse " ] || fail "the custom war's places are \"$places\", not the three chosen"
question_line=$(log_line_of "UIPanelOnOpen MessageBox")
plan_line=$(log_line_of "CUSTOM SCENARIO INITIAL SETUP")
shelter_line=$(log_line_of "Main.lua: Game:OnSwitchScene Shelter" "$plan_line")
echo "lines: the question $question_line, the plan $plan_line, the Shelter $shelter_line"
[ -n "$shelter_line" ] && [ "$question_line" -lt "$plan_line" ] || fail "not the question, the custom war's plan, then the Shelter"
[ "$(grep -cF "UIPanelOnOpen SaveCustomContent" "$work/log.txt")" -eq 1 ] || fail "the name dialog opened more than once"
log_forbid "LUA: error" "not function" "Recipe [UI/ScenarioEditorUI]" "Error, can't find element" "Cannot open the panel" \
  "is not in the game's data" "Unable to open" "refus" "Subrecipe [" "SETTINGS: Invalid Value" \
  "Failed to load custom portrait"
echo "scenario editor test passed"
