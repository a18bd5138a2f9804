#!/usr/bin/env bash
# The campaign enters its scenes in the running program (headless, started
# in the Shelter):
#  - "start": the Shelter's start enters the home scene, whose first visit
#    applies the run's set-up layers: "SETUP SYSTEM:: applying layers from
#    parent Setups:" with its "    SETUP SYSTEM:: Default" line on the next
#    line, before the first morning's before-day sequence, and no missing
#    set-up group;
#  - "night": the shared fixture (warehouse_visit.lua) ends day 1 and sends
#    the evening to the Warehouse: the night's location is entered there
#    (the night's state begins after the switch) with its loot placed (the
#    loot lines between the switch and the way home) and its characters
#    spawned without an empty spawn-point group; the Shelter is entered
#    again for the next morning.
# Neither logs a script error, a missing template, a missing entrance or a
# blackboard type clash.
# Arguments: the program, the data build tool, the sample data folder, the
# part ("start" or "night").
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"
part="$4"
here="$(cd "$(dirname "$0")" && pwd)"

headless_prepare "$sample"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 80 "$work/log.txt" >&2 || true; exit 1; }
# The first morning's camera flight is shortened: the night waits for day 1.
shelter_short_camera_flight "$work/source"

case "$part" in
  start)
    cat "$here/fixture_log_reader.lua" >> "$work/source/common/scripts/Main.lua"
    cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: reads the program's own log every ten steps
-- (fixture_log_reader.lua); "fixture: done" once the first morning's day
-- begin has been entered.
PlayIntroVideoAtStart = false
local fixturePolls = 0
local fixtureDone = false
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    if fixtureDone then return end
    fixturePolls = fixturePolls + 1
    if fixturePolls % 10 == 0 and fixtureLogHolds("[DRAVONFLOWSTATE_DAYBEGIN] OnEnter") then
        fixtureDone = true
        Log("fixture: done")
    end
end
LUA
    ;;
  night)
    cat "$here/fixture_log_reader.lua" "$here/warehouse_visit.lua" >> "$work/source/common/scripts/Main.lua"
    ;;
  *)
    echo "campaign_scenes_test.sh: no part \"$part\" (start or night)" >&2
    exit 2
    ;;
esac

headless_install "$work" "$program" "$databuild"
headless_start "$work"
headless_finish_fixture "$work"
headless_log_free_of "$work" "LUA: error" "not function" "Unable to find template" "Class factory cannot create" \
  "Cannot find entitiy named 'Entrance'" "AI blackboard type inconsistency"

# line_of <text> [after line]: the number of the first line holding <text>
# after the given line (0: from the start); empty when there is none.
line_of() {
  tail -n "+$((${2:-0} + 1))" "$work/log.txt" | grep -nF "$1" | head -1 | cut -d: -f1 |
    { read -r n && echo $((n + ${2:-0})) || true; }
}

morning=$(line_of "[DRAVONFLOWSTATE_INTROMOCKUP] OnEnter")
[ -n "$morning" ] || fail "the first morning's before-day sequence never began"
applying=$(line_of "SETUP SYSTEM:: applying layers from parent Setups:")
[ -n "$applying" ] || fail "the Shelter's start applied no set-up layers from \"Setups\""
[ "$applying" -lt "$morning" ] || fail "the set-up layers were first applied after the morning began (line $applying)"
next=$(sed -n "$((applying + 1))p" "$work/log.txt")
[ "$next" = "    SETUP SYSTEM:: Default" ] || fail "the line after the set-up parent was \"$next\", not the \"Default\" group"
headless_log_free_of "$work" "WARNING! Scene Setups parent group" "SETUP SYSTEM - layer"

if [ "$part" = "night" ]; then
  switch=$(line_of "fixture: switching to the Warehouse")
  [ -n "$switch" ] || fail "the fixture never sent the evening to the Warehouse"
  home=$(line_of "fixture: back in the Shelter" "$switch")
  [ -n "$home" ] || fail "the night never came back to the Shelter"
  night=$(line_of "[DRAVONFLOWSTATE_SCAVENGE] OnEnter" "$switch")
  [ -n "$night" ] && [ "$night" -lt "$home" ] || fail "the night's state did not begin at the Warehouse"
  placed=$(sed -n "${switch},${home}p" "$work/log.txt" | grep -cF "LootGenerator: " || true)
  [ "$placed" -ge 1 ] || fail "the Warehouse's night logged no placed loot"
  sed -n "${switch},${home}p" "$work/log.txt" | grep -F "LootGenerator: " | head -5
  headless_log_free_of "$work" "] is EMPTY!"
fi
echo "campaign scenes test ($part) passed"
