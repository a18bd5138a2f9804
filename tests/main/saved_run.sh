# Steps of a run that is saved and continued, shared by the program tests of
# the game's saving (source after program_display.sh and front_end.sh, once
# the window is found). Everything is done by mouse and keys, as a player
# does; what the run holds is read back from the log lines the game writes.

# saved_run_classic_menu <picture prefix>: from the program's start to the
# classic main menu, with or without a saved game: the intro skipped, the
# mode selection's buttons shown (an advertisement answered), "Classic".
saved_run_classic_menu() {
  local menus_before
  menus_before=$(opened ClassicModeMainMenu)
  adverts_before=$(opened InfoBoxHFSequel)
  advert_seen_at=""
  advert_pressed_at=""
  skip_intro || fail "the mode selection did not open after the intro"
  front_end_measure "$1-opening" > /dev/null
  sleep 1
  display_retry 60 mode_selection_answered "$1-selection" ||
    fail "the mode selection did not show its two buttons ($(mode_selection_report "$1-selection"))"
  click 440 380
  wait_opened ClassicModeMainMenu $((menus_before + 1)) || fail "Classic did not open the main menu"
  sleep 1
}

# saved_run_continue: "Continue", the survive button in its own place
# (canvas 320, 300) on a profile with a saved game, until the saved game has
# been applied ("[Saves] Loaded save before day"), then until the Shelter is
# entered.
saved_run_continue_step() {
  [ "$(count "[Saves] Loaded save before day")" -ge 1 ] && return 0
  click 320 300
  wait_count "[Saves] Loaded save before day" 1 100
}
saved_run_continue() {
  display_retry 40 saved_run_continue_step || fail "Continue did not load the saved game"
  display_wait_for_log "Main.lua: Game:OnSwitchScene Shelter"
}

# saved_run_click_until <canvas x> <canvas y> <log text>: the pointer comes
# onto the button from outside it and clicks, until the log has the text once
# more, three times at most.
saved_run_click_until() {
  local before
  before=$(count "$3")
  for _ in 1 2 3; do
    xdotool mousemove --window "$display_window" "$(wx 640)" "$(wy 700)"
    sleep 0.3
    xdotool mousemove --window "$display_window" "$(wx "$1")" "$(wy "$2")"
    sleep 0.3
    xdotool click --window "$display_window" 1
    wait_count "$3" $((before + 1)) 50 && return 0
  done
  return 1
}

# The night set-up's "NoScavengeButton" (canvas 460, 520) in its enabled
# face: nobody is set to go out.
saved_run_nobody_goes_out() {
  picture night_setup_rows > /dev/null
  [ "$(canvas_share night_setup_rows 320 495 350 545 150 170 190 30)" -ge 80 ]
}
# The rows' "SleepButton"s (canvas x 756, rows 58 apart from y 360), one
# after another from the top, until nobody is set to go out: the rows hold
# the shelter's dwellers, however many there are (at most five rows).
saved_run_all_sleep() {
  local y
  for y in 360 418 476 534 592; do
    saved_run_nobody_goes_out && return 0
    xdotool mousemove --window "$display_window" "$(wx 640)" "$(wy 700)"
    sleep 0.3
    xdotool mousemove --window "$display_window" "$(wx 756)" "$(wy "$y")"
    sleep 0.3
    xdotool click --window "$display_window" 1
    sleep 0.8
  done
  saved_run_nobody_goes_out
}

# saved_run_day_to_next_morning: the day that has begun (its morning page
# closed) ends on "End day"; at the night set-up every dweller sleeps and
# "No scavenging" passes the night at home; the next morning's before-day
# sequence saves the game ("[Saves] Save before day"), and the next day
# begins.
saved_run_day_to_next_morning() {
  local saves days
  saves=$(count "[Saves] Save before day")
  days=$(count "[DRAVONFLOWSTATE_DAY] OnEnter")
  xdotool windowfocus --sync "$display_window" 2>/dev/null || true
  display_retry 60 end_day_until_evening || fail "End day did not bring the night set-up"
  sleep 2
  display_retry 20 saved_run_all_sleep || fail "the rows' sleep buttons did not free No scavenging"
  saved_run_click_until 460 520 "[DRAVONFLOWSTATE_INTROMOCKUP] OnEnter" ||
    fail "No scavenging did not pass the night at home"
  wait_count "[Saves] Save before day" $((saves + 1)) 1200 || fail "the next morning did not save the game"
  wait_count "[DRAVONFLOWSTATE_DAY] OnEnter" $((days + 1)) 1800 || fail "the next day did not begin"
}

# saved_run_day_of <log file> <nth>: the day number of the nth morning save
# ("[Saves] Save before day N") in the log.
saved_run_day_of() {
  grep -oE "^\[Saves\] Save before day [0-9]+" "$1" | sed -n "$2p" | grep -oE "[0-9]+$" || true
}

# saved_run_dwellers <log file> <from line>: the dwellers that began the
# first day after that line ("DwellerEntity <name>: OnDayBegin" up to the
# day's "[DRAVONFLOWSTATE_DAY] OnEnter"), sorted, one a line.
saved_run_dwellers() {
  awk -v from="$2" 'NR <= from { next } /^\[DRAVONFLOWSTATE_DAY\] OnEnter/ { exit }
    /^DwellerEntity .*: OnDayBegin$/ { sub(/^DwellerEntity /, ""); sub(/: OnDayBegin$/, ""); print }' "$1" |
    LC_ALL=C sort
}
