#!/usr/bin/env bash
# Starts the program on the project's sample data and reads its log: a
# fixture appended to the main script has the Resident work the Shelter's
# bed for one game hour and lights the hall's stove, through the item
# entity's script rows:
# - lying down refreshes the Resident at once (the bed's instant effect):
#   "Tired" goes from the template's 20 to 15; the Resident is a dweller
#   (its dweller controller made it one), so the hour's rest takes the
#   bed's recovery of 12 an hour off as well, and "Tired" stays at 3
#   through the end of the work;
# - the stove cannot be refilled while the shelter holds no wood, and burns
#   nothing it was not given: its fuel progress is 0;
# - no item look-up fails and no script errs.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 60 "$work/log.txt" >&2 || true; exit 1; }

cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: 30 ticks into the Shelter, an hour's rest in the bed and a
-- try at lighting the stove.
PlayIntroVideoAtStart = false
-- One game hour in real seconds: the sample's day of 7 to 21 o'clock lasts
-- 600 s.
local kGameHour = 600 / 14
local fixtureTicks = 0
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    local bed = gEntityManager:FindEntityByName("Bed")
    if fixtureTicks < 0 or not bed then return end
    fixtureTicks = fixtureTicks + 1
    if fixtureTicks < 30 then return end
    fixtureTicks = -1
    local resident = gEntityManager:FindEntityByName("Resident")
    local stove = gEntityManager:FindEntityByName("HallStove")
    local function LogTired(when)
        Log(string.format("fixture: Tired %s %.2f", when, (resident:GetParameterValue("Tired"))))
    end
    LogTired("before")
    bed:BeginWork(resident)
    LogTired("lying")
    bed:TickModifiers(kGameHour)
    LogTired("after an hour")
    bed:EndWork(resident, false)
    LogTired("up")
    Log("fixture: stove refilled " .. tostring(stove:RefillFuel()))
    stove:TurnOn(true)
    Log(string.format("fixture: stove fuel %.2f", stove:GetFuelProgress()))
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

for error in "LUA: error" "not function" "not found :<"; do
  if grep -qiF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -iF "$error" "$work/log.txt" | head -1)\""; fi
done
for expected in "fixture: Tired before 20.00" "fixture: Tired lying 15.00" "fixture: Tired after an hour 3.00" \
  "fixture: Tired up 3.00" "fixture: stove refilled false" "fixture: stove fuel 0.00"; do
  grep -qF "$expected" "$work/log.txt" || fail "no \"$expected\": $(grep "fixture: " "$work/log.txt" || true)"
done
echo "device work test passed"
