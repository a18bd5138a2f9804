#!/usr/bin/env bash
# A run saved by the game and continued after the program ended, in the
# running sample under Xvfb (program_display.sh), played only by mouse and
# keys (front_end.sh, saved_run.sh):
#  - the intro skipped, "Classic", "Survive" of a fresh profile starts a new
#    run; its first morning saves the game ("[Saves] Save before day 0");
#  - the first day's page closed, "End day", every dweller sleeps at the
#    night set-up, "No scavenging": the second morning saves the game again
#    (the morning's autosave, "[Saves] Save before day 1"), and the second
#    day begins; its events log closed, the HUD's storage button opens the
#    shelter's storage, pictured;
#  - the program ends (SIGTERM: it waits for its saves), starts again on the
#    same home: the main menu offers "Continue" in the survive button's own
#    place, which loads the saved game ("[Saves] Loaded save before day 1")
#    and plays the same morning: the same day is saved again, the same
#    dwellers begin it, and the storage's picture is the one of the first
#    run (the same items in the same cells).
# Nothing is compared with a count of the sample's own: the dwellers and
# items are whatever the first run had.
# Arguments: the program, the data build tool, the sample data folder, the
# picture tool (vx_window_picture), the language-pack tool, DejaVu Sans.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/program_display.sh"
source "$here/front_end.sh"
source "$here/saved_run.sh"

display_open_test save-continue "$@"
display_real_start=1
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"
start_seconds=$SECONDS

# storage_picture <name>: the HUD's storage button (canvas 1040, 42) until
# the storage has opened once more, its picture a few seconds later (its
# opening over), then Escape closes it.
storage_picture() {
  local before
  before=$(opened Inventory)
  storage_open_step() {
    [ "$(opened Inventory)" -gt "$before" ] && return 0
    click 1040 42
    wait_count "UIPanelOnOpen Inventory" $((before + 1)) 40
  }
  display_retry 40 storage_open_step || fail "the HUD's storage button did not open the storage"
  sleep 3
  picture "$1" > /dev/null
  press_escape
  sleep 1
}

# ---- The first run: a new game to its second morning ----
display_start_front_end "$work"
front_end_to_main_menu first
front_end_start_new_run
display_wait_for_log "[DRAVONFLOWSTATE_DAY] OnEnter"
front_end_close_morning_page Intro 1 "$morning_intro_ok_x" "$morning_intro_ok_y"
sleep 2
saved_run_day_to_next_morning
front_end_close_morning_page EventsLog 1 "$morning_log_ok_x" "$morning_log_ok_y"
sleep 2
storage_picture storage_before
display_stop_program
plain_log
cp "$work/log.txt" "$work/first-log.txt"
echo "the first run took $((SECONDS - start_seconds)) s"

first_day=$(saved_run_day_of "$work/first-log.txt" 2)
[ -n "$first_day" ] && [ "$first_day" -ge 1 ] || fail "the second morning saved no later day (\"$first_day\")"
second_morning=$(grep -nE "^\[Saves\] Save before day $first_day$" "$work/first-log.txt" | head -1 | cut -d: -f1)
first_dwellers=$(saved_run_dwellers "$work/first-log.txt" "$second_morning")
[ -n "$first_dwellers" ] || fail "no dweller began the second day"
echo "the first run: day $first_day, dwellers $(tr '\n' ' ' <<< "$first_dwellers")"
grep -qF "Writing savedgames" "$work/first-log.txt" || fail "the first run wrote no saved game"

# ---- The second start: Continue ----
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "UIPanelOnOpen Cinematics"
display_find_window
xdotool windowfocus --sync "$display_window" 2>/dev/null || true
saved_run_classic_menu second
saved_run_continue
wait_count "[Saves] Save before day" 1 1200 || fail "the continued run's morning did not save"
display_wait_for_log "[DRAVONFLOWSTATE_DAY] OnEnter"
front_end_close_morning_page EventsLog 1 "$morning_log_ok_x" "$morning_log_ok_y"
sleep 2
storage_picture storage_after
display_stop_program
plain_log
echo "both runs took $((SECONDS - start_seconds)) s"

loaded=$(grep -oE "^\[Saves\] Loaded save before day [0-9]+" "$work/log.txt" | head -1 | grep -oE "[0-9]+$" || true)
[ "$loaded" = "$first_day" ] || fail "Continue loaded day \"$loaded\", not the saved day $first_day"
continued_day=$(saved_run_day_of "$work/log.txt" 1)
[ "$continued_day" = "$first_day" ] || fail "the continued morning saved day \"$continued_day\", not $first_day"
if grep -qF "UIPanelOnOpen Intro" "$work/log.txt"; then fail "Continue started a new run (its introduction page)"; fi
continued_morning=$(grep -nE "^\[Saves\] Save before day $first_day$" "$work/log.txt" | head -1 | cut -d: -f1)
continued_dwellers=$(saved_run_dwellers "$work/log.txt" "$continued_morning")
echo "the continued run: day $continued_day, dwellers $(tr '\n' ' ' <<< "$continued_dwellers")"
[ "$continued_dwellers" = "$first_dwellers" ] ||
  fail "the continued day began with \"$(tr '\n' ' ' <<< "$continued_dwellers")\", not \"$(tr '\n' ' ' <<< "$first_dwellers")\""
# The storage: its two pages (the stock's cells with their items and
# counts, canvas 180 to 680 across, and the written description of the
# shelter's state, 700 to 1198; both 42 to 580 down) as they were; the
# scene around and between them, where the dwellers walk, is left out.
result=$("$display_picture_tool" compare "$work/storage_after.png" "$work/storage_before.png" 24 \
  $((width * height / 1000)) \
  0 0 $((width - 1)) "$(wy 42)" 0 "$(wy 580)" $((width - 1)) $((height - 1)) \
  0 0 "$(wx 180)" $((height - 1)) "$(wx 680)" 0 "$(wx 700)" $((height - 1)) \
  "$(wx 1198)" 0 $((width - 1)) $((height - 1))) ||
  fail "the continued run's storage differs from the saved one's: $result"
echo "the storage: $result"
# (A fresh profile's first start finds no saved games to read: only the
# second start must read them.)
log_forbid "[Saves] Failure reading save file"
for error in "LUA: error" "not function" "Subrecipe [" "refus" "does not read whole" "Unable to save"; do
  for log in "$work/first-log.txt" "$work/log.txt"; do
    if grep -qF "$error" "$log"; then fail "the log reports \"$(grep -F "$error" "$log" | head -1)\""; fi
  done
done
echo "save and continue test passed"
