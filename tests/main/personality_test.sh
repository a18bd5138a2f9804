#!/usr/bin/env bash
# Starts the program on the project's sample data and reads its log once day
# 1 has begun:
# - the guard standing in the hall's entry trigger is noted by the diary
#   under its own name key, Jonas, not the unfilled record's "INVALID";
# - the guard's emotions process the resident's death under its name key;
# - every name has its localised text and its shown text: no "NO LOCALIZED
#   NAME" error, no missing string "Jonas" or "Edda";
# - no template, class factory or script error appears.
# Arguments: the program, the data build tool, the sample data folder, the
# language pack tool and the DejaVu Sans font (the English pack holds the
# names' texts).
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"
langpack="$4"
dejavu="$5"

headless_prepare "$sample"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 60 "$work/log.txt" >&2 || true; exit 1; }

cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: 30 ticks after the Shelter's resident appears (day 1 has
-- begun by then) the resident dies, so that the guard's emotions process it;
-- "fixture: done" follows 30 ticks later, so that the stop signal meets a
-- main loop that answers in time.
PlayIntroVideoAtStart = false
local fixtureTicks = nil
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    if fixtureTicks == nil then
        if gEntityManager:FindEntityByName("Resident") then fixtureTicks = 0 end
        return
    end
    fixtureTicks = fixtureTicks + 1
    if fixtureTicks == 30 then
        Log("fixture: the resident dies")
        gEntityManager:FindEntityByName("Resident"):Die("Shot")
    elseif fixtureTicks == 60 then
        Log("fixture: done")
    end
end
LUA
headless_install "$work" "$program" "$databuild"
headless_english_pack "$work" "$langpack" "$sample" "$dejavu"
headless_start "$work"
headless_wait_for "fixture: done" 600
kill -TERM "$pid"
wait "$pid" || { plain_log; fail "the program did not end cleanly"; }
pid=""
plain_log
grep -q "fixture: done" "$work/log.txt" || fail "the fixture never finished"

for error in "Unable to find template" "Unable to load template" "Class factory cannot create" "LUA: error" \
  "not found :<" "NO LOCALIZED NAME" "NO LOCALIZED PROTECTOR NAME" "Unable to find string, or string is empty: Jonas" \
  "Unable to find string, or string is empty: Edda"; do
  if grep -qiF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -iF "$error" "$work/log.txt" | head -1)\""; fi
done

grep -qE "LogCharacterEnterTrigger Jonas, trigger name: EntryTrigger, isDweller: yes" "$work/log.txt" ||
  fail "the diary did not note Jonas in the entry trigger: $(grep -F "LogCharacterEnterTrigger" "$work/log.txt" | head -1)"
if grep -F "LogCharacterEnterTrigger" "$work/log.txt" | grep -qF "INVALID"; then
  fail "a character entered a trigger without a name: $(grep -F "LogCharacterEnterTrigger" "$work/log.txt" | grep -F INVALID | head -1)"
fi
after="$(sed -n '/fixture: the resident dies/,$p' "$work/log.txt")"
grep -q "NEW DIARY ENTRY: \[DwellerDied\]" <<<"$after" || fail "the death made no diary entry"
grep -q "Processing Emotions Event: Dweller: Jonas GroupID: DwellerDied" <<<"$after" ||
  fail "the guard's emotions did not process the death under its name: $(grep -F "Processing Emotions Event" <<<"$after" | head -1)"
echo "personality test passed"
