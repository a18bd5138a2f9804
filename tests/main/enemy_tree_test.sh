#!/usr/bin/env bash
# The Shelter's raider runs the sample's "Raider" tree in the running
# program (headless). It stands in the yard at x -6 and keeps watch over its
# patrol path's flags in order; a dweller it sees within 4 m is remembered
# as its intruder and watched. The guard at his post inside the entry (x -0.5)
# is farther away than that, so the log shows the patrol's leaves
# ("PatrolNode", "AtFlag") and none of the reaction's. A fixture appended to
# the main script then stands the guard in the yard 3 m east of the raider,
# in its sight cone (it looks towards the house), and keeps him there: the
# log then shows the reaction's leaves ("IntruderSighted",
# "WatchingIntruder") and the raider remembering the guard as "Intruder".
# The civilians' walks are plain leaves (shelter_still_civilians), so that
# nobody walks off while the fixture waits. No template, class factory,
# script, blackboard type or path error.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 80 "$work/log.txt" >&2 || true; exit 1; }
shelter_still_civilians "$work/source"

cat "$(dirname "$0")/fixture_log_reader.lua" >> "$work/source/common/scripts/Main.lua"
cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: reads the program's own log every ten steps
-- (fixture_log_reader.lua). Once the raider's tree has reached the end of a flag, 2 s of
-- gameplay later the guard is stood 3 m east of the raider ("fixture: the guard steps out")
-- and kept there; "fixture: done" once the log shows the raider watching
-- him, or 5 s of gameplay after he stepped out.
PlayIntroVideoAtStart = false
local fixturePolls = 0
local fixturePhase = 0
local fixtureClock = 0.0
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    if fixturePhase == 3 then return end
    fixturePolls = fixturePolls + 1
    local poll = fixturePolls % 10 == 0
    if fixturePhase == 0 then
        if poll and fixtureLogHolds("Start Action AtFlag") then fixturePhase = 1 end
        return
    end
    fixtureClock = fixtureClock + gGame:GetGameplayTimer():GetElapsedGameTime()
    local raider = gEntityManager:FindEntityByName("Raider")
    local guard = gEntityManager:FindEntityByName("Guard")
    if raider == nil or guard == nil then
        Log("fixture: no raider or no guard")
        fixturePhase = 3
        return
    end
    if fixturePhase == 1 and fixtureClock >= 2.0 then
        fixturePhase = 2
        fixtureClock = 0.0
        Log("fixture: the guard steps out")
    end
    if fixturePhase == 2 then
        local at = raider:GetGlobalPosition()
        local stands = guard:GetGlobalPosition()
        guard:SetGlobalPosition3(at.x + 3.0, stands.y, stands.z)
        if fixtureClock >= 5.0 or (poll and fixtureLogHolds("Start Action WatchingIntruder")) then
            fixturePhase = 3
            Log("fixture: done")
        end
    end
end
LUA
headless_install "$work" "$program" "$databuild"
headless_start "$work"
headless_finish_fixture "$work"
headless_log_free_of "$work" "Class factory cannot create" "Unable to find template" "Unable to load template" "LUA: error" \
  "AI blackboard type inconsistency" "has NULL value" "Path not found" "fixture: no "

# The raider's leaves and the fixture's turn, in log order.
sed -n -E \
  -e 's/.*Start Action (PatrolNode|AtFlag|IntruderSighted|WatchingIntruder|SearchBegins) -> Action.*/\1/p' \
  -e 's/.*fixture: the guard steps out.*/out/p' \
  "$work/log.txt" > "$work/leaves.txt"
before=$(sed '/^out$/q' "$work/leaves.txt")
after=$(sed '1,/^out$/d' "$work/leaves.txt")
echo "the raider's leaves before the guard steps out: $(echo "$before" | grep -v '^out$' | sort | uniq -c | tr '\n' ' ')"
echo "and after: $(echo "$after" | sort | uniq -c | tr '\n' ' ')"
grep -qx out "$work/leaves.txt" || fail "the fixture never stood the guard out"
[ "$(echo "$before" | grep -cx PatrolNode)" -ge 2 ] || fail "the raider did not keep watch over its flags before the guard stepped out"
[ "$(echo "$before" | grep -cx AtFlag)" -ge 2 ] || fail "the raider reached no flag's end before the guard stepped out"
if echo "$before" | grep -qxE "IntruderSighted|WatchingIntruder|SearchBegins"; then
  fail "the raider reacted while no dweller was within its reach"
fi
echo "$after" | grep -qx IntruderSighted || fail "the raider never reacted to the guard in the yard"
echo "$after" | grep -qx WatchingIntruder || fail "the raider never watched the guard"
grep -q "Remembering enemy with name: Guard as: Intruder at:" "$work/log.txt" ||
  fail "the raider did not remember the guard as its intruder"
echo "enemy tree test passed"
