#!/usr/bin/env bash
# Starts the program on the project's sample data and reads its log: the
# Shelter's bed makes its resting action when it is set up (the action's
# "OnInit"), and a fixture appended to the main script, once the Shelter is
# up, begins that action for the Resident and completes it through the item
# action's script rows: the action asks "IsEnabled", begins ("OnBegin" with
# the Resident as its user),
# runs, and reports "OnComplete 0", after which it no longer runs.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 60 "$work/log.txt" >&2 || true; exit 1; }

cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: 30 ticks after the Shelter's bed has its action, the
-- Resident rests on it and gets up again.
PlayIntroVideoAtStart = false
local fixtureTicks = 0
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    local bed = gEntityManager:FindEntityByName("Bed")
    if fixtureTicks < 0 or not bed or not bed.restAction then return end
    fixtureTicks = fixtureTicks + 1
    if fixtureTicks < 30 then return end
    fixtureTicks = -1
    local action = bed.restAction
    local resident = gEntityManager:FindEntityByName("Resident")
    action:Begin(resident)
    Log("fixture: running after Begin " .. tostring(action:GetIsRunning()))
    action:Complete(0)
    Log("fixture: running after Complete " .. tostring(action:GetIsRunning()))
    Log("fixture: owner " .. tostring(action:GetOwner():GetName()))
    Log("fixture: done")
end
LUA
headless_install "$work" "$program" "$databuild"
headless_start "$work"
headless_wait_for "fixture: done" 600
kill -TERM "$pid"
wait "$pid" || { plain_log; fail "the program did not end cleanly"; }
pid=""
plain_log

for error in "Unable to find template" "Class factory cannot create" "LUA: error" "not function"; do
  if grep -qiF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -iF "$error" "$work/log.txt" | head -1)\""; fi
done
# expect_in_order <line> ...: each line appears, each after the one before.
expect_in_order() {
  local from=1 line found
  for line in "$@"; do
    found=$(tail -n "+$from" "$work/log.txt" | grep -nF "$line" | head -1 | cut -d: -f1) \
      || fail "no \"$line\" after line $from: $(grep -F "BedRestAction" "$work/log.txt" || true)"
    [ -n "$found" ] || fail "no \"$line\" after line $from: $(grep -F "BedRestAction" "$work/log.txt" || true)"
    from=$((from + found))
  done
}
expect_in_order "BedRestAction of Bed: OnInit" "BedRestAction of Bed: IsEnabled" "BedRestAction of Bed: OnBegin Resident" \
  "fixture: running after Begin true" "BedRestAction of Bed: OnComplete 0" "fixture: running after Complete false" \
  "fixture: owner Bed"
echo "item action test passed"
