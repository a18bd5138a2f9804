#!/usr/bin/env bash
# The game's script package in the running program: the main script logs
# what the package offers it in one line, once (a group constant, the
# delegate's class, no scene yet); once the Shelter runs, "gDravonScene" is
# the running scene (the same script value as "gScene") and refuses another
# value with a warning, and the game's singletons read as their classes.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
fail() {
  echo "FAIL: $*" >&2
  echo "--- the program's error output ---" >&2; tail -n 40 "$work/err.txt" >&2 || true
  echo "--- log ---" >&2; tail -n 60 "$work/log.txt" >&2 || true
  exit 1
}

cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: once the Shelter runs, what the globals read, and an
-- assignment the scene global must refuse.
PlayIntroVideoAtStart = false
local fixtureReported = false
local fixturePackageAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixturePackageAfterTick(self)
    if fixtureReported or not gEntityManager:FindEntityByName("Resident") then return end
    fixtureReported = true
    local scene = gDravonScene
    gDravonScene = gGameDelegate
    Log("fixture: scene " .. tolua.type(scene) .. ", same as gScene " .. tostring(rawequal(scene, gScene))
        .. ", kept " .. tostring(rawequal(gDravonScene, scene)) .. ", diary " .. tolua.type(gDravonDiary)
        .. ", state " .. tolua.type(gDravonGlobalState) .. ", main parameters " .. tolua.type(gDravonMainParams))
    Log("fixture: done")
end
LUA
headless_install "$work" "$program" "$databuild"
headless_start "$work"
headless_finish_fixture "$work"

package_line="Main.lua: package: DRAVON_GROUP_ITEM 256, delegate DravonGameDelegate, scene none"
lines=$(grep -cF "Main.lua: package:" "$work/log.txt" || true)
[ "$lines" -eq 1 ] || fail "$lines package lines in the log, not one"
grep -qF "$package_line" "$work/log.txt" || fail "the package line is not \"$package_line\""
scene_line="fixture: scene DravonScene, same as gScene true, kept true, diary DravonDiary, state DravonGlobalState, main parameters DravonMainParams"
grep -qF "$scene_line" "$work/log.txt" || fail "the running game's globals are not \"$scene_line\""
grep -qF "Script assignment to gDravonScene refused: only the running scene can be assigned (given DravonGameDelegate)" \
  "$work/log.txt" || fail "the foreign scene value was not refused with a warning"
echo "game package test passed"
