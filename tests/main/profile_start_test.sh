#!/usr/bin/env bash
# The player's profile at the first start in an empty home: the default
# profile logs in and reads its data files, finds no saved game and says it
# resets the saved games, the achievement list logs its snapshot of every
# achievement, and on SIGTERM the program closes; nothing is written back
# at start: the reset records reach the disk only with the first morning's
# save, which the run started in the Shelter makes at once ("[Saves] Save
# before day 0"), so no profile save comes before it.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
fail() {
  echo "FAIL: $*" >&2
  echo "--- the program's error output ---" >&2; tail -n 40 "$work/err.txt" >&2 || true
  echo "--- log ---" >&2; tail -n 80 "$work/log.txt" >&2 || true
  exit 1
}

cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: the scene at once, without the intro video; a line once a
-- step of the game has run.
PlayIntroVideoAtStart = false
local fixtureSaid = false
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    if not fixtureSaid then
        fixtureSaid = true
        Log("fixture: the game runs")
    end
end
LUA
headless_install "$work" "$program" "$databuild"
headless_start "$work"
headless_wait_for "fixture: the game runs" 1200
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=""
plain_log
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"

retrieve=$(grep -n -F "[Saves] RetrieveSavedGames with loadPrevSave=false, storiesMode=false" "$work/log.txt" |
  head -1 | cut -d: -f1 || true)
[ -n "$retrieve" ] || fail "no retrieve line of the saved games"
reset=$(grep -n -F "[Saves] Failure reading save file - resetting save data" "$work/log.txt" | head -1 | cut -d: -f1 || true)
[ -n "$reset" ] || fail "no reset warning for the missing saved games"
[ "$reset" -gt "$retrieve" ] || fail "the reset warning comes before the retrieve line"
[ "$(grep -c -F "[Saves] RetrieveSavedGames" "$work/log.txt")" -eq 1 ] || fail "the saved games were read more than once"

# The achievement snapshot: its header, then one "<id> <0|1>" line per
# achievement, 56 in all, every one locked in an empty home. The log's
# lines end in "\r\n". Other threads log while the snapshot is written, so
# their lines may fall between its lines: the id lines are picked out of
# what follows the header.
tr -d '\r' < "$work/log.txt" > "$work/lines.txt"
snapshot=$(grep -n -F "Dravon Achievements snapshot:" "$work/lines.txt" | head -1 | cut -d: -f1 || true)
[ -n "$snapshot" ] || fail "no achievement snapshot"
tail -n +"$((snapshot + 1))" "$work/lines.txt" | grep -E '^[A-Z0-9_]+ [01]$' > "$work/ids.txt" || true
ids=$(wc -l < "$work/ids.txt")
[ "$ids" -eq 56 ] || fail "$ids achievement lines after the snapshot header, not 56"
if grep -q " 1$" "$work/ids.txt"; then
  fail "an achievement is unlocked in an empty home"
fi

# The close; before the first morning's save nothing of the profile was
# queued, so no data file was written.
grep -q "Game closing..." "$work/log.txt" || fail "the program did not close"
first_save=$(grep -n "PROFILE_RPCTASK_SAVE" "$work/log.txt" | head -1 | cut -d: -f1 || true)
if [ -n "$first_save" ]; then
  morning=$(grep -n -F "[Saves] Save before day 0" "$work/log.txt" | head -1 | cut -d: -f1 || true)
  [ -n "$morning" ] && [ "$first_save" -gt "$morning" ] || fail "a profile save ran at start before the first morning's save"
fi
# The profile's data files reach the disk with the morning's save only.
for blob in savedgames storiessavedgames gamehistory gamelog achievements; do
  found=$(find "$work/home" \( -name "$blob" -o -name "$blob.alt" \) -print | head -1)
  [ -z "$found" ] || grep -q -F "[Saves] Save before day 0" "$work/log.txt" ||
    fail "a profile data file was written before the first morning's save: $found"
done
echo "profile start test passed"
