#!/usr/bin/env bash
# Starts the program on the project's sample data (default scene "Shelter")
# with a fixture appended to the main script, and reads its log:
# - the Shelter's civilians are gathered as visible each frame: an
#   animation advances only on an entity the frame gathered, and each one's
#   does (the guard post's guard plays the "idle" its compound starts, the
#   resident the "idle" its animation graph starts, the sentry and the
#   Shelter's own guard one the fixture starts);
# - the scene's script hands the resident's body to its animation graph, and
#   the civilians placed in the scene itself (the dwellers' bodies, their
#   parts "~Body") have a skeleton the scene pass animates (flag 8);
# - gConfigHelper's system services work in the running program: a full
#   collection frees an unreachable table, and the distribution tag is the
#   project configuration's;
# - with "-console" and standard output to a file, a line is in the file as
#   soon as it is in the log, while the program runs;
# - the switch to the Shelter loads its lightmap and light-probe map, with
#   their log lines;
# - the sample's scene variation: SwitchToColdNight switches to the Shelter
#   on its cold night, which loads the lightmap with its patch and the
#   variant's probe map and runs the variation's scene script.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 60 "$work/log.txt" >&2 || true; exit 1; }

sed -i 's|<Prop Name="Distribution tag" Value="[^"]*" />|<Prop Name="Distribution tag" Value="shelter-test" />|' \
  "$work/source/common/Project.ConfigBin.xml"
grep -q 'Value="shelter-test"' "$work/source/common/Project.ConfigBin.xml" || fail "no distribution tag to set"
cat >> "$work/source/common/scripts/Main.lua" <<'EOF'

-- Test fixture: reports the settings facade's system services once, then
-- the guard post's civilians' animation progress (0-255) when the Shelter
-- is first seen and again 30 and 60 steps later. The scene is drawn from the
-- start, without the intro video.
PlayIntroVideoAtStart = false
local fixtureCivilians = {"~Guard", "~Sentry", "Resident", "Guard"}
-- The guard post's civilians are meshes; the Shelter's resident and guard
-- are dwellers, whose mesh is their body.
local function FixtureMesh(name)
    local entity = gEntityManager:FindEntityByName(name)
    if entity and (name == "Resident" or name == "Guard") then
        return entity:GetChildByName("~Body")
    end
    return entity
end
local fixtureSteps = nil
local fixtureFirst = {}
local fixtureMiddle = {}
local function FixtureProgress(mesh)
    local data = mesh:GetReplicatedEncAnimData()
    if data % 128 == 127 then return nil end
    return math.floor(data / 65536) % 256
end
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    if not fixtureSteps then
        if not gEntityManager:FindEntityByName("Resident") then return end
        fixtureSteps = 0
        local weak = setmetatable({}, {__mode = "v"})
        weak[1] = {}
        gConfigHelper:PerformLuaFullGCCycle()
        Log("fixture: the full collection " .. (weak[1] == nil and "freed" or "kept") .. " an unreachable table")
        Log("fixture: distribution tag [" .. tostring(gConfigHelper:GetDistroTag()) .. "]")
        for _, name in ipairs(fixtureCivilians) do
            local mesh = FixtureMesh(name)
            if mesh and not FixtureProgress(mesh) then mesh:StartAnimation("root", "idle", nil) end
            fixtureFirst[name] = mesh and FixtureProgress(mesh)
            Log("fixture: " .. name .. " animated by the scene " .. tostring(mesh and mesh:CheckFlag(8)))
        end
    end
    fixtureSteps = fixtureSteps + 1
    if fixtureSteps == 30 then
        for _, name in ipairs(fixtureCivilians) do
            local mesh = FixtureMesh(name)
            fixtureMiddle[name] = mesh and FixtureProgress(mesh)
        end
    end
    if fixtureSteps == 60 then
        for _, name in ipairs(fixtureCivilians) do
            local mesh = FixtureMesh(name)
            Log("fixture: " .. name .. " progress " .. tostring(fixtureFirst[name]) .. " to "
                .. tostring(mesh and FixtureProgress(mesh)) .. " by " .. tostring(fixtureMiddle[name]))
        end
        Log("fixture: done")
        SwitchToColdNight()
    end
end
EOF
headless_install "$work" "$program" "$databuild"
headless_start "$work"
headless_wait_for "fixture: done" 600
plain_log
grep -q "fixture: done" "$work/log.txt" || fail "the fixture never finished"

# Standard output is a file here: the line is there while the program runs.
for _ in $(seq 1 20); do
  grep -q "fixture: done" "$work/out.txt" && break
  sleep 0.1
done
grep -q "fixture: done" "$work/out.txt" || fail "a logged line did not reach standard output (a file) while running"
headless_wait_for "Shelter_ColdNight.lua: a cold night falls on the shelter" 600
plain_log
grep -q "Shelter_ColdNight.lua: a cold night" "$work/log.txt" || fail "the cold night's scene script did not run"

kill -TERM "$pid"
wait "$pid" || fail "the program did not end cleanly"
pid=""
plain_log

grep -q "Shelter.lua: ResidentAnimationGraph drives Resident's ~Body" "$work/log.txt" \
  || fail "the resident's animation graph was not linked by the scene"
grep -q "fixture: the full collection freed an unreachable table" "$work/log.txt" \
  || fail "PerformLuaFullGCCycle did not collect"
grep -q "fixture: distribution tag \[shelter-test\]" "$work/log.txt" \
  || fail "GetDistroTag did not answer the project's tag"
for name in "~Guard" "~Sentry" "Resident" "Guard"; do
  grep -q "fixture: $name animated by the scene 8" "$work/log.txt" \
    || fail "$name is not animated by the scene: $(grep "fixture: $name animated" "$work/log.txt" || true)"
  line=$(grep "fixture: $name progress" "$work/log.txt" || true)
  [ -n "$line" ] || fail "no progress reported for $name"
  read -r before after middle < <(echo "$line" | sed -E 's/.*progress ([0-9a-z]+) to ([0-9a-z]+) by ([0-9a-z]+).*/\1 \2 \3/')
  [[ "$before" =~ ^[0-9]+$ && "$after" =~ ^[0-9]+$ && "$middle" =~ ^[0-9]+$ ]] || fail "$name has no animation: $line"
  # A looping animation may have come round again, even to where it was 60
  # steps before: any change of its progress, at 30 steps or at 60, shows it
  # is played.
  [ "$after" -ne "$before" ] || [ "$middle" -ne "$before" ] ||
    fail "$name was not animated (not gathered as visible): $line"
done
for line in "Loading lightmaps for Shelter" "Trying to load Shelter_lm0.texture" \
            "Trying to load Shelter_lm1.texture" "Loading game light probe map Shelter" \
            "Loaded game light probe map ("; do
  grep -qF "$line" "$work/log.txt" || fail "the log lacks \"$line\""
done
# The cold night: the same lightmap file, loaded with its variant's patch,
# and the variant's own probe map.
[ "$(grep -cF "Trying to load Shelter_lm0.texture" "$work/log.txt")" -ge 2 ] \
  || fail "the cold night did not load the Shelter's lightmap"
grep -qF "Loading game light probe map Shelter_var00" "$work/log.txt" \
  || fail "the cold night did not load its probe map"
[ "$(grep -cF "Loaded game light probe map (" "$work/log.txt")" -ge 2 ] \
  || fail "the cold night's probe map did not load"
for error in "LUA: error" "Undefined animation state" "Couldn\`t find animation" "Cannot load script file" \
             "Unable to open texture file"; do
  if grep -q "$error" "$work/log.txt"; then fail "the log reports \"$error\""; fi
done
echo "scene view test passed"
