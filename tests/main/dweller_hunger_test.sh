#!/usr/bin/env bash
# The Shelter's two civilians run the sample's "Dweller" tree in the running
# program (headless). Once its first walk is over each civilian minds its
# hunger once: it notes its "Temperament", is tagged "MindingHunger" while
# it mulls for half a second, and its "Hungry" level picks the leaf:
# "HungerCheck", then "Hungry" at level 1 or more, else "Sated", then
# "HungerMinded".
# A fixture appended to the main script asks each civilian on every step
# whether it carries the tag (the game entity's script row HasTag) and logs
# each change with the civilian's "Hungry" level. The log must show:
# - each civilian's tag seen while a branch runs (after a check, before the
#   branch ends) and gone again once it has ended;
# - the branch's leaf lines in order, two runs of the check immediately
#   followed by the leaf that the levels the fixture logged select, then the
#   end, and no further run (the noted temperament keeps the gate shut);
# - no template, class factory, script or blackboard type error.
# The branch's gate opens once the walk before it is over; in the sample the
# first walk takes some 15 s, in the copy each walk succeeds where the
# civilian stands (shelter_still_civilians), so the branch runs a few
# seconds into day 1.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
shelter_still_civilians "$work/source"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 80 "$work/log.txt" >&2 || true; exit 1; }

cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: on every step, whether each civilian carries the tag of the
-- hunger branch; each change is logged with the civilian's hunger level.
-- "fixture: done" 4 s of gameplay after both have been seen untagged again
-- (no second run may come meanwhile), or after 60 s of gameplay at most.
PlayIntroVideoAtStart = false
local fixtureClock = 0.0
local fixtureTagged = {}
local fixtureEnded = {}
local fixtureEndedAt = nil
local fixtureDone = false
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    if fixtureDone then return end
    fixtureClock = fixtureClock + gGame:GetGameplayTimer():GetElapsedGameTime()
    for _, name in ipairs({"Resident", "Guard"}) do
        local civilian = gEntityManager:FindEntityByName(name)
        if civilian then
            local tagged = civilian:HasTag("MindingHunger")
            if tagged ~= (fixtureTagged[name] or false) then
                fixtureTagged[name] = tagged
                if tagged then
                    Log(string.format("fixture: %s tagged at hunger level %d", name,
                                      civilian:GetParameterLevel("Hungry")))
                else
                    Log(string.format("fixture: %s untagged", name))
                    fixtureEnded[name] = true
                end
            end
        end
    end
    if fixtureEndedAt == nil and fixtureEnded["Resident"] and fixtureEnded["Guard"] then
        fixtureEndedAt = fixtureClock
    end
    if (fixtureEndedAt ~= nil and fixtureClock >= fixtureEndedAt + 4.0) or fixtureClock >= 60.0 then
        fixtureDone = true
        Log("fixture: done")
    end
end
LUA
headless_install "$work" "$program" "$databuild"
headless_start "$work"
headless_finish_fixture "$work"
headless_log_free_of "$work" "Class factory cannot create" "Unable to find template" "Unable to load template" "LUA: error" \
  "AI blackboard type inconsistency" "has NULL value"

# The branch's leaves and the fixture's tag lines, in log order, one word
# or "tagged <name> <level>" / "untagged <name>" per line.
sed -n -E \
  -e 's/.*Start Action (HungerCheck|Hungry|Sated|HungerMinded) -> Action.*/\1/p' \
  -e 's/.*fixture: (Resident|Guard) tagged at hunger level (-?[0-9]+).*/tagged \1 \2/p' \
  -e 's/.*fixture: (Resident|Guard) untagged.*/untagged \1/p' \
  "$work/log.txt" > "$work/branch.txt"
echo "the hunger branch in the log:"; sed 's/^/  /' "$work/branch.txt"

verdict=$(awk '
  function bad(message) { print message; failed = 1; exit }
  # Checks, leaves, ends and tag lines seen so far; a check waits for its leaf.
  { word = $1 }
  pendingLeaf && word != "Hungry" && word != "Sated" { bad("a check was followed by " $0 " instead of a leaf") }
  word == "HungerCheck" { checks++; pendingLeaf = 1; next }
  word == "Hungry" || word == "Sated" {
    if (!pendingLeaf) bad("the leaf " word " came without a check")
    pendingLeaf = 0; leaves[word]++; next
  }
  word == "HungerMinded" {
    ends++
    if (ends > checks) bad("the branch ended more often than it began")
    next
  }
  word == "tagged" {
    if (($2) in tagged) bad($2 " was tagged twice")
    tagged[$2] = 1; taggedCount++
    if (checks < taggedCount || checks <= ends) bad($2 " carried the tag while no hunger branch of its own ran")
    expected[$3 >= 1 ? "Hungry" : "Sated"]++
    next
  }
  word == "untagged" {
    if (!(($2) in tagged)) bad($2 " lost a tag it never had")
    untagged[$2] = 1; untaggedCount++
    if (ends < untaggedCount) bad($2 " lost the tag before its hunger branch ended")
    next
  }
  END {
    if (failed) exit
    if (checks != 2 || ends != 2) { print "the branch ran " checks + 0 " times and ended " ends + 0 " times, not once per civilian"; exit }
    if (!("Resident" in tagged) || !("Guard" in tagged)) { print "a civilian was never seen tagged"; exit }
    if (!("Resident" in untagged) || !("Guard" in untagged)) { print "a civilian kept the tag"; exit }
    if (leaves["Hungry"] + 0 != expected["Hungry"] + 0 || leaves["Sated"] + 0 != expected["Sated"] + 0) {
      print "the leaves (" leaves["Hungry"] + 0 " hungry, " leaves["Sated"] + 0 " sated) differ from what the hunger levels select (" expected["Hungry"] + 0 " hungry, " expected["Sated"] + 0 " sated)"
      exit
    }
  }
' "$work/branch.txt")
[ -z "$verdict" ] || fail "$verdict"
echo "dweller hunger test passed"
