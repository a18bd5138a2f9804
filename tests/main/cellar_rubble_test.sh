#!/usr/bin/env bash
# The Shelter's cellar and its rubble heap under Xvfb (program_display.sh),
# played by the pointer alone:
#  - as the Shelter is set up the rubble heap in the cellar switches the
#    walking node under it off ("CellarRubble CellarRubble: the way past 8.5
#    -4.0 is blocked");
#  - once the scene's look has settled, a click on the Resident gives her
#    the focus; the pointer held at the window's bottom edge scrolls the
#    camera down to the cellar (the scene's camera box reaches it), and the
#    picture then shows the heap's icon (the atlas's teal disc) over it;
#  - a click on the heap's action icon orders her to clear it: she walks to
#    the store's hatch, climbs down the cellar's ladder (her walk to the
#    heap arrives on the cellar's floor), begins the chopping action there
#    ("ChopAction of CellarRubble: OnBegin Resident") and completes it
#    ("OnComplete 0"); the chopping component replaces the heap by its
#    debris, and the heap, gone, switches the node back on ("... is open");
#  - a click on the cellar's floor beyond where the heap lay then walks her
#    there: the far part of the cellar is open. No path goes unfound, no
#    script fails, nothing is refused.
# The civilians' own walks are leaves (shelter_still_civilians): only the
# player's orders move her.
# Arguments: the program, the data build tool, the sample data folder, the
# picture tool (vx_window_picture), the language-pack tool, DejaVu Sans.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/program_display.sh"
source "$here/front_end.sh"

display_open_test cellar-rubble "$@"

display_fixture_lua="$display_look_settled_lua
$(cat <<'LUA'
-- Test fixture: each time the test puts the file "Measure" into the user
-- folder, the canvas points (1280x720) of the Resident, of the rubble
-- heap's action icon (seven tenths up its 1 m, where the game hangs it) and
-- of a floor point in the cellar's far part, and whether the heap is there,
-- are logged once, with a running count.
ShowSampleMenuAtStart = false
local fixtureMeasures = 0
local fixtureCalls = 0
local function FixturePoint(label, x, y, z)
    local world = Vector.Instance()
    world.x = x
    world.y = y
    world.z = z
    world.w = 1
    local canvas = Vector.Instance()
    if gGame:WorldPositionToUIPoint(world, canvas) then
        gConsole:Print(string.format("Main.lua: fixture: %d %s on the canvas %d %d", fixtureMeasures, label,
            canvas.x, canvas.y))
    end
end
local function FixtureMeasure()
    fixtureCalls = fixtureCalls + 1
    if fixtureCalls < 10 then return end
    fixtureCalls = 0
    local file = io.open("locals/Measure", "r")
    if file == nil then return end
    file:close()
    os.remove("locals/Measure")
    fixtureMeasures = fixtureMeasures + 1
    local resident = gEntityManager:FindEntityByName("Resident")
    if resident then
        local at = resident:GetGlobalPosition()
        FixturePoint("Resident", at.x, at.y, at.z + 0.3)
    end
    local rubble = gEntityManager:FindEntityByName("CellarRubble")
    if rubble then
        local at = rubble:GetGlobalPosition()
        FixturePoint("icon", at.x, at.y, at.z + 0.7)
    end
    FixturePoint("far", 12.5, 0.0, -2.5)
    gConsole:Print(string.format("Main.lua: fixture: %d rubble %s", fixtureMeasures, tostring(rubble ~= nil)))
end
local fixtureAfterTickCellar = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTickCellar(self)
    FixtureMeasure()
end
LUA
)"
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"
measure_file="$work/home/Documents/Kelderwick/Measure"

display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "Main.lua: the scene's look has settled"
display_find_window
xdotool windowfocus --sync "$display_window" 2>/dev/null || true
front_end_measure settled

# measure: the fixture's next set of points; its number.
measures=0
measure() {
  measures=$((measures + 1))
  touch "$measure_file"
  display_wait_for_log "Main.lua: fixture: $measures rubble"
}
# canvas_point <label>: the last measured canvas point of the label, "x y".
canvas_point() {
  { grep -oE "fixture: $measures $1 on the canvas [0-9-]+ [0-9-]+" "$display_log" || true; } | tail -1 |
    awk '{ print $7, $8 }'
}
world_click() {
  xdotool mousemove --window "$display_window" "$(wx "$2")" "$(wy "$3")"
  sleep 0.3
  xdotool mousedown "$1"
  sleep 0.3
  xdotool mouseup "$1"
}
# click_until <canvas x> <canvas y> <log text> [count before]: clicks until
# the log has the text once more, three times at most, 5 s apart (a click
# the display drops is clicked again, as a player would).
click_until() {
  local before
  before=$(count "$3")
  for _ in 1 2 3; do
    world_click 1 "$1" "$2"
    wait_count "$3" $((before + 1)) 50 && return 0
  done
  return 1
}
# The rubble's icon, the teal disc of the icon atlas, in a box of 30 canvas
# units around its measured point.
teal="30 160 190 40"
icon_share() { canvas_share "$1" $(($2 - 15)) $(($3 - 15)) $(($2 + 15)) $(($3 + 15)) $teal; }

measure
read -r resident_x resident_y <<< "$(canvas_point Resident)"
[ -n "${resident_y:-}" ] || fail "the fixture logged no canvas point for the Resident"
picture house > /dev/null
click_until "$resident_x" "$resident_y" "[Input] Resident took the focus" || fail "a click on the Resident did not focus her"

# The pointer at the bottom edge scrolls the camera down until the camera's
# box stops it (the cellar's floor at z -4 comes into view).
xdotool mousemove --window "$display_window" "$(wx 640)" $((height - 1))
scrolled() {
  local before after
  measure
  before=$(canvas_point icon)
  sleep 1
  measure
  after=$(canvas_point icon)
  [ "$before" = "$after" ]
}
sleep 2
display_retry 60 scrolled || fail "the camera did not come to rest at the bottom edge"
xdotool mousemove --window "$display_window" "$(wx 640)" "$(wy 300)"
sleep 0.5
measure
read -r icon_x icon_y <<< "$(canvas_point icon)"
read -r far_x far_y <<< "$(canvas_point far)"
echo "the rubble's icon at $icon_x,$icon_y; the cellar's far floor at $far_x,$far_y"
[ "$icon_y" -gt 0 ] && [ "$icon_y" -lt 600 ] || fail "the rubble's icon is not in view after the scroll ($icon_x,$icon_y)"
icon_drawn() { picture cellar > /dev/null && [ "$(icon_share cellar "$icon_x" "$icon_y")" -ge 25 ]; }
display_retry 30 icon_drawn || fail "no icon over the rubble ($(icon_share cellar "$icon_x" "$icon_y") % teal)"
echo "the rubble's icon: $(icon_share cellar "$icon_x" "$icon_y") % teal"

click_until "$icon_x" "$icon_y" "ChopAction of CellarRubble: OnBegin Resident" ||
  fail "a click on the rubble's icon did not send the Resident to clear it"
wait_count "ChopAction of CellarRubble: OnComplete 0" 1 600 || fail "the Resident did not clear the rubble"
display_wait_for_log "CellarRubble CellarRubble: the way past 8.5 -4.0 is open"
measure
grep -qF "fixture: $measures rubble false" "$display_log" || fail "the rubble is still there once cleared"

# The far part of the cellar, open now.
orders=$(count "[Input] Resident ordered to walk")
click_until "$far_x" "$far_y" "[Input] Resident ordered to walk" || fail "a click on the cellar's floor ordered no walk"
arrived_far() { grep -qE "Resident arrived at 1[1-3]\.[0-9]+ [-0-9.]+ -[34]\.[0-9]+" "$display_log"; }
display_retry 60 arrived_far || fail "the Resident did not walk into the cellar's far part"
picture cleared > /dev/null
display_stop_program
plain_log

# (A walk order's click marker has no template in the sample: its empty
# name is logged as not found, and only the Shelter's own are looked for.)
log_forbid "LUA: error" "not function" "Path not found" "refus" "Subrecipe [" "Unable to find template: Shelter" \
  "Unable to load template" "Class factory cannot create" "the destination's item or action is gone"
# Down the ladder: her walk to the heap arrives on the cellar's floor (4 m
# below the store's) before the clearing begins.
climb=$(grep -nE "Resident arrived at [0-9.]+ [-0-9.]+ -[34]\.[0-9]+ \(ChopAction\)" "$work/log.txt" | head -1 | cut -d: -f1)
begin=$(log_line_of "ChopAction of CellarRubble: OnBegin Resident")
blocked=$(log_line_of "CellarRubble CellarRubble: the way past 8.5 -4.0 is blocked")
[ -n "$blocked" ] || fail "the rubble never blocked the way"
[ -n "$climb" ] && [ "$climb" -lt "$begin" ] || fail "the Resident began clearing without climbing down to the cellar"
grep -E "ordered to|received a go-to to|SpecialMovementModeAnimation|arrived at|CellarRubble|ChopAction" \
  "$work/log.txt" | head -20
echo "cellar rubble test passed"
