#!/usr/bin/env bash
# Starts the program on the project's sample data with a fixture appended to
# the main script and reads its log once the Shelter's civilians are up:
# - both civilians ("Resident" and "Guard") carry a combat component made
#   from their template's combat configuration: each is in the ATTACKABLE
#   group (1024), which the component sets on its entity;
# - the sound table the program read holds the "CloseCombat" entry the
#   fights start, and its 17 entries were loaded;
# - no template, class factory, property or refusal line appears.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 60 "$work/log.txt" >&2 || true; exit 1; }

cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: 30 ticks after the Shelter's resident appears, the
-- civilians' groups and the close-combat sound entry are reported.
PlayIntroVideoAtStart = false
local fixtureTicksLeft = nil
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    if fixtureTicksLeft then
        fixtureTicksLeft = fixtureTicksLeft - 1
        if fixtureTicksLeft == 0 then
            for _, name in ipairs({"Resident", "Guard"}) do
                local civilian = gEntityManager:FindEntityByName(name)
                Log(string.format("fixture: %s attackable %s", name, tostring(civilian:IsInGroups(1024))))
            end
            local found = gSoundEntriesContainer:GetSoundEntryRandomTimeValues("CloseCombat", -1, -1)
            Log("fixture: sound entry CloseCombat " .. (found and "found" or "missing"))
            Log("fixture: done")
        end
        return
    end
    if gEntityManager:FindEntityByName("Resident") then fixtureTicksLeft = 30 end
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

for error in "Unable to find template" "Unable to load template" "Resource loading failed (templates/" \
  "Class factory cannot create" "cannot be indexed" "refus" "LUA: error" "not found :<" "Unknown property" \
  "Configuration .* cannot be read" "is damaged"; do
  if grep -qiE "$error" "$work/log.txt"; then fail "the log reports \"$(grep -iE "$error" "$work/log.txt" | head -1)\""; fi
done
for civilian in Resident Guard; do
  grep -q "fixture: $civilian attackable true" "$work/log.txt" \
    || fail "$civilian carries no combat component: $(grep "fixture: $civilian" "$work/log.txt" || true)"
done
grep -q "fixture: sound entry CloseCombat found" "$work/log.txt" \
  || fail "the sound table lacks the close-combat entry: $(grep "fixture: sound" "$work/log.txt" || true)"
grep -q "Sound table loaded: 38 sound entries" "$work/log.txt" \
  || fail "the sound table did not load its 38 entries: $(grep "Sound table loaded" "$work/log.txt" || true)"
echo "combat configurations test passed"
