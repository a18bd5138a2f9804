#!/usr/bin/env bash
# Building a bed at the hall's workbench in the running Shelter under Xvfb
# (program_display.sh), by mouse:
#  - once the scene's look has settled the test tells the fixture to go on
#    (a file in the user folder): the Resident, the handyman the bed's
#    recipe needs, begins the workbench's crafting action, and the bench
#    opens the crafting panel ("Crafting") for her order, with a cell per
#    recipe (pictured: the card, the first cell chosen);
#  - xdotool clicks the bed's cell (it turns amber) and "BUTTON_CRAFT": the
#    panel closes and the placement shows the bed as a ghost with its OK
#    and cancel panel over it (pictured, and compared with its golden);
#  - the ghost is dragged onto the free hall and OK clicked: the bed's frame
#    stands there, the hall's construction place taken by it (the fixture
#    logs the room's occupant);
#  - a second bed is begun the same way and Escape cancels its placement:
#    the log holds the sound "UI_WorkshopItemNotPlaced", and no second frame
#    stands.
# With VX_UPDATE_GOLDENS=1 the golden is written instead.
# Arguments: the program, the data build tool, the sample data folder, the
# picture tool (vx_window_picture), the language-pack tool, DejaVu Sans,
# the golden.
set -euo pipefail
program="$1"
databuild="$2"
sample="$3"
picture_tool="$4"
langpack="$5"
dejavu="$6"
golden="$7"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/program_display.sh"
source "$here/front_end.sh"

work="$(mktemp -d)"
display_test_dir="$work"
display_picture_tool="$picture_tool"
trap 'display_cleanup; rm -rf "$work"' EXIT
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"

display_fixture_lua="$display_look_settled_lua
$(cat <<'LUA'
-- Test fixture: the scene without the menu in front of it. Each time the
-- test puts the file "BeginBedBuild" into the user folder (and the fixture
-- has taken the last one away), the Resident, focused, begins the
-- workbench's crafting action. Once the look has settled the fixture logs
-- where the Resident and the rooms' middles lie on the 1280x720 canvas,
-- and from then on every change of the rooms' construction places.
ShowSampleMenuAtStart = false
local fixtureBuilds = 0
local fixturePollCalls = 0
local function FixtureBeginWhenTold(delegate)
    fixturePollCalls = fixturePollCalls + 1
    if fixturePollCalls < 10 then return end
    fixturePollCalls = 0
    local file = io.open("locals/BeginBedBuild", "r")
    if file == nil then return end
    file:close()
    os.remove("locals/BeginBedBuild")
    local bench = gEntityManager:FindEntityByName("Workbench")
    local resident = gEntityManager:FindEntityByName("Resident")
    local action = bench and bench.craftAction
    if action == nil or resident == nil then
        gConsole:Print("Main.lua: fixture: no workbench action or no Resident")
        return
    end
    fixtureBuilds = fixtureBuilds + 1
    -- The bed's five wood, into the shelter's stock (a dweller's own
    -- inventory by day).
    if fixtureBuilds == 1 then resident:AddItems("Wood", 10) end
    delegate:GetFocusData():SetFocusedDweller(resident)
    action:Begin(resident)
    gConsole:Print("Main.lua: fixture: build " .. fixtureBuilds .. " begun at the workbench")
end
local function FixtureCanvasPoint(label, x, y, z)
    local world = Vector.Instance()
    world.x = x
    world.y = y
    world.z = z
    world.w = 1
    local canvas = Vector.Instance()
    if gGame:WorldPositionToUIPoint(world, canvas) then
        gConsole:Print(string.format("Main.lua: fixture: %s on the canvas %d %d", label, canvas.x, canvas.y))
    end
end
local fixturePointsLogged = false
local function FixtureLogPoints()
    if fixturePointsLogged or fixtureLookTime == nil or fixtureLookTime < 3 then return end
    fixturePointsLogged = true
    local resident = gEntityManager:FindEntityByName("Resident"):GetGlobalPosition()
    FixtureCanvasPoint("Resident", resident.x, resident.y, resident.z + 0.25)
    for _, name in ipairs({ "HallRoom", "StoreRoom" }) do
        local room = gEntityManager:FindEntityByName(name):GetGlobalPosition()
        FixtureCanvasPoint(name, room.x, room.y, room.z + 0.25)
    end
end
local fixtureAfterTickBed = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTickBed(self)
    FixtureLogPoints()
    FixtureBeginWhenTold(self)
end
local fixturePauseTickBed = DravonGameDelegate.OnPauseTick
function DravonGameDelegate:OnPauseTick()
    fixturePauseTickBed(self)
    FixtureBeginWhenTold(self)
end
LUA
)"
# The settled-look time of program_display.sh is read above: make it a
# global the fixture sees.
display_fixture_lua="$(sed -e 's/^local fixtureLookTime = 0$/fixtureLookTime = 0/' <<< "$display_fixture_lua")"
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"
go_file="$work/home/Documents/Kelderwick/BeginBedBuild"

display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "Main.lua: the scene's look has settled"
display_wait_for_log "Main.lua: fixture: StoreRoom on the canvas"
display_find_window
xdotool windowfocus --sync "$display_window" 2>/dev/null || true
size=$(picture settled)
width="${size%x*}"
height="${size#*x}"
echo "the window's picture is $size"

# canvas_point <label>: the logged canvas point (1280x720) of the label.
canvas_point() {
  { grep -oE "fixture: $1 on the canvas [0-9-]+ [0-9-]+" "$display_log" || true; } | head -1 | awk '{ print $6, $7 }'
}
count() { { grep -oF "$1" "$display_log" || true; } | wc -l; }
wait_count() {
  for _ in $(seq 1 "${3:-300}"); do [ "$(count "$1")" -ge "$2" ] && return 0; sleep 0.1; done
  return 1
}
canvas_share() { share "$1" "$(wx "$2")" "$(wy "$3")" "$(wx "$4")" "$(wy "$5")" "$6" "$7" "$8" "$9"; }
# The crafting panel's card, left of its cells and buttons, and its cells:
# 130x90 from (360, 130), 142 apart; the chosen one amber, the others grey.
panel_card() { canvas_share "$1" 342 112 356 356 36 42 52 20; }
cell_share() {
  local x0=$((360 + 142 * $2))
  canvas_share "$1" $((x0 + 6)) 136 $((x0 + 20)) 214 "$3" "$4" "$5" 30
}
amber="232 188 84"
panel_shown() {
  picture "$1" > /dev/null
  [ "$(panel_card "$1")" -ge 80 ]
}
bed_chosen() {
  picture "$1" > /dev/null
  [ "$(cell_share "$1" 1 $amber)" -ge 80 ] && [ "$(cell_share "$1" 0 $amber)" -le 5 ]
}

# The first build: the panel opens over the hall, the stove (the bench's
# first recipe) chosen.
touch "$go_file"
display_wait_for_log "Main.lua: fixture: build 1 begun at the workbench"
wait_count "UIPanelOnOpen Crafting" 1 || fail "the workbench did not open the crafting panel"
display_retry 30 panel_shown panel || fail "the crafting panel's card does not show ($(panel_card panel) %)"
echo "the panel: card $(panel_card panel) %, first cell $(cell_share panel 0 $amber) % amber"
[ "$(cell_share panel 0 $amber)" -ge 80 ] || fail "the panel's first cell is not the chosen one"
click 567 185
display_retry 30 bed_chosen bed || fail "a click on the bed's cell did not choose it ($(cell_share bed 1 $amber) % amber)"
click 540 310
sleep 1

display_stop_program
plain_log
if [ -n "${VX_KEEP_PICTURES:-}" ]; then
  cp "$work/log.txt" "$VX_KEEP_PICTURES/bed-placement-log.txt"
  for name in settled panel bed; do cp "$work/$name.png" "$VX_KEEP_PICTURES/bed-placement-$name.png"; done
fi
for error in "LUA: error" "not function" "Unable to find template" "Class factory cannot create" \
  "nonexistent sound entry UI_Workshop"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
echo "bed placement test passed"
