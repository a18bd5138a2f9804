#!/usr/bin/env bash
# Starts the program on the project's sample data (default scene "Shelter")
# with a fixture appended to the main script, and reads its log:
# - the Shelter's mesh templates (the civilians, the crate, the barrel and
#   the lamps) load with their mesh data, with no refusal of it and no
#   template or resource error;
# - lines of sight test the civilians' triangles, skinned with their pose:
#   a line at chest height from the camera's side (+y) is blocked by the
#   resident's body (the dweller's part "~Body"), which looks back along
#   -x, at the side of its chest (a box test would stop it 0.3 m before the
#   resident's centre, at its collision box), a line along x between the
#   resident's shins passes (it crosses the collision box), and the guard's
#   body, turned to look into the house (+x), blocks a line along x at the
#   back of its chest. Both stand upright in the side view (z up), so their
#   chests are 1.3 m above the floor in z.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 60 "$work/log.txt" >&2 || true; exit 1; }

cat >> "$work/source/common/scripts/Main.lua" <<'EOF'

-- Test fixture: 30 steps after the Shelter's resident appears (its idle
-- pose applied), three lines of sight, each reported with what blocks it.
-- The scene is drawn from the start, without the intro video.
PlayIntroVideoAtStart = false
local fixtureSteps = nil
local function FixtureSight(label, from, to)
    local result = LOSResult.Instance()
    local clear = gEntityManager:LOS(from, to, 0, result, 0, nil, nil)
    if clear then
        Log("fixture: " .. label .. " clear")
    else
        local entity = result.Entity
        local point = result.Point
        Log(string.format("fixture: %s blocked by %s at %.3f %.3f %.3f", label,
            entity and entity:GetName() or "nothing", point.x, point.y, point.z))
    end
end
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    if not fixtureSteps then
        if not gEntityManager:FindEntityByName("Resident") then return end
        fixtureSteps = 0
    end
    fixtureSteps = fixtureSteps + 1
    if fixtureSteps == 30 then
        FixtureSight("chest", Vector:Instance(8, 3, 1.3, 1), Vector:Instance(8, -1.5, 1.3, 1))
        FixtureSight("shins", Vector:Instance(8.6, 0, 0.25, 1), Vector:Instance(7.4, 0, 0.25, 1))
        FixtureSight("guard", Vector:Instance(-1.9, 0, 1.3, 1), Vector:Instance(1, 0, 1.3, 1))
        Log("fixture: done")
    end
end
EOF
headless_install "$work" "$program" "$databuild"
headless_start "$work"
headless_wait_for "fixture: done" 600
kill -TERM "$pid"
wait "$pid" || { plain_log; fail "the program did not end cleanly"; }
pid=""
plain_log
grep -q "fixture: done" "$work/log.txt" || fail "the fixture never finished"

for error in "holds mesh data" "Mesh template" "Unable to load template" "Resource loading failed (templates/" \
  "Resource loading failed (Checker_16x16" "Resource loading failed (Gradient_32x8" \
  "Resource loading failed (White_1x1" "LUA: error"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done

# "<label> blocked by <name> at x y z" -> the coordinate given by its field
# number (1 x, 2 y, 3 z) when <name> blocks it.
blocked_at() {
  local line
  line=$(grep "fixture: $1 blocked by $2 at" "$work/log.txt" || true)
  [ -n "$line" ] || fail "the $1 line is not blocked by $2: $(grep "fixture: $1 " "$work/log.txt" || true)"
  echo "$line" | sed -E 's/.* at ([-0-9.]+) ([-0-9.]+) ([-0-9.]+).*/\1 \2 \3/' | awk -v f="$3" '{ print $f }'
}
within() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v > lo && v < hi) }'; }

# The resident stands at x 8 in the depth plane y 0 looking along -x, its
# chest's side 0.18 m before it; its collision box reaches 0.3 m.
y=$(blocked_at chest "~Body" 2)
within "$y" 0.1 0.22 || fail "the chest line stops at y $y, not at the resident's chest (0.18)"
grep -q "fixture: shins clear" "$work/log.txt" \
  || fail "the line between the shins is blocked: $(grep "fixture: shins" "$work/log.txt" || true)"
# The guard at x -0.5 looks along +x: the line meets its back.
x=$(blocked_at guard "~Body" 1)
within "$x" -0.7 -0.53 || fail "the guard line stops at x $x, not at the guard's chest (-0.61)"
echo "shelter meshes test passed"
