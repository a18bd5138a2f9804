#!/usr/bin/env bash
# The Shelter's two civilians run the sample's "Dweller" tree in the running
# program (headless), whose resting leaf "Rest" sits under a cooldown of 2 s
# spread by 0.5 s: no cooldown is shorter than 1.5 s of gameplay time.
# A fixture appended to the main script numbers the game's steps in the log
# ("fixture: step <n> at <gameplay seconds>", once per step); each "Start
# Action Rest -> Action" line belongs to the last step line before it. A
# step never holds more than 1/15 s of gameplay time, so two rests of one
# civilian lie more than 22.5 steps apart; the log does not say whose a rest
# line is, so the rests must split into two civilians' runs, each run's
# starts at least 23 steps (and 1.5 s of the clock) apart. The civilians
# wander while neither their rest nor their walk is due. In the sample their
# walks to a room and to the bed take some 15 s, at most every 18 s to 22 s,
# and a walk only ever puts more time between two rests: in the copy each
# walk succeeds where the civilian stands (shelter_still_civilians), so that
# the rests follow at the cooldown's own pace and a few seconds of gameplay
# hold several of each civilian's.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
shelter_still_civilians "$work/source"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 60 "$work/log.txt" >&2 || true; exit 1; }

cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: every step numbered with the gameplay time summed from the
-- gameplay clock's steps; "fixture: done" after 12.5 s of gameplay time (the
-- trees start some 5 s in, once day 1 has begun).
PlayIntroVideoAtStart = false
local fixtureSteps = 0
local fixtureClock = 0.0
local fixtureDone = false
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    fixtureSteps = fixtureSteps + 1
    fixtureClock = fixtureClock + gGame:GetGameplayTimer():GetElapsedGameTime()
    Log(string.format("fixture: step %d at %.4f", fixtureSteps, fixtureClock))
    if not fixtureDone and fixtureClock >= 12.5 then
        fixtureDone = true
        Log("fixture: done")
    end
end
LUA
headless_install "$work" "$program" "$databuild"
headless_start "$work"
# 12.5 seconds of gameplay, however slowly a loaded machine draws them.
headless_finish_fixture "$work"
headless_log_free_of "$work" "Class factory cannot create" "Unable to find template" "Unable to load template" "LUA: error" \
  "AI blackboard type inconsistency"

# The rests with their steps and clock: "<step> <seconds>" per line.
awk '
  /Main\.lua: fixture: step [0-9]+ at / { step = $4; clock = $6 }
  /Start Action Rest -> Action/ { print step + 0, clock + 0 }
' "$work/log.txt" > "$work/rests.txt"
rests=$(wc -l < "$work/rests.txt")
wanders=$(grep -c "Start Action Wander -> Action" "$work/log.txt" || true)
echo "the civilians rested $rests times and wandered $wanders times in 12.5 s of gameplay"
# Each civilian rests as its tree starts and then every 1.5 s to 3 s (its
# trees tick every quarter of a second, and its lingering after a rest
# counts only the steps of those ticks); too many rests show below.
[ "$rests" -ge 4 ] || fail "only $rests rests in 12.5 s of gameplay: the civilians hardly rest again"
[ "$wanders" -ge 1 ] || fail "the civilians never wandered between their rests"

# Two runs of rests: each rest goes to the run whose last rest is the
# latest one far enough back (the other run only when that one is too
# close); a rest that neither run can take came too soon after both.
verdict=$(awk '
  BEGIN { last1 = -1000; last2 = -1000; clock1 = -1000; clock2 = -1000 }
  {
    step = $1; clock = $2
    if (step - last2 >= 23 && clock - clock2 >= 1.499) { last2 = step; clock2 = clock }
    else if (step - last1 >= 23 && clock - clock1 >= 1.499) { last1 = step; clock1 = clock }
    else { print "a rest at step " step " (" clock " s) came within 23 steps or 1.5 s of both civilians\x27 last rests, at steps " last1 " and " last2; exit }
    if (last1 > last2) { t = last1; last1 = last2; last2 = t; t = clock1; clock1 = clock2; clock2 = t }
  }
  END { }
' "$work/rests.txt")
[ -z "$verdict" ] || { cat "$work/rests.txt" >&2; fail "$verdict"; }
echo "dweller cooldown test passed"
