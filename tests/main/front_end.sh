# Steps a player takes through the front end of the running sample, shared
# by the program tests that start on it (source after program_display.sh,
# once the window is found). Coordinates are on the 1280x720 canvas of the
# recipes and are mapped to the window's pixels; front_end_measure sets the
# window's size from a first picture.

# front_end_measure <picture name>: takes the picture and sets width and
# height.
front_end_measure() {
  local size
  size=$(picture "$1")
  width="${size%x*}"
  height="${size#*x}"
  echo "the window's picture is $size"
}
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
press_key() {
  xdotool keydown "$1"
  sleep 0.6
  xdotool keyup "$1"
}
press_escape() { press_key Escape; }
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
# opened <panel>: how often the panel has opened so far.
opened() { { grep -oF "UIPanelOnOpen $1" "$display_log" || true; } | wc -l; }
# count <text>: how often the log has the text so far.
count() { { grep -oF "$1" "$display_log" || true; } | wc -l; }
# wait_count <text> <count> [tenths of a second, 300]: until the log has
# the text that often.
wait_count() {
  for _ in $(seq 1 "${3:-300}"); do [ "$(count "$1")" -ge "$2" ] && return 0; sleep 0.1; done
  return 1
}
# canvas_share <picture> <canvas x0 y0 x1 y1> <r g b> <tolerance>: the
# share of a canvas box's pixels near the colour, in per cent.
canvas_share() { share "$1" "$(wx "$2")" "$(wy "$3")" "$(wx "$4")" "$(wy "$5")" "$6" "$7" "$8" "$9"; }
# wait_opened <panel> <count>: until the panel has opened that often (30 s).
wait_opened() {
  for _ in $(seq 1 300); do [ "$(opened "$1")" -ge "$2" ] && return 0; sleep 0.1; done
  return 1
}

# The morning report's pages, as the day log opens them: the first day's
# introduction ("Intro", its "BUTTON_OK") and a later morning's events log
# ("EventsLog", its "OkButton"); each holds the game until its button is
# clicked (canvas points inside the buttons).
morning_intro_ok_x=650
morning_intro_ok_y=610
morning_log_ok_x=530
morning_log_ok_y=634
# front_end_close_morning_page <panel> <count> <canvas x> <canvas y>: once
# the page has opened that often, a click on its button closes it.
front_end_close_morning_page() {
  wait_opened "$1" "$2" || fail "the morning's page $1 did not open"
  sleep 1
  click "$3" "$4"
}

# The evening: "End day" (canvas 1190, 42) until the night set-up
# ("AskForScavenge") has opened; one try, for display_retry.
end_day_until_evening() {
  [ "$(opened AskForScavenge)" -ge 1 ] && return 0
  click 1190 42
  sleep 2
  [ "$(opened AskForScavenge)" -ge 1 ]
}
# front_end_set_out_third_row: on the night set-up, the third row's
# "ScavengeButton" (987, 470) under the rows' pane and "DoneButton"
# (820, 520) open the scavenger's pack, whose "Set out" (1078, 684) starts
# the night (the run's start passes through the night's state once
# already).
front_end_set_out_third_row() {
  click 987 470
  sleep 1
  click 820 520
  wait_opened Inventory 1 || fail "Done did not open the scavenger's pack"
  sleep 2
  front_end_nights_before=$(count "[DRAVONFLOWSTATE_SCAVENGE] OnEnter")
  display_retry 30 front_end_set_out_step || fail "Set out did not start the night"
}
front_end_set_out_step() {
  [ "$(count "[DRAVONFLOWSTATE_SCAVENGE] OnEnter")" -gt "$front_end_nights_before" ] && return 0
  click 1078 684
  sleep 2
  [ "$(count "[DRAVONFLOWSTATE_SCAVENGE] OnEnter")" -gt "$front_end_nights_before" ]
}

# The sample's dilemma at the end of a night at the Warehouse ("Dillemas"):
# its first answer (canvas middle 590, 400) and continue (790, 610) record
# the shared bandages. The night waits for the answer.
dilemma_first_answer_x=590
dilemma_first_answer_y=400
dilemma_continue_x=790
dilemma_continue_y=610
front_end_dilemma_answered() {
  grep -qF "NEW DIARY ENTRY: [WarehouseMedic] [BandagesShared]" "$display_log" && return 0
  click "$dilemma_first_answer_x" "$dilemma_first_answer_y"
  sleep 1
  click "$dilemma_continue_x" "$dilemma_continue_y"
  sleep 2
  grep -qF "NEW DIARY ENTRY: [WarehouseMedic] [BandagesShared]" "$display_log"
}
# front_end_answer_dilemma: once the night's end has asked the dilemma (up
# to 2 minutes, times VX_WAIT_SCALE), its first answer and continue.
front_end_answer_dilemma() {
  for _ in $(seq 1 $((240 * ${VX_WAIT_SCALE:-1}))); do [ "$(opened Dillemas)" -ge 1 ] && break; sleep 0.5; done
  [ "$(opened Dillemas)" -ge 1 ] || fail "the night's end did not ask the Warehouse's dilemma"
  display_retry 20 front_end_dilemma_answered || fail "the dilemma's first answer and continue did not answer it"
}

# Escape skips the intro while it shows; pressed again every two seconds
# until the mode selection has opened (up to 90 s).
skip_intro_step() {
  [ "$(opened ModeSelection)" -ge 1 ] && return 0
  press_escape
  sleep 1.4
  [ "$(opened ModeSelection)" -ge 1 ]
}
skip_intro() { display_retry 90 skip_intro_step; }

front_end_slate="90 110 140"
front_end_amber="140 104 60"
# The mode buttons' faces left and right of their labels.
mode_selection_shown() {
  picture "$1" > /dev/null
  [ "$(share_of "$1" 290 330 320 430 $front_end_slate)" -ge 80 ] &&
    [ "$(share_of "$1" 960 330 990 430 $front_end_slate)" -ge 80 ]
}
mode_selection_report() {
  echo "left $(share_of "$1" 290 330 320 430 $front_end_slate) %, right $(share_of "$1" 960 330 990 430 $front_end_slate) %"
}
# The survive button's face in the start-new button's place (canvas y 220),
# and none in its own place below (y 300).
fresh_main_menu_shown() {
  picture "$1" > /dev/null
  [ "$(share_of "$1" 150 195 180 245 $front_end_amber)" -ge 80 ] &&
    [ "$(share_of "$1" 150 275 180 325 $front_end_amber)" -le 5 ]
}
fresh_main_menu_report() {
  echo "there $(share_of "$1" 150 195 180 245 $front_end_amber) %, below $(share_of "$1" 150 275 180 325 $front_end_amber) %"
}
# mode_selection_answered <picture>: the mode selection shows its buttons.
# An advertisement box that opened over it since `adverts_before` boxes
# had opened is answered with Escape, a second after it was first seen
# (it takes keys once its opening has run), and again every three seconds
# while the buttons stay hidden: a loaded machine may open the box late or
# miss a key. Escape does nothing on the mode selection itself.
adverts_before=0
advert_seen_at=""
advert_pressed_at=""
mode_selection_answered() {
  mode_selection_shown "$1" && return 0
  [ "$(opened InfoBoxHFSequel)" -gt "$adverts_before" ] || return 1
  [ -n "$advert_seen_at" ] || advert_seen_at=$SECONDS
  if [ $((SECONDS - advert_seen_at)) -ge 1 ] &&
    { [ -z "$advert_pressed_at" ] || [ $((SECONDS - advert_pressed_at)) -ge 3 ]; }; then
    press_escape
    advert_pressed_at=$SECONDS
  fi
  return 1
}

# front_end_start_new_run: "Survive" in the start-new button's place of the
# classic main menu (a new run of the sample's scenario), until the run has
# entered the Shelter.
front_end_start_new_run() {
  click 320 220
  display_wait_for_log "Main.lua: Game:OnSwitchScene Shelter"
}

# front_end_to_main_menu <picture prefix>: from the program's start to the
# classic main menu of a fresh profile: the intro skipped, the mode selection
# after its fade, "Classic".
front_end_to_main_menu() {
  skip_intro || fail "the mode selection did not open after the intro"
  front_end_measure "$1-opening" > /dev/null
  sleep 1
  display_retry 60 mode_selection_answered "$1-selection" ||
    fail "the mode selection did not show its two buttons after its fade ($(mode_selection_report "$1-selection"))"
  click 440 380
  wait_opened ClassicModeMainMenu 1 || fail "Classic did not open the main menu"
  display_retry 60 fresh_main_menu_shown "$1-classic" ||
    fail "the main menu of a fresh profile did not show the survive button in the start-new button's place ($(fresh_main_menu_report "$1-classic"))"
}

# ---- The custom scenario editor ----
# front_end_open_scenario_editor [count]: on the classic main menu, the
# custom scenarios button (canvas 320, 460; with a profile logged in it
# stands for the scenario editor's own button) until the editor has opened
# that often (1: its first opening).
front_end_open_scenario_editor_step() {
  [ "$(opened ScenarioEditor)" -ge "$1" ] && return 0
  click 320 460
  wait_count "UIPanelOnOpen ScenarioEditor" "$1" 80
}
front_end_open_scenario_editor() {
  display_retry 30 front_end_open_scenario_editor_step "${1:-1}" ||
    fail "the custom scenarios button did not open the scenario editor"
}
# canvas_change <picture> <earlier picture> <canvas x0 y0 x1 y1> <r g b>
# <tolerance>: how many of a canvas box's pixels are near the colour in the
# picture and were not near it in the earlier one (a text that changed in
# its place: the new glyphs' pixels).
canvas_change() {
  "$display_picture_tool" count "$display_test_dir/$1.png" "$(wx "$3")" "$(wy "$4")" "$(wx "$5")" "$(wy "$6")" \
    "$7" "$8" "$9" "${10}" "$display_test_dir/$2.png" 1 || fail "the picture could not be counted"
}
# click_until_logged <text> <count> <canvas x> <canvas y>: clicks there,
# every six seconds, until the log holds the text that often (30 s): a
# loaded machine may miss a click or take a panel's opening late. (Named
# apart from the scripts' own click_until helpers, which take other
# arguments and are defined after this file is sourced.)
click_until_logged_step() {
  [ "$(count "$1")" -ge "$2" ] && return 0
  click "$3" "$4"
  wait_count "$1" "$2" 60
}
click_until_logged() { display_retry 30 click_until_logged_step "$@"; }
# The message box's Yes (a yes/no question's left button, canvas 520, 470).
message_box_yes_x=520
message_box_yes_y=470
# ---- End of the custom scenario editor ----
