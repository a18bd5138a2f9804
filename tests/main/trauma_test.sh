#!/usr/bin/env bash
# Starts the program on a copy of the project's sample data whose emotion
# configuration makes one trauma effect certain: a "Suicide" of pass 0 whose
# row for the civilians' psyche ("Gentle") strikes from no depression on,
# with a probability far above 100 percent. Reads its log:
# - day 1's begin (between the before-day state's entry and the day's)
#   writes the trauma entry "NEW DIARY ENTRY: [Trauma] [Suicide]", and no
#   other morning does;
# - its outcome: for each such entry one of the Shelter's two civilians is
#   deleted after its entry and gone from the running scene once the day
#   is entered (a fixture appended to the main script looks for them every
#   20 ticks). The first morning
#   processes the daily trauma in the before-day state and again in the
#   first day's set-up, so the certain effect may strike both;
# - no template, class factory or script error appears.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
# The test waits for the day to be entered, after the first morning.
shelter_short_camera_flight "$work/source"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 80 "$work/log.txt" >&2 || true; exit 1; }

# The certain effect goes first in the copy's trauma effect list.
config="$work/source/common/EmotionalInfluenceConfig.bin.xml"
grep -q '<Prop Name="Trauma Effects">' "$config" || fail "the copy's emotion configuration has no trauma effects"
python3 - "$config" <<'PY'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
certain = """<Prop Name="Trauma Effects">
            <Entry Class="DravonTraumaEffectData">
                <Properties ClassName="DravonTraumaEffectData">
                    <Prop Name="EffectId" Value="Suicide" />
                    <Prop Name="ProcessingPass" Value="0" />
                    <Prop Name="EffectPsycheProbabilites">
                        <Entry>
                            <Properties ClassName="DravonTraumaEffectPsycheData">
                                <Prop Name="Psyche tag" Value="Gentle" />
                                <Prop Name="MinDepressionToHappen" Value="0" />
                                <Prop Name="MinDepressionProbability" Value="1000.0" />
                                <Prop Name="MaxDepressionProbability" Value="1000.0" />
                            </Properties>
                        </Entry>
                    </Prop>
                </Properties>
            </Entry>"""
open(path, "w", encoding="utf-8").write(text.replace('<Prop Name="Trauma Effects">', certain, 1))
PY

cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: every 20 ticks, which of the Shelter's civilians the
-- running scene holds.
PlayIntroVideoAtStart = false
local fixtureTicks = 0
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
local function Present(name)
    if gEntityManager:FindEntityByName(name) then return "here" end
    return "gone"
end
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    fixtureTicks = fixtureTicks + 1
    if fixtureTicks % 20 == 0 then
        Log("fixture: civilians Resident " .. Present("Resident") .. " Guard " .. Present("Guard"))
    end
end
LUA
headless_install "$work" "$program" "$databuild"
headless_start "$work"
# The day entered, then the civilians looked for after it.
headless_wait_for "\[DRAVONFLOWSTATE_DAY\] OnEnter" 600
plain_log
seen=$(grep -c "fixture: civilians" "$work/log.txt" || true)
headless_wait_for_count() {
  for _ in $(seq 1 $((300 * ${VX_WAIT_SCALE:-1}))); do
    plain_log
    [ "$(grep -c "fixture: civilians" "$work/log.txt" || true)" -gt "$1" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended early"
    sleep 0.1
  done
  fail "the fixture never looked for the civilians after the morning"
}
headless_wait_for_count "$seen"
kill -TERM "$pid"
wait "$pid" || { plain_log; fail "the program did not end cleanly"; }
pid=""
plain_log

for error in "Unable to find template" "Unable to load template" "Class factory cannot create" "LUA: error" \
  "not found :<"; do
  if grep -qiF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -iF "$error" "$work/log.txt" | head -1)\""; fi
done

# Day 1's begin: from the before-day state's entry to the day's.
morning="$(sed -n '/\[DRAVONFLOWSTATE_INTROMOCKUP\] OnEnter/,/\[DRAVONFLOWSTATE_DAY\] OnEnter/p' "$work/log.txt")"
[ -n "$morning" ] || fail "no morning from the before-day state to the day"
grep -q "\[DRAVONFLOWSTATE_DAY\] OnEnter" <<<"$morning" || fail "the day never began"
entries=$(grep -c "NEW DIARY ENTRY: \[Trauma\] \[Suicide\]" <<<"$morning" || true)
[ "$entries" -ge 1 ] || fail "day 1's begin wrote no suicide entry"
[ "$(grep -c "NEW DIARY ENTRY: \[Trauma\] \[Suicide\]" "$work/log.txt")" = "$entries" ] \
  || fail "a suicide entry was written outside day 1's begin"

# Each daily trauma processing of the morning strikes one civilian: one
# gone for each entry.
outcome="$(sed -n '/\[DRAVONFLOWSTATE_DAY\] OnEnter/,$p' "$work/log.txt" \
  | grep -o "fixture: civilians Resident [a-z]* Guard [a-z]*" | head -1)"
[ -n "$outcome" ] || fail "the fixture did not look for the civilians"
gone=$(grep -o "gone" <<<"$outcome" | wc -l)
[ "$gone" = "$entries" ] || fail "$entries suicide entries but $gone civilians gone: \"$outcome\""
# Each struck civilian's entity is deleted during the morning, right after
# its entry.
deleted=$(grep -cE "^Deleting entity (Resident|Guard) " <<<"$morning" || true)
[ "$deleted" = "$entries" ] || fail "$entries suicide entries but $deleted civilians deleted in the morning"
first_entry=$(grep -n "NEW DIARY ENTRY: \[Trauma\] \[Suicide\]" <<<"$morning" | head -1 | cut -d: -f1)
first_deleted=$(grep -nE "^Deleting entity (Resident|Guard) " <<<"$morning" | head -1 | cut -d: -f1)
[ "$first_entry" -lt "$first_deleted" ] || fail "a civilian was deleted before the suicide entry"
echo "trauma test passed: $entries suicide entries, $outcome"
