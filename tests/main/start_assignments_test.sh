#!/usr/bin/env bash
# The start's whole-object assignments in the running program:
#  - the start stores the diary as "gDravonDiary" through the global's
#    setter, which assigns the diary to itself: the diary's entry count,
#    logged before and after, is the same;
#  - once the Shelter runs (its diary holding entries by then), the fixture
#    writes the diary and campaign-state globals with themselves: both still
#    read the game's objects, nothing warns, and the program goes on and
#    ends cleanly.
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
  echo "--- log ---" >&2; tail -n 60 "$work/log.txt" >&2 || true
  exit 1
}

cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: once the Shelter runs, the singleton globals written with
-- themselves, as a script that saves and restores them would.
PlayIntroVideoAtStart = false
local fixtureAssigned = false
local fixtureAssignAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAssignAfterTick(self)
    if fixtureAssigned or not gEntityManager:FindEntityByName("Resident") then return end
    fixtureAssigned = true
    local diary, state = gDravonDiary, gDravonGlobalState
    gDravonDiary = diary
    gDravonGlobalState = state
    Log("fixture: kept " .. tostring(rawequal(gDravonDiary, diary) and rawequal(gDravonGlobalState, state)))
    Log("fixture: done")
end
LUA
headless_install "$work" "$program" "$databuild"
headless_start "$work"
headless_finish_fixture "$work"

# The diary around the start's self-assignment.
before=$(grep -oE "Diary holds [0-9]+ entries before the start stores it" "$work/log.txt" || true)
after=$(grep -oE "Diary holds [0-9]+ entries after the start stored it" "$work/log.txt" || true)
[ "$(grep -c . <<< "$before")" -eq 1 ] && [ -n "$before" ] || fail "not one diary count before the start's store: '$before'"
[ "$(grep -c . <<< "$after")" -eq 1 ] && [ -n "$after" ] || fail "not one diary count after the start's store: '$after'"
count_before=$(grep -oE "[0-9]+" <<< "$before")
count_after=$(grep -oE "[0-9]+" <<< "$after")
[ "$count_before" = "$count_after" ] || fail "the diary held $count_before entries before the start's store, $count_after after"

grep -qF "fixture: kept true" "$work/log.txt" || fail "a global no longer reads its singleton after the self-assignment"
first_entry=$(grep -nF "NEW DIARY ENTRY:" "$work/log.txt" | head -1 | cut -d: -f1 || true)
kept_line=$(grep -nF "fixture: kept" "$work/log.txt" | head -1 | cut -d: -f1 || true)
[ -n "$first_entry" ] && [ "$first_entry" -lt "$kept_line" ] || fail "the diary held no entry when the fixture wrote it"
headless_log_free_of "$work" "Script assignment" "Diary copy:"
echo "start assignments test passed"
