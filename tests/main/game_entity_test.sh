#!/usr/bin/env bash
# Starts the program on the project's sample data with a fixture appended to
# the main script that makes one game entity from the sample's dweller
# template once the Shelter is up, and reads its log:
# - the entity is of the item entity kind (771) and is pushed to scripts
#   under its own class;
# - its parts are the template's elements: the civilian's body "~Body" (a
#   mesh, kind 1) and the behaviour tree "~BTree" (kind 14);
# - once day 1 has begun, both of the Shelter's civilians carry the
#   template's "Hungry", "Tired" and "Wounded" values (35, 20, 10) at
#   level 0, read through the item entity's script rows;
# - no template, class factory, item look-up or refusal line appears.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 60 "$work/log.txt" >&2 || true; exit 1; }

cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: once the Shelter's resident appears, one dweller entity is
-- made from its template and its kind and parts are reported.
PlayIntroVideoAtStart = false
-- "fixture: done" follows 30 ticks later, once the run's first busy frames
-- are over, so that the stop signal meets a main loop that answers in time
-- also in a sanitized build.
local fixtureDone = false
local fixtureTicksLeft = nil
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    if fixtureTicksLeft then
        fixtureTicksLeft = fixtureTicksLeft - 1
        if fixtureTicksLeft == 0 then
            -- By now the scene has begun day 1 and set its entities up.
            for _, name in ipairs({"Resident", "Guard"}) do
                local civilian = gEntityManager:FindEntityByName(name)
                for _, parameter in ipairs({"Hungry", "Tired", "Wounded"}) do
                    local value, level = civilian:GetParameterValue(parameter, 7)
                    Log(string.format("fixture: %s %s %.2f level %d/%d", name, parameter, value, level,
                                      civilian:GetParameterLevel(parameter)))
                end
            end
            Log("fixture: done")
        end
        return
    end
    if fixtureDone or not gEntityManager:FindEntityByName("Resident") then return end
    fixtureDone = true
    local dweller = gEntityManager:CreateEntityInGame("Characters/DwellerEntity", nil)
    if not dweller then
        Log("fixture: no dweller")
    else
        Log("fixture: dweller type " .. dweller:GetType() .. " children " .. dweller:GetChildrenCount())
        for i = 0, dweller:GetChildrenCount() - 1 do
            local child = dweller:GetChild(i)
            Log("fixture: child " .. i .. " " .. tostring(child:GetName()) .. " type " .. child:GetType())
        end
    end
    fixtureTicksLeft = 30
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
  "Class factory cannot create" "cannot be indexed" "refus" "LUA: error" "not found :<"; do
  if grep -qiF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -iF "$error" "$work/log.txt" | head -1)\""; fi
done

grep -q "fixture: dweller type 771 children 2" "$work/log.txt" \
  || fail "the dweller is not an item entity with two parts: $(grep "fixture: " "$work/log.txt" || true)"
grep -q "fixture: child 0 ~Body type 1" "$work/log.txt" \
  || fail "the first part is not the civilian's body: $(grep "fixture: child" "$work/log.txt" || true)"
grep -q "fixture: child 1 ~BTree type 14" "$work/log.txt" \
  || fail "the second part is not the behaviour tree: $(grep "fixture: child" "$work/log.txt" || true)"
for civilian in Resident Guard; do
  for expected in "Hungry 35.00" "Tired 20.00" "Wounded 10.00"; do
    grep -q "fixture: $civilian $expected level 0/0" "$work/log.txt" \
      || fail "$civilian does not carry its template's $expected: $(grep "fixture: $civilian" "$work/log.txt" || true)"
  done
done
echo "game entity test passed"
