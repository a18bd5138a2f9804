#!/usr/bin/env bash
# The Shelter's raider in the running program under Xvfb
# (program_display.sh), in one run with the enemies' sight display on
# ("DrawFieldOfVision" set in the test's copy of the main configuration, and
# a ghost range of 1.6 m):
#  - the scene's set-up resolves the raider's patrol paths: the log holds
#    "Unable to find node ShedFlag in enemy graph YardPatrol for enemy Raider
#    in path ShedRun" for the path naming a flag the graph lacks, and no
#    other path error (no "Unable to find enemy graph", no other node);
#  - the fixture stands the raider in the yard just outside the entry, in
#    the window's left part (the scene puts it farther out, beyond the
#    view), behind the guard's back and farther than the ghost range from
#    both dwellers; once the scene's look has settled (the game paused
#    there) the picture shows nothing of it where it stands: neither its
#    body (the civilian's dark clothes) nor its ghost (the grey smoke);
#  - resumed (the R key), the fixture stands the guard 1.4 m east of the
#    raider, his back still to it, and pauses again 3 s later: the picture
#    shows the raider's ghost, a plume of smoke where it stands, and still
#    not its body;
#  - no script errs.
# Arguments: the program, the data build tool, the sample data folder, the
# picture tool (vx_window_picture), the language-pack tool, DejaVu Sans.
set -euo pipefail
program="$1"
databuild="$2"
sample="$3"
picture_tool="$4"
langpack="$5"
dejavu="$6"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/program_display.sh"

work="$(mktemp -d)"
display_test_dir="$work"
display_picture_tool="$picture_tool"
trap 'display_cleanup; rm -rf "$work"' EXIT
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"

# The sample with the enemies' sight display on and a ghost range that
# reaches across one step of the yard only.
mkdir -p "$work/sample"
cp -r "$sample/." "$work/sample/"
config="$work/sample/common/MainConfig.bin.xml"
for key in DrawFieldOfVision GhostVisualizationRange; do
  grep -q "\"$key\"" "$config" && fail "the sample's main configuration sets $key already"
done
sed -i 's|<Properties ClassName="DravonMainParams">|&\n        <Prop Name="DrawFieldOfVision" Value="1" />\n        <Prop Name="GhostVisualizationRange" Value="1.600000" />|' "$config"
grep -q '"DrawFieldOfVision" Value="1"' "$config" || fail "the enemies' sight display could not be switched on"

# Where the raider and the guard stand (world x, metres; the side view's
# ground line): the raider in the yard 0.6 m outside the entry, the guard
# first inside it (the scene's place, 2.1 m from the raider) and then 1.4 m
# east of the raider, his back to it.
raider_x="-2.6"
guard_near_x="-1.2"
display_fixture_lua="$display_morning_over_lua
$(cat <<LUA
-- Test fixture: the scene without the menu in front of it; the raider
-- stood just outside the entry as the scene starts; the game paused once
-- the look has settled (3 s into the day); resumed by the R key, the guard
-- stood beside the raider and the game paused again 3 s later.
ShowSampleMenuAtStart = false
local fixtureRaiderX = $raider_x
local fixtureGuardNearX = $guard_near_x
LUA
)
$(cat <<'LUA'
local fixturePhase = 0
local fixturePlayTime = 0
local fixturePaused = false
local fixtureMorningChoiceCleared = false
local function fixtureStand(name, x)
    local entity = gEntityManager:FindEntityByName(name)
    if entity == nil then
        gConsole:Print("fixture: no " .. name)
        return
    end
    local at = entity:GetGlobalPosition()
    entity:SetGlobalPosition3(x, at.y, at.z)
end
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    if fixturePaused or not gEntityManager:FindEntityByName("HallLamp") then return end
    if fixturePhase == 0 then
        fixturePhase = 1
        fixtureStand("Raider", fixtureRaiderX)
    end
    if not fixtureMorningIsOver() then return end
    -- As display_look_settled_lua does: the pictures are of the house with
    -- nobody chosen.
    if not fixtureMorningChoiceCleared then
        fixtureMorningChoiceCleared = true
        self:GetFocusData():SetFocusedDweller(nil)
        local guard = gEntityManager:FindEntityByName("Guard")
        if guard and guard.OutlineAsFriend then guard:OutlineAsFriend() end
    end
    fixturePlayTime = fixturePlayTime + gGame:GetElapsedGameTime()
    if fixturePhase == 1 and fixturePlayTime >= 3 then
        fixturePhase = 2
        fixturePaused = true
        gGame:Pause(true)
        gConsole:Print("fixture: paused with the raider alone")
    elseif fixturePhase == 3 and fixturePlayTime >= 3 then
        fixturePhase = 4
        fixturePaused = true
        gGame:Pause(true)
        gConsole:Print("fixture: paused with the guard by the raider")
    end
end
-- A paused game ticks no "OnAfterTick"; its input is read all the same.
local fixtureTickInput = DravonGameDelegate.OnTickInput
function DravonGameDelegate:OnTickInput()
    fixtureTickInput(self)
    if fixturePhase == 2 and gGame:IsKeyPressedForTheFirstTime(DIK_R) then
        fixturePhase = 3
        fixturePlayTime = 0
        fixtureStand("Guard", fixtureGuardNearX)
        fixturePaused = false
        gGame:Pause(false)
        gConsole:Print("fixture: the guard stands by the raider")
    end
end
LUA
)"
display_install_sample "$work" "$program" "$databuild" "$work/sample" "$langpack" "$dejavu"

display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "fixture: paused with the raider alone"
display_find_window

size=$(picture alone)
width="${size%x*}"
height="${size#*x}"
echo "the window's picture is $size"

# The side view at the civilians' depth: world x -0.5 (the guard's place)
# at 18.6 % of the window's width, x 8 (the resident's) at 59.7 %; feet at
# 81 % of its height, shoulders at 72 %.
# column <world x>: the thousandth of the width where that x stands.
column() { awk -v x="$1" 'BEGIN { printf "%d", 186 + (x + 0.5) * 48.3 }'; }
raider_column=$(column "$raider_x")
# The body: the civilian's dark clothes from the shoulders to the shins, in
# a strip 14 thousandths wide around the raider's column (body); beside the
# ghost, whose plume hangs over the raider's upper body, its legs down to
# the feet (legs), below the plume.
clothes="70 60 60 45"
body() { share "$1" $(box $((raider_column - 7)) 724 $((raider_column + 7)) 810) $clothes; }
legs() { share "$1" $(box "$raider_column" 790 $((raider_column + 10)) 830) $clothes; }
# The ghost: the smoke's grey, from the raider's chest to its knees; its
# wind blows it towards the camera, so that the plume shows left of the
# raider's column, away from the view's centre.
smoke="110 105 100 25"
ghost() { share "$1" $(box $((raider_column - 60)) 660 $((raider_column - 5)) 820) $smoke; }

alone_check() {
  picture alone > /dev/null
  alone_body=$(body alone)
  alone_ghost=$(ghost alone)
  [ "$alone_body" -le 3 ] && [ "$alone_ghost" -le 1 ]
}
display_retry 30 alone_check || true
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/alone.png" "$VX_KEEP_PICTURES/"; fi
echo "the raider alone: its body $alone_body %, its ghost $alone_ghost % of their places"
[ "$alone_body" -le 3 ] || fail "the raider's body shows while no dweller is near ($alone_body %)"
[ "$alone_ghost" -le 1 ] || fail "the raider's ghost shows while no dweller is near ($alone_ghost %)"

# Resumed: the R key, held until the fixture has seen it. The pointer rests
# in the middle of the window: at an edge it would scroll the camera.
xdotool mousemove --window "$display_window" $((width / 2)) $((height / 2))
xdotool windowfocus --sync "$display_window" 2>/dev/null || true
xdotool keydown r
display_wait_for_log "fixture: the guard stands by the raider"
xdotool keyup r
display_wait_for_log "fixture: paused with the guard by the raider"

near_check() {
  picture near > /dev/null
  near_body=$(legs near)
  near_ghost=$(ghost near)
  [ "$near_body" -le 6 ] && [ "$near_ghost" -ge 8 ]
}
display_retry 30 near_check || true
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/near.png" "$VX_KEEP_PICTURES/"; fi
echo "the guard by the raider: its legs $near_body %, its ghost $near_ghost % of their places"
[ "$near_ghost" -ge 8 ] || fail "no ghost smoke where the raider stands with the guard beside it ($near_ghost %)"
[ "$near_body" -le 6 ] || fail "the raider's legs show beside the guard, who does not see it ($near_body %)"

display_stop_program
plain_log
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/log.txt" "$VX_KEEP_PICTURES/enemy-ghost-log.txt"; fi
for error in "LUA: error" "not function" "fixture: no " "Unable to find template" "Class factory cannot create" \
  "AI blackboard type inconsistency"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
# The patrol paths as the scene's set-up resolved them: one line for the
# broken path's missing flag, nothing for the others.
broken="Unable to find node ShedFlag in enemy graph YardPatrol for enemy Raider in path ShedRun"
[ "$(grep -cF "$broken" "$work/log.txt")" -eq 1 ] || fail "the log holds \"$broken\" $(grep -cF "$broken" "$work/log.txt") times, not once"
if grep -qF "Unable to find enemy graph" "$work/log.txt"; then
  fail "the log reports \"$(grep -F "Unable to find enemy graph" "$work/log.txt" | head -1)\""
fi
[ "$(grep -cF "Unable to find node" "$work/log.txt")" -eq 1 ] ||
  fail "the log reports another missing node: $(grep -F "Unable to find node" "$work/log.txt" | grep -vF "$broken" | head -1)"
echo "enemy ghost test passed"
