#!/usr/bin/env bash
# Starts the program on the project's sample data with a fixture appended to
# the main script that kills the Shelter's resident once day 1 has begun,
# and reads its log:
# - the emotion configuration is read at start;
# - the resident's death is a new "DwellerDied" diary entry;
# - the guard's emotions process it ("Processing Emotions Event: Dweller:
#   ... GroupID: DwellerDied") and its "Depressed" value rises by the sample
#   configuration's amount for its psyche ("Gentle", 25);
# - no template, class factory or script error appears.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 60 "$work/log.txt" >&2 || true; exit 1; }

cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: 30 ticks after the Shelter's resident appears (day 1 has
-- begun by then), the guard's depression is logged, the resident dies, and
-- the guard's depression is logged again; "fixture: done" follows 30 ticks
-- later, so that the stop signal meets a main loop that answers in time.
PlayIntroVideoAtStart = false
local fixtureTicks = nil
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
local function GuardDepressed(when)
    local guard = gEntityManager:FindEntityByName("Guard")
    local value = guard:GetParameterValue("Depressed", 0)
    Log(string.format("fixture: guard depressed %s %.2f", when, value))
end
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    if fixtureTicks == nil then
        if gEntityManager:FindEntityByName("Resident") then fixtureTicks = 0 end
        return
    end
    fixtureTicks = fixtureTicks + 1
    if fixtureTicks == 30 then
        GuardDepressed("before")
        Log("fixture: the resident dies")
        gEntityManager:FindEntityByName("Resident"):Die("Shot")
        GuardDepressed("after")
    elseif fixtureTicks == 60 then
        Log("fixture: done")
    end
end
LUA
headless_install "$work" "$program" "$databuild"
headless_start "$work"
headless_wait_for "fixture: done" 600
kill -TERM "$pid"
wait "$pid" || { plain_log; fail "the program did not end cleanly"; }
pid=""
plain_log
grep -q "fixture: done" "$work/log.txt" || fail "the fixture never finished"

for error in "Unable to find template" "Unable to load template" "Class factory cannot create" "LUA: error" \
  "not found :<"; do
  if grep -qiF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -iF "$error" "$work/log.txt" | head -1)\""; fi
done

grep -q "Reading configuration EmotionalInfluenceConfig.bin" "$work/log.txt" \
  || fail "the emotion configuration was not read"
# What follows the death, in the log's order.
after="$(sed -n '/fixture: the resident dies/,$p' "$work/log.txt")"
entry_line=$(grep -n "NEW DIARY ENTRY: \[DwellerDied\]" <<<"$after" | head -1 | cut -d: -f1)
[ -n "$entry_line" ] || fail "the death made no diary entry"
processed_line=$(grep -n "Processing Emotions Event: Dweller: .* GroupID: DwellerDied" <<<"$after" | head -1 | cut -d: -f1)
[ -n "$processed_line" ] || fail "no dweller's emotions processed the death"
[ "$entry_line" -le "$processed_line" ] || fail "the death was processed before it was logged"

before=$(grep -o "fixture: guard depressed before [-0-9.]*" "$work/log.txt" | awk '{print $5}')
afterwards=$(grep -o "fixture: guard depressed after [-0-9.]*" "$work/log.txt" | awk '{print $5}')
[ -n "$before" ] && [ -n "$afterwards" ] || fail "the guard's depression was not read"
rise=$(awk -v a="$before" -v b="$afterwards" 'BEGIN { printf "%.2f", b - a }')
[ "$rise" = "25.00" ] || fail "the guard's depression rose by $rise (from $before to $afterwards), not 25"
echo "emotions test passed"
