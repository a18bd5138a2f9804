#!/usr/bin/env bash
# Building a bed at the hall's workbench in the running Shelter under Xvfb
# (program_display.sh), by mouse:
#  - once the scene's look has settled the test tells the fixture to go on
#    (a file in the user folder): the Resident, the handyman the bed's
#    recipe needs, given ten wood and standing by the store's middle,
#    begins the workbench's crafting action, and the bench opens the
#    crafting panel ("Crafting") for her order, its grid a cell per
#    recipe, the first (the components) chosen (pictured);
#  - xdotool clicks the bed's cell (it turns amber) and "BUTTON_CRAFT": the
#    panel closes and the placement shows the bed as a green ghost on the
#    store's free place with its OK and cancel panel (pictured, and
#    compared with its golden);
#  - the ghost is dragged with the mouse (button held) from the store onto
#    the hall's free place: it snaps there, its panel with it;
#  - OK is clicked: the bed's frame stands in the hall, and the hall's place
#    is taken by it (the placement's line for the room, "occupied 1 by" the
#    frame, when the next ghost looks at it);
#  - a second bed is ordered the same way; its ghost starts by the Resident,
#    at work on the frame in the hall, whose place the frame takes (greyed
#    out); dragged onto the store's place it turns green with OK enabled,
#    and Escape cancels its placement: the log holds the loading of the
#    sound "UI_WorkshopItemNotPlaced" (its own sound file, played for the
#    first time).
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
trap 'display_keep_pictures bed-placement; display_cleanup; rm -rf "$work"' EXIT
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"
# click <canvas x> <canvas y>: as front_end.sh's, but the pointer then rests
# over the dark yard left of the house, off the buttons and away from the
# window's edges, where it would scroll the camera.
click() {
  xdotool mousemove --window "$display_window" "$(wx "$1")" "$(wy "$2")"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.6
  xdotool mouseup 1
  sleep 0.3
  xdotool mousemove --window "$display_window" "$(wx 120)" "$(wy 200)" 2>/dev/null || true
}

display_fixture_lua="$display_look_settled_lua
$(cat <<'LUA'
-- Test fixture: the scene without the menu in front of it. Each time the
-- test puts the file "BeginBedBuild" into the user folder (and the fixture
-- has taken the last one away), the Resident begins the workbench's
-- crafting action (taken in hand for the opening only, so that the camera
-- stays where the settled look left it and no card covers the house). Once the look has settled the fixture logs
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
    -- She stands by the store's middle, where a new bed may go: the
    -- ghost starts on the store's free place.
    if fixtureBuilds == 1 then
        resident:AddItems("Wood", 10)
        local at = resident:GetGlobalPosition()
        local place = Vector.Instance()
        place.x = 9.6
        place.y = at.y
        place.z = at.z
        place.w = 1
        resident:SetGlobalPosition(place)
    end
    -- The panel opens for the dweller in the player's hands, so the camera
    -- stays: she is taken in hand for the opening and let go of at once.
    delegate:GetFocusData():SetFocusedDweller(resident)
    action:Begin(resident)
    delegate:GetFocusData():SetFocusedDweller(nil)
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
# The sample with the placement's line per room it looks at ("occupied 1
# by ..." once a room's place is taken).
mkdir -p "$work/sample"
cp -r "$sample/." "$work/sample/"
sed -i 's|^\( *\)<Prop Name="MenuSceneName" Value="MainMenu" />|&\n\1<Prop Name="DebugLogsCrafingLocations" Value="1" />|' \
  "$work/sample/common/MainConfig.bin.xml"
grep -q "DebugLogsCrafingLocations" "$work/sample/common/MainConfig.bin.xml" || fail "the placement's debug lines could not be switched on"
display_install_sample "$work" "$program" "$databuild" "$work/sample" "$langpack" "$dejavu"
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
# The crafting panel's card, between its list and the chosen item, and
# the list's cells (64 by 64, from their top left corners): the first
# under "Materials" (the components'), the bed's second under "For the
# shelter"; the chosen one amber, the others slate or grey.
panel_card() { canvas_share "$1" 546 112 572 640 36 42 52 20; }
first_cell="60 226"
bed_cell="124 324"
cell_share() {
  local x0 y0
  read -r x0 y0 <<< "$2"
  canvas_share "$1" $((x0 + 2)) $((y0 + 10)) $((x0 + 8)) $((y0 + 54)) "$3" "$4" "$5" 30
}
amber="196 160 88"
panel_shown() {
  picture "$1" > /dev/null
  [ "$(panel_card "$1")" -ge 80 ]
}
# The grid's selection look comes in after the card shows.
first_chosen() {
  picture "$1" > /dev/null
  [ "$(cell_share "$1" "$first_cell" $amber)" -ge 80 ]
}
bed_chosen() {
  picture "$1" > /dev/null
  [ "$(cell_share "$1" "$bed_cell" $amber)" -ge 80 ] && [ "$(cell_share "$1" "$first_cell" $amber)" -le 5 ]
}

# colour_box <picture> <r> <g> <b>: the box of the window's pixels within 8
# of the colour, as canvas "x0 y0 x1 y1" (rows scanned 4 canvas units apart);
# empty when none shows.
colour_box() {
  local y found top="" bottom="" left=100000 right=-1
  for ((y = 0; y < 720; y += 4)); do
    found=$("$picture_tool" columns "$work/$1.png" 0 "$(wy $y)" $((width - 1)) "$(wy $y)" "$2" "$3" "$4" 8)
    [ "$found" = "none" ] && continue
    [ -z "$top" ] && top=$y
    bottom=$y
    [ "${found% *}" -lt "$left" ] && left="${found% *}"
    [ "${found#* }" -gt "$right" ] && right="${found#* }"
  done
  [ -n "$top" ] || return 0
  echo $((left * 1280 / width)) "$top" $((right * 1280 / width)) "$bottom"
}
# middle_of <box>: its middle, "x y".
middle_of() { read -r x0 y0 x1 y1 <<< "$1"; echo $(((x0 + x1) / 2)) $(((y0 + y1) / 2)); }
# The placement panel's OK button in its enabled green and its cancel button,
# as the window shows them.
ok_green="113 189 103"
cancel_red="188 113 103"
ok_shown() {
  picture "$1" > /dev/null
  [ -n "$(colour_box "$1" $ok_green)" ] && [ -n "$(colour_box "$1" $cancel_red)" ]
}
# order_bed <build>: the Resident begins the workbench's action, the panel
# opens, the bed's cell and Build are clicked; the placement begins.
order_bed() {
  touch "$go_file"
  display_wait_for_log "Main.lua: fixture: build $1 begun at the workbench"
  wait_count "UIPanelOnOpen Crafting" "$1" || fail "the workbench did not open the crafting panel (build $1)"
  display_retry 30 panel_shown "panel$1" || fail "the crafting panel's card does not show ($(panel_card "panel$1") %)"
  display_retry 10 first_chosen "first$1" || fail "the panel's first cell is not the chosen one ($(cell_share "first$1" "$first_cell" $amber) % amber)"
  echo "build $1: the panel's card $(panel_card "panel$1") %, first cell $(cell_share "first$1" "$first_cell" $amber) % amber"
  # On a loaded machine a click can come and go between two of the
  # program's frames: choosing a cell again changes nothing, so the click is
  # tried again; Build only while the panel still shows.
  local tries=0
  until click 156 356 && display_retry 10 bed_chosen "bed$1"; do
    tries=$((tries + 1))
    [ "$tries" -lt 3 ] || fail "a click on the bed's cell did not choose it ($(cell_share "bed$1" "$bed_cell" $amber) % amber)"
  done
  tries=0
  until click 655 616 && display_retry 10 placing "placing$1"; do
    tries=$((tries + 1))
    [ "$tries" -lt 3 ] && panel_shown "panel$1" || fail "no placement panel shows after Build (build $1)"
  done
}
# placing_over <picture>: the placement panel has gone.
placing_over() {
  picture "$1" > /dev/null
  [ -z "$(colour_box "$1" $cancel_red)" ]
}
# placing <picture>: the crafting panel has gone and the placement panel's
# cancel button shows.
placing() {
  picture "$1" > /dev/null
  [ "$(panel_card "$1")" -le 20 ] && [ -n "$(colour_box "$1" $cancel_red)" ]
}

# drag <from x> <from y> <to x> <to y>: the left button held from one canvas
# point to the other in steps, as a hand drags; the pointer then rests over
# the dark yard.
drag() {
  xdotool mousemove --window "$display_window" "$(wx "$1")" "$(wy "$2")"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.4
  local step
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$display_window" "$(wx $(($1 + ($3 - $1) * step / 8)))" "$(wy $(($2 + ($4 - $2) * step / 8)))"
    sleep 0.15
  done
  sleep 0.4
  xdotool mouseup 1
  sleep 0.3
  xdotool mousemove --window "$display_window" "$(wx 120)" "$(wy 200)"
}
# The rooms' middles just above their floors, as the fixture logged them.
read -r store_x store_y <<< "$(canvas_point StoreRoom)"
read -r hall_x hall_y <<< "$(canvas_point HallRoom)"
[ -n "$store_x" ] && [ -n "$hall_x" ] || fail "the fixture logged no canvas point of the rooms"
# in_hall <picture>: the placement panel's OK shows over the hall's half of
# the house.
in_hall() {
  ok_shown "$1" || return 1
  read -r ok_x _ <<< "$(middle_of "$(colour_box "$1" $ok_green)")"
  [ "$ok_x" -lt $(((store_x + hall_x) / 2)) ]
}

# scaled_rect <x0 y0 x1 y1>: a place of the 888x500 window in the picture's pixels.
scaled_rect() { echo $(($1 * width / 888)) $(($2 * height / 500)) $(($3 * width / 888)) $(($4 * height / 500)); }
# The first build: the ghost starts on the store's free place by the
# Resident, green under its panel, whose OK is enabled.
order_bed 1
display_retry 30 ok_shown ghost || fail "the ghost on the store's place shows no enabled OK"
# What moves while the game is paused for the placement, left out of the
# comparisons: the smoke by the hall lamp, the stove's fire and the entry's
# light, and the figures upstairs beyond the window.
moving="$(scaled_rect 335 290 450 415) $(scaled_rect 140 225 270 415) $(scaled_rect 500 150 650 255)"
# The picture once two taken half a second apart match (the scene's look
# still settling).
resting=""
for attempt in $(seq 1 40); do
  sleep 0.5
  picture "ghost$attempt" > /dev/null
  if [ "$attempt" -gt 1 ] && env -u VX_UPDATE_GOLDENS "$picture_tool" compare "$work/ghost$attempt.png" \
    "$work/ghost$((attempt - 1)).png" 8 200 $moving > /dev/null 2>&1; then
    resting="$attempt"
    break
  fi
done
[ -n "$resting" ] || fail "the picture of the ghost did not come to rest"
cp "$work/ghost$resting.png" "$work/ghost.png"
echo "the ghost's panel: OK at $(colour_box ghost $ok_green), cancel at $(colour_box ghost $cancel_red)"
# The picture: the house with the bed's green ghost standing in the store
# and its panel above it, the HUD and the items' icons hidden.
"$picture_tool" compare "$work/ghost.png" "$golden" 8 2500 \
  $moving ||
  fail "the ghost and its panel differ from the golden"
# The ghost is taken where it stands and dragged onto the hall's place: it
# snaps there with its panel, OK enabled.
# A drag lost whole on a loaded machine leaves the ghost where it stood:
# it is dragged again.
tries=0
until drag "$store_x" "$store_y" "$hall_x" "$hall_y" && display_retry 10 in_hall dragged; do
  tries=$((tries + 1))
  [ "$tries" -lt 3 ] && ok_shown dragged || fail "the ghost was not dragged onto the hall's place"
done
grep -qE "DebugLogsCrafingLocations Room HallRoom: construction 1, tag 1, occupied 0 " "$display_log" ||
  fail "the dragged ghost did not find the hall free"
# A quick click, the pointer away at once (a pointer resting by the
# window's edges scrolls the camera, and the panel with it).
read -r ok_x ok_y <<< "$(middle_of "$(colour_box dragged $ok_green)")"
tries=0
until xdotool mousemove --window "$display_window" "$(wx "$ok_x")" "$(wy "$ok_y")" click 1 \
  mousemove --window "$display_window" "$(wx 120)" "$(wy 200)" && display_retry 10 placing_over placed; do
  tries=$((tries + 1))
  [ "$tries" -lt 3 ] || fail "OK did not end the first placement"
done
# The second ghost starts by the Resident: wait until she has walked to the
# frame and taken up its work, however slowly a loaded machine runs.
at_the_frame() { grep -qE "WorkbenchCraftAction of [^:]*Shelter/BedFrame[^:]*: OnBegin Resident" "$display_log"; }
display_retry 30 at_the_frame || fail "the Resident did not take up the work at the bed's frame"

# in_store <picture>: the placement panel's OK shows enabled over the
# store's half of the house.
in_store() {
  ok_shown "$1" || return 1
  read -r ok_x _ <<< "$(middle_of "$(colour_box "$1" $ok_green)")"
  [ "$ok_x" -gt $(((store_x + hall_x) / 2)) ]
}
# The second build: the ghost starts by the Resident, at work on the frame
# in the hall, whose place is taken (greyed out, OK disabled); dragged onto
# the store's place, free, it turns green, and Escape puts the bed back
# unplaced.
order_bed 2
sleep 0.5
picture taken > /dev/null
[ -z "$(colour_box taken $ok_green)" ] || fail "the second ghost shows an enabled OK on the hall's taken place"
tries=0
until drag "$hall_x" "$hall_y" "$store_x" "$store_y" && display_retry 10 in_store dragged2; do
  tries=$((tries + 1))
  [ "$tries" -lt 3 ] || fail "the second ghost was not dragged onto the store's place"
done
press_escape
display_retry 30 placing_over after || fail "Escape did not end the second placement"
wait_count "Loading sound: UI_WorkshopItemNotPlaced.ogg" 1 || fail "the cancelled placement played no UI_WorkshopItemNotPlaced"

display_stop_program
plain_log
grep -c "UIPanelOnOpen Crafting" "$work/log.txt" | grep -qx 2 || fail "the crafting panel did not open exactly twice"
grep -qE "DebugLogsCrafingLocations Room StoreRoom: construction 1, tag 1, occupied 0 " "$work/log.txt" ||
  fail "the first ghost did not find the store free"
taken=$(grep -oE "DebugLogsCrafingLocations Room HallRoom: construction 1, tag 1, occupied 1 by [^,]*" "$work/log.txt" | tail -1)
[ -n "$taken" ] || fail "the hall's place is not taken after the first bed was dragged there and placed"
echo "the hall after the first bed: ${taken#DebugLogsCrafingLocations }"
case "$taken" in *BedFrame*) ;; *) fail "the hall's place is taken by something else than the bed's frame: $taken" ;; esac
if grep -qE "DebugLogsCrafingLocations Room StoreRoom: construction 1, tag 1, occupied 1 " "$work/log.txt"; then
  fail "the store's place was taken, although the bed was dragged away from it"
fi
grep -qF "Loading sound: UI_WorkshopItemNotPlaced.ogg" "$work/log.txt" || fail "the cancelled placement played no UI_WorkshopItemNotPlaced"
for error in "LUA: error" "not function" "Unable to find template" "Class factory cannot create" \
  "nonexistent sound entry UI_Workshop" "Crafting error!"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
echo "bed placement test passed"
