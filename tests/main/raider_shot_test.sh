#!/usr/bin/env bash
# The Shelter's raider shoots the guard in the running program (headless,
# its sound written by OpenAL Soft's wave writer). The raider starts with
# its carbine in hand and keeps watch over its flags; a fixture appended to
# the main script then stands the guard 3 m east of it, in its sight cone,
# and keeps him there. The raider turns towards him and fires its bursts:
# the log shows the diary's entry for the fight ("NEW DIARY ENTRY:
# [DwellerAttacked]", the guard being the only dweller in it; the shot
# itself logs nothing) and the guard's "Wounded" rising, as the fixture
# reads it through the item entity's parameter rows, and the sound written
# holds the first burst's three cracks (5,200 Hz, above every other sample
# sound) the carbine's 0.15 s apart. The hit roll draws from the program's
# own generator: the fixture's copy of the raider's tree multiplies the hit
# probability by 100, so that every bullet at a guard in sight hits. The
# civilians' walks are plain leaves (shelter_still_civilians), so that
# nobody walks off while the fixture waits. No template, class factory,
# script, blackboard type or path error.
# Arguments: the program, the data build tool, the sample data folder, the
# wave probe (vx_wave_probe).
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"
probe="$4"

headless_prepare "$sample"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 80 "$work/log.txt" >&2 || true; exit 1; }
shelter_still_civilians "$work/source"

tree="$work/source/templates/AI/Raider.template"
grep -q '<Prop Name="HitProbabilityMultiplier" Value="1.0" />' "$tree" ||
  fail "the raider's tree has no shot with the plain hit probability to raise"
sed -i 's|<Prop Name="HitProbabilityMultiplier" Value="1.0" />|<Prop Name="HitProbabilityMultiplier" Value="100.0" />|' "$tree"

cat "$(dirname "$0")/fixture_log_reader.lua" >> "$work/source/common/scripts/Main.lua"
cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: reads the program's own log every ten steps
-- (fixture_log_reader.lua). Once the raider's tree has reached the end of a flag, 2 s of
-- gameplay later the guard is stood 3 m east of the raider ("fixture: the
-- guard steps out") and kept there. Every change of the guard's "Wounded"
-- is logged ("fixture: the guard's Wounded <before> -> <after>"); 1.5 s
-- of gameplay after the first one, once the log holds the fight's diary
-- entry, "fixture: done" (the time lets the first burst's sound reach the
-- writer; the next burst waits for the carbine's cooldown of 2.5 s). 60 s of gameplay after the guard stepped out it gives up
-- ("fixture: no hit").
PlayIntroVideoAtStart = false
local fixturePolls = 0
local fixturePhase = 0
local fixtureClock = 0.0
local fixtureWounded = nil
local fixtureSinceHit = nil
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
    local step = gGame:GetGameplayTimer():GetElapsedGameTime()
    fixtureClock = fixtureClock + step
    local raider = gEntityManager:FindEntityByName("Raider")
    local guard = gEntityManager:FindEntityByName("Guard")
    if raider == nil or guard == nil then
        Log("fixture: no raider or no guard")
        fixturePhase = 3
        return
    end
    if fixturePhase == 1 then
        if fixtureClock < 2.0 then return end
        fixturePhase = 2
        fixtureClock = 0.0
        fixtureWounded = guard:GetParameterValue("Wounded")
        Log("fixture: the guard steps out")
    end
    local at = raider:GetGlobalPosition()
    local stands = guard:GetGlobalPosition()
    guard:SetGlobalPosition3(at.x + 3.0, stands.y, stands.z)
    local wounded = guard:GetParameterValue("Wounded")
    if wounded ~= fixtureWounded then
        Log(string.format("fixture: the guard's Wounded %.2f -> %.2f", fixtureWounded, wounded))
        fixtureWounded = wounded
        if fixtureSinceHit == nil then fixtureSinceHit = 0.0 end
    end
    if fixtureSinceHit ~= nil then
        fixtureSinceHit = fixtureSinceHit + step
        if fixtureSinceHit >= 1.5 and poll and fixtureLogHolds("NEW DIARY ENTRY: [DwellerAttacked]") then
            fixturePhase = 3
            Log("fixture: done")
        end
    elseif fixtureClock >= 60.0 then
        fixturePhase = 3
        Log("fixture: no hit")
        Log("fixture: done")
    end
end
LUA
# The burst's cracks are timed in the sound written: the game keeps real time.
headless_real_time=1
headless_install "$work" "$program" "$databuild"

printf '[wave]\nfile = %s\n' "$work/sound.wav" > "$work/alsoft.conf"
export ALSOFT_DRIVERS=wave ALSOFT_CONF="$work/alsoft.conf"
headless_start "$work"
headless_finish_fixture "$work"
headless_log_free_of "$work" "Class factory cannot create" "Unable to find template" "Unable to load template" "LUA: error" \
  "AI blackboard type inconsistency" "has NULL value" "Path not found" "fixture: no " "RaiderEntity Raider: no "

grep -q "fixture: the guard steps out" "$work/log.txt" || fail "the fixture never stood the guard out"
# What the log holds from the guard's step out on: the fight's diary entry
# and the guard's wounds, which only the shots give him there.
sed -n '/fixture: the guard steps out/,$p' "$work/log.txt" > "$work/after.txt"
sed -n '1,/fixture: the guard steps out/p' "$work/log.txt" > "$work/before.txt"
# The scene's own entries (a dweller entering a trigger, say) come before.
if grep -q "NEW DIARY ENTRY: \[DwellerAttacked\]" "$work/before.txt"; then
  fail "a fight in the diary before the guard stepped out"
fi
grep -q "Start Action WatchingIntruder" "$work/after.txt" || fail "the raider never watched the guard"
entry=$(grep -m1 "NEW DIARY ENTRY: \[DwellerAttacked\]" "$work/after.txt") || fail "no diary entry for the fight"
echo "the fight's entry: $entry"
wounded=$(grep -m1 "fixture: the guard's Wounded" "$work/after.txt") || fail "the guard's \"Wounded\" never changed"
echo "$wounded"
echo "$wounded" | awk '{ exit !($(NF) > $(NF - 2)) }' || fail "the shot left the guard less wounded: $wounded"

[ -s "$work/sound.wav" ] || fail "the wave writer wrote nothing"
echo "written: $("$probe" "$work/sound.wav" length) s"
# crack_after <time>: the first crack from <time> on ("none" without one).
crack_after() { "$probe" "$work/sound.wav" toneonset 5200 0.02 "$1"; }
plus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a + b }'; }
# check <name> <value> <op> <limit>
check() {
  awk -v v="$2" -v l="$4" -v op="$3" 'BEGIN { exit !((op == ">" && v > l) || (op == "<" && v < l)) }' \
    || fail "$1: $2, expected $3 $4"
  echo "$1: $2"
}
first=$(crack_after 0)
[ "$first" != none ] || fail "the shot is not heard"
echo "first crack at $first s"
check "the first crack's amplitude of 5,200 Hz" \
  "$("$probe" "$work/sound.wav" amplitude "$(plus "$first" -0.025)" "$(plus "$first" 0.05)" 5200)" ">" 0.02
# The first burst: three cracks the carbine's 0.15 s apart (a frame or two
# more while the shooting move comes round, and a loaded machine's frames
# are long), then quiet until the next, which the carbine's cooldown holds
# back 2.5 s of gameplay, never less in real time.
second=$(crack_after "$(plus "$first" 0.1)")
[ "$second" != none ] || fail "the burst has one crack"
third=$(crack_after "$(plus "$second" 0.1)")
[ "$third" != none ] || fail "the burst has two cracks"
check "the second crack after the first" "$(plus "$second" "-$first")" ">" 0.1
check "the second crack after the first" "$(plus "$second" "-$first")" "<" 1.2
check "the third crack after the second" "$(plus "$third" "-$second")" ">" 0.1
check "the third crack after the second" "$(plus "$third" "-$second")" "<" 1.2
quiet=$("$probe" "$work/sound.wav" tonequiet 5200 0.01 "$third" 0.3)
[ "$quiet" != none ] || fail "the burst never ends"
check "the third crack's length" "$(plus "$quiet" "-$third")" "<" 0.2
echo "raider shot test passed"
