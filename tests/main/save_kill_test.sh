#!/usr/bin/env bash
# The program killed (SIGKILL) while its morning saves the game, in the
# running sample under Xvfb (program_display.sh), played only by mouse and
# keys (front_end.sh, saved_run.sh). One of several parts (the last two
# arguments), each with its share of twenty moments spread over the save.
#  - A new run is played to its second morning, whose autosave (of day 1)
#    joins the first morning's (of day 0) in the profile's twin files: the
#    part's prepared save.
#  - Each of the part's moments: the program starts on the home, "Continue"
#    loads the saved game, whose morning saves it again (the saved games,
#    the achievements, the game history and the game log, each into the
#    older of its twins); the program is killed at the moment's point of
#    that save: moment i once i / 5 of the four files have been replaced,
#    i % 5 steps of a short spin (each a fraction of a millisecond) later. The next start must continue the last whole
#    save: "Continue" is offered and loads the saved day, no save file is
#    refused, the newest saved games are never older than before the kill;
#    that start is then killed at the part's next moment, and a last start
#    only checks.
#  - A save's temporary file left by a kill is removed by the next start
#    ("left by an interrupted save"); none is left after it.
# Where each kill landed (how many files had been replaced, whether a
# temporary file was left) is printed.
# Arguments: the program, the data build tool, the sample data folder, the
# picture tool (vx_window_picture), the language-pack tool, DejaVu Sans, the
# part (0 to parts - 1), the number of parts.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/program_display.sh"
source "$here/front_end.sh"
source "$here/saved_run.sh"

part="$7"
parts="$8"
display_open_test "save-kill-$part" "$@"
[ "$part" -ge 0 ] && [ "$part" -lt "$parts" ] && [ $((20 % parts)) -eq 0 ] ||
  fail "part $part of $parts: not a part of twenty moments"
display_real_start=1
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"
start_seconds=$SECONDS
# The profile's folder, where the saved games lie.
profile_folder() { find "$work/home" -name "savedgames*" ! -name "*.tmp-*" -printf '%h\n' 2>/dev/null | head -1; }

# ---- The prepared save ----
# The profile's record files (each with its twin) that a morning's save
# replaces: the saved games, the game history, the game log, the
# achievements.
record_files() { find "$folder" -maxdepth 1 -type f \( -name "savedgames*" -o -name "gamehistory*" -o -name "gamelog*" \
  -o -name "achievements*" \) ! -name "*.tmp-*" "$@"; }
display_start_front_end "$work"
front_end_to_main_menu first
front_end_start_new_run
display_wait_for_log "[DRAVONFLOWSTATE_DAY] OnEnter"
front_end_close_morning_page Intro 1 "$morning_intro_ok_x" "$morning_intro_ok_y"
sleep 2
saved_run_day_to_next_morning
display_stop_program
folder=$(profile_folder)
[ -n "$folder" ] || fail "the prepared run left no saved games"
plain_log
day=$(saved_run_day_of "$work/log.txt" 2)
[ -n "$day" ] && [ "$day" -ge 1 ] || fail "the second morning saved no later day (\"$day\")"
# The newest saved games' stamp so far: a later start may find a newer
# one, never only older ones.
newest_stamp=$(grep -oE "^Storing data to savedgames(\.alt)? \([0-9]+ vs [0-9]+\) - new stamp: [0-9]+" "$work/log.txt" |
  tail -1 | grep -oE "[0-9]+$" || true)
[ -n "$newest_stamp" ] || fail "the prepared run stored no saved games"
echo "prepared: day $day saved; $((SECONDS - start_seconds)) s so far"

# ---- The kills ----
# start_and_continue <name>: a start on the home (its log begun anew),
# through the front end to "Continue"; the log's checks of the start.
start_and_continue() {
  local left removed
  left=$(find "$folder" -name "*.tmp-*" | wc -l)
  rm -f "$display_log"
  display_start_program "$work/install" "$work/home" -console
  display_wait_for_first_scene
  display_wait_for_log "UIPanelOnOpen Cinematics"
  display_find_window
  xdotool windowfocus --sync "$display_window" 2>/dev/null || true
  saved_run_classic_menu "$1"
  saved_run_continue
  plain_log
  local loaded
  loaded=$(grep -oE "^\[Saves\] Loaded save before day [0-9]+" "$work/log.txt" | head -1 | grep -oE "[0-9]+$" || true)
  [ "$loaded" = "$day" ] || fail "$1: Continue loaded day \"$loaded\", not the last whole save's day $day"
  log_forbid "[Saves] Failure reading save file" "does not read whole" "LUA: error" "Subrecipe [" "refus"
  removed=$(grep -c "left by an interrupted save" "$work/log.txt" || true)
  [ "$removed" -ge "$left" ] || fail "$1: the start removed $removed of the $left temporary files a kill left"
  # The profile's first read of the saved games and their twin: the newer
  # of the two stamps is the newest whole save.
  local stamps newest
  stamps=$(grep -m1 -oE "^Loaded from savedgames(\.alt)? \([0-9]+ vs [0-9]+\)" "$work/log.txt" || true)
  [ -n "$stamps" ] || fail "$1: the start read no saved games"
  newest=$(grep -oE "[0-9]+" <<< "$stamps" | sort -n | tail -1)
  [ "$newest" -ge "$newest_stamp" ] || fail "$1: the newest saved games are of stamp $newest, older than $newest_stamp ($stamps)"
  newest_stamp="$newest"
}
# A pause of about a millisecond without a new process: a read that times
# out on a named pipe nobody writes to (held open for reading and writing,
# it never ends).
mkfifo "$work/tick"
exec {tick}<> "$work/tick"
tick() { read -r -t 0.001 -u "$tick" _ || true; }
# replaced_count: how many of the profile's files the save has replaced
# since the watch began; any_temporary: whether a save's temporary file
# lies beside them (both without a new process).
replaced_count() {
  local file n=0
  for file in "$folder"/*; do
    case "$file" in *.tmp-*) continue ;; esac
    if [ "$file" -nt "$work/watch_begun" ]; then n=$((n + 1)); fi
  done
  echo "$n"
}
any_temporary() {
  local file
  for file in "$folder"/*.tmp-*; do
    if [ -e "$file" ]; then return 0; fi
  done
  return 1
}
# kill_in_save <moment>: moment i of twenty is the save's progress over its
# files: the profile's folder is watched about every millisecond until the
# continued morning's save has replaced i / 5 of its files (moment 0 to 4:
# until it has begun, a temporary file beside the saved games or a file
# replaced between two looks), then i % 5 steps of a short spin later the
# program is killed. Where it landed is printed: how many of the profile's files the
# save had replaced, whether a temporary file was left.
kill_in_save() {
  local files=$(($1 / 5)) offset=$(($1 % 5)) replaced left
  touch "$work/watch_begun"
  while :; do
    replaced=$(replaced_count)
    if [ "$files" -eq 0 ] && { [ "$replaced" -gt 0 ] || any_temporary; }; then break; fi
    if [ "$files" -gt 0 ] && [ "$replaced" -ge "$files" ]; then break; fi
    kill -0 "$display_pid" 2>/dev/null || fail "moment $1: the program ended before its morning save"
    tick
  done
  # A file's write takes a few milliseconds at most: the moment's offset is
  # a spin of the shell's own arithmetic, a fraction of a millisecond a
  # step.
  local spin=0
  while [ "$spin" -lt $((offset * 100)) ]; do spin=$((spin + 1)); done
  kill -KILL "$display_pid"
  wait "$display_pid" 2>/dev/null || true
  display_pid=""
  replaced=$(record_files -newer "$work/watch_begun" | wc -l)
  left=$(find "$folder" -name "*.tmp-*" | wc -l)
  echo "moment $1: killed $offset spin steps after $files of the save's files were replaced;" \
    "by then $replaced were, $left temporary files left"
  plain_log
  cp "$work/log.txt" "$work/killed-$1-log.txt"
}

moments=()
for i in $(seq "$part" "$parts" 19); do moments+=("$i"); done
for moment in "${moments[@]}"; do
  start_and_continue "before moment $moment"
  kill_in_save "$moment"
done
start_and_continue "after the last moment"
display_stop_program
[ "$(find "$folder" -name "*.tmp-*" | wc -l)" -eq 0 ] || fail "temporary files of a save are left after a clean end"
echo "save kill test (part $part of $parts, moments ${moments[*]}) passed in $((SECONDS - start_seconds)) s"
