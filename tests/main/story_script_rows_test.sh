#!/usr/bin/env bash
# Starts the program on a copy of the project's sample data whose home
# writes its morning note on the run's first morning (HomeStoryNoteDay 1,
# where the sample waits for the third) and reads its log: in that morning
# the home's story script (common/scripts/HomeStory.lua, called from the
# Shelter's morning hook) counts the dwellers at home (the Shelter's two
# civilians), writes its plain-text diary entry (the diary's "NEW DIARY
# ENTRY" line), reads back from the diary that the entry is 0 days old and
# opens the "MessageBox" panel through the game's delegate (the panel's
# opening line); each step once, in that order, and no script error.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
shelter_short_camera_flight "$work/source"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 60 "$work/log.txt" >&2 || true; exit 1; }

cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: the home's morning note on the first morning.
HomeStoryNoteDay = 1
LUA
headless_install "$work" "$program" "$databuild"
headless_start "$work"
# The box then waits for an answer that nobody gives.
headless_wait_for "HomeStory: a message box opened" 600
kill -TERM "$pid"
wait "$pid" || { plain_log; fail "the program did not end cleanly"; }
pid=""
plain_log

for error in "LUA: error" "not function" "attempt to call" "attempt to index"; do
  if grep -qiF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -iF "$error" "$work/log.txt" | head -1)\""; fi
done

# The first morning: from the day begin's entry on.
morning="$(sed -n '/\[DRAVONFLOWSTATE_DAYBEGIN\] OnEnter/,$p' "$work/log.txt")"
[ -n "$morning" ] || fail "no morning"
[ "$(grep -c "\[DRAVONFLOWSTATE_DAYBEGIN\] OnEnter" "$work/log.txt")" = 1 ] || fail "more than one morning"
# expect_in_order <line> ...: each line appears in the morning, each after
# the one before, and nowhere else in the log a second time.
expect_in_order() {
  local from=1 line found
  for line in "$@"; do
    found=$(tail -n "+$from" <<<"$morning" | grep -nF "$line" | head -1 | cut -d: -f1) || true
    [ -n "$found" ] || fail "no \"$line\" in the first morning after its line $from"
    from=$((from + found))
    [ "$(grep -cF "$line" "$work/log.txt")" = 1 ] || fail "\"$line\" appears more than once"
  done
}
expect_in_order "Shelter.lua: OnDayBegin" "HomeStory: the morning counts 2 dwellers at home" \
  "NEW DIARY ENTRY: [Story/Home/NoteTitle] [Story/Home/NoteText]" \
  "HomeStory: the diary notes Story/Home/NoteTitle Story/Home/NoteText" \
  "HomeStory: the diary's note is 0 days old" \
  "UIPanelOnOpen MessageBox" \
  "HomeStory: a message box opened with Story/Home/NoteBox"
echo "story script rows test passed"
