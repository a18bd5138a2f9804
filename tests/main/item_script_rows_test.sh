#!/usr/bin/env bash
# The sample's item scripts in the running program (headless), read through
# their log lines as the civilians use the bed and a crate:
#  - each bed makes its resting action at the bed's place (a Vector) and
#    reads that place back; the action sets its icon;
#  - the Guard, tagged "Napping" by the fixture, walks to his bed by his
#    tree, lies down (his "Tired" value and level read with the two
#    results of GetParameterValue) and, a nap over (his tree may get him
#    up before one is: he comes back), the action completes with
#    DRAVON_ACTIONCOMPLETE_SUCCESS;
#  - a Warehouse crate, placed in the test's copy of the Shelter by the
#    hall's entry, offers its search with its icon and its count of
#    searches; the Guard searches it (begun by the fixture once his nap is
#    over), the search runs its time down, completes with
#    DRAVON_ACTIONCOMPLETE_SUCCESS and counts one search;
#  - the stove reports at its set-up whether it needs fuel and what it
#    holds, and the fixture's feeds (the definition's refill and 3 hours)
#    find no wood in the stock and leave its burner empty;
#  - no script errs and no template is missing.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 60 "$work/log.txt" >&2 || true; exit 1; }

# The crate of the Warehouse by the hall's entry, behind the Guard, and its
# template in the scene's preload list.
python3 - "$work/source/scenes/Shelter.BinaryScene.xml" "$work/source/scenes/Shelter.ResList.xml" <<'PY'
import sys
scene, reslist = sys.argv[1], sys.argv[2]
text = open(scene, encoding="utf-8").read()
anchor = '    <Entity Template="Characters/DwellerEntity">'
if anchor not in text:
    sys.exit("item_script_rows_test: the Shelter scene has no dweller to place the crate before")
crate = '''    <Entity Template="Warehouse/Crate">
        <Properties ClassName="Entity">
            <Prop Name="Name" Value="WarehouseCrate" />
            <Prop Name="GUID" Value="5C0E0000-0000-4000-8000-0000000C7A7E" />
            <Prop Name="Local location matrix" Value="1.000000 0.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 0.000000 1.000000 0.000000 -1.500000 0.000000 1.000000 1.000000" />
        </Properties>
    </Entity>
'''
open(scene, "w", encoding="utf-8").write(text.replace(anchor, crate + anchor, 1))
text = open(reslist, encoding="utf-8").read()
entry = '''                    <Entry>
                        <Properties ClassName="ResourceEntry">
                            <Prop Name="Name" Value="templates/Props/Barrel" />'''
if entry not in text:
    sys.exit("item_script_rows_test: the Shelter's preload list has no barrel entry to add the crate beside")
added = entry.replace("templates/Props/Barrel", "templates/Warehouse/Crate")
added += '''
                            <Prop Name="Parameter" Value="0" />
                            <Prop Name="Flags" Value="0" />
                        </Properties>
                    </Entry>
'''
open(reslist, "w", encoding="utf-8").write(text.replace(entry, added + entry, 1))
PY

cat "$(dirname "$0")/fixture_log_reader.lua" >> "$work/source/common/scripts/Main.lua"
cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: the Guard naps in his bed (his tree walks him there, and
-- back again when something got him up before his nap was over); once a
-- nap there is done (the bed's line, read through fixture_log_reader.lua
-- every ten steps) he searches the crate; once the search is done the
-- stove is fed twice.
PlayIntroVideoAtStart = false
local fixtureStep = "tag"
local fixturePolls = 0
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    local guard = gEntityManager:FindEntityByName("Guard")
    local crate = gEntityManager:FindEntityByName("WarehouseCrate")
    if fixtureStep == "done" or not guard or not crate or not crate.searchAction then return end
    if fixtureStep == "tag" then
        guard:AddTag("Napping")
        Log("fixture: the Guard naps")
        fixtureStep = "nap"
        return
    end
    fixturePolls = fixturePolls + 1
    if fixturePolls % 10 ~= 0 then return end
    if fixtureStep == "nap" and fixtureLogHolds("BedRestAction of Bed: completed with DRAVON_ACTIONCOMPLETE_SUCCESS") then
        fixtureStep = "search"
        Log("fixture: the Guard searches the crate")
        crate.searchAction:Begin(guard)
    elseif fixtureStep == "search" and fixtureLogHolds("ScavengeAction of WarehouseCrate: completed with") then
        fixtureStep = "done"
        local stove = gEntityManager:FindEntityByName("HallStove")
        Log("fixture: stove fed " .. tostring(stove:Feed()) .. " and " .. tostring(stove:Feed(3)))
        Log("fixture: done")
    end
end
LUA
headless_install "$work" "$program" "$databuild"
headless_start "$work"
headless_wait_for "fixture: done" 1800
kill -TERM "$pid"
wait "$pid" || { plain_log; fail "the program did not end cleanly"; }
pid=""
plain_log
sed -i -e 's/\r$//' "$work/log.txt"

for error in "Unable to find template" "Unable to load template" "Class factory cannot create" "LUA: error" \
  "not function" "not found :<"; do
  if grep -qiF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -iF "$error" "$work/log.txt" | head -1)\""; fi
done
# expect_in_order <line> ...: each line appears, each after the one before.
expect_in_order() {
  local from=1 line found
  for line in "$@"; do
    found=$(tail -n "+$from" "$work/log.txt" | grep -nF -- "$line" | head -1 | cut -d: -f1) || true
    [ -n "$found" ] || fail "no \"$line\" after line $from: $(grep -E "BedRestAction|ShelterBed|ScavengeAction|ShelterStove\]|fixture:" "$work/log.txt" | head -40 || true)"
    from=$((from + found))
  done
}
# The beds: each action made at the bed's place, with its icon.
for bed in Bed SpareBed; do
  expect_in_order "BedRestAction of $bed: icon 0 of UI/ActionIcons_8x8" "BedRestAction of $bed: OnInit" \
    "ShelterBed $bed: BedRestAction added at -0.30 0.00 0.45"
done
# The Guard's nap in his bed, to its success, with his tiredness as he lies
# down: a value and a level.
expect_in_order "fixture: the Guard naps" "BedRestAction of Bed: OnBegin Guard" \
  "BedRestAction of Bed: Guard lies down Tired " "BedRestAction of Bed: OnBeforeLoopAnimation" \
  "BedRestAction of Bed: OnComplete 0" "BedRestAction of Bed: completed with DRAVON_ACTIONCOMPLETE_SUCCESS"
grep -qE "^BedRestAction of Bed: Guard lies down Tired [0-9]+\.[0-9]{2} at level [0-9]+$" "$work/log.txt" ||
  fail "the Guard's tiredness is not a value and a level: $(grep -F "lies down" "$work/log.txt" || true)"
# The crate: its icon and no search yet at its set-up; the Guard's search,
# done after its time, counted on the crate.
expect_in_order "ScavengeAction of WarehouseCrate: icon 2 of UI/ActionIcons_8x8, searches 0" \
  "fixture: the Guard searches the crate" "ScavengeAction of WarehouseCrate: OnBegin Guard" \
  "ScavengeAction of WarehouseCrate: OnComplete 0" \
  "ScavengeAction of WarehouseCrate: completed with DRAVON_ACTIONCOMPLETE_SUCCESS, searches 1"
# The stove burns wood from the shelter's stock, which holds none: both
# feeds fail and its burner stays empty; its heater holds the starting 4.
expect_in_order "[ShelterStove] HallStove: needs fuel true, heater fuel 4.00, fuel progress 0.00" \
  "[ShelterStove] HallStove: fed false, heater fuel" "[ShelterStove] HallStove: fed false, heater fuel" \
  "fixture: stove fed false and false" "fixture: done"
grep -qE "^\[ShelterStove\] HallStove: fed false, heater fuel [0-9]+\.[0-9]{2}, fuel progress 0\.00$" "$work/log.txt" ||
  fail "the fed stove is not as it was: $(grep -F "[ShelterStove]" "$work/log.txt" || true)"
echo "item script rows test passed"
