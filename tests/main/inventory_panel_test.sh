#!/usr/bin/env bash
# The storage screen of the running Shelter under Xvfb (program_display.sh),
# by mouse:
#  - once the scene's look has settled the test tells the fixture to go on
#    (a file in the user folder): two coffee and three wood go into the
#    shelter's stock and the Resident begins the store's supply crate's
#    search ("ScavengeAction"); done, it hands the crate's supplies over
#    and, by day, the "Inventory" panel opens with the shelter's stock
#    beside the crate (pictured: both grids show their titled cells);
#  - a second click on the crate's first cell (chosen as the panel opens)
#    moves one of its vegetables into the stock, a drag of the crate's
#    bandages onto the stock's page moves the whole cell, "Take all" the
#    rest: the fixture logs the stock and the crate whenever they change,
#    and the test reads them there; a click or drag lost on a loaded
#    machine is tried again;
#  - Escape leaves the panel: the emptied crate's boards play their "open"
#    animation (the fixture logs its node swinging);
#  - the HUD's "InventoryButton" opens the shelter's storage alone with its
#    written description (pictured: the description's text shows).
# Arguments: the program, the data build tool, the sample data folder, the
# picture tool (vx_window_picture), the language-pack tool, DejaVu Sans.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/program_display.sh"
source "$here/front_end.sh"

display_open_test inventory "$@"

display_fixture_lua="$display_look_settled_lua
$(cat <<'LUA'
-- Test fixture: the scene without the menu in front of it. Once the test
-- has put the file "SearchSupplyCrate" into the user folder, two coffee and
-- three wood go into the shelter's stock and the Resident begins the supply
-- crate's search. Every tenth tick (paused or not) the
-- fixture logs what the shelter's stock holds of the crate's supplies and
-- how many stacks the crate holds, whenever that changes; every tick it
-- looks at the crate's boards, and once they swing (their node "Lid" away
-- from where it rests) it logs that they do.
ShowSampleMenuAtStart = false
local kSupplies = { "Wood", "Vegetables", "Bandages", "Book", "Crowbar", "Lockpicks" }
local fixtureSearchBegun = false
local fixtureCalls = 0
local fixtureLastSupplies = nil
local fixtureLidRest = nil
local fixtureLidSwung = false
local function FixtureLid(crate)
    local boards = crate and crate:GetChildByName("~Crate") or (crate and crate:GetChild(0))
    if boards == nil or boards.GetHierarchySubobjectIndex == nil then return nil end
    local node = boards:GetHierarchySubobjectIndex("Lid")
    if node == nil or node < 0 then return nil end
    local at = Vector.Instance()
    boards:GetGlobalHierarchyPositionVector(node, at)
    return at
end
local function FixtureWatch()
    local crate = gEntityManager:FindEntityByName("SupplyCrate")
    if crate == nil then return end
    -- The boards' swing lasts a moment: looked at every tick.
    if fixtureLidRest and not fixtureLidSwung then
        local lid = FixtureLid(crate)
        if lid and (math.abs(lid.x - fixtureLidRest.x) > 0.003 or math.abs(lid.y - fixtureLidRest.y) > 0.003) then
            fixtureLidSwung = true
            gConsole:Print("Main.lua: fixture: the crate's boards swing open")
        end
    end
    fixtureCalls = fixtureCalls + 1
    if fixtureCalls < 10 then return end
    fixtureCalls = 0
    if not fixtureSearchBegun then
        local file = io.open("locals/SearchSupplyCrate", "r")
        if file ~= nil then
            file:close()
            os.remove("locals/SearchSupplyCrate")
            local resident = gEntityManager:FindEntityByName("Resident")
            if resident == nil or crate.searchAction == nil then
                gConsole:Print("Main.lua: fixture: no Resident or no search on the crate")
                return
            end
            fixtureSearchBegun = true
            -- Something in the shelter's stock already (a dweller's own
            -- inventory by day): the stock's grid has cells of its own.
            resident:AddItems("Coffee", 2)
            resident:AddItems("Wood", 3)
            fixtureLidRest = FixtureLid(crate)
            crate.searchAction:Begin(resident)
            gConsole:Print("Main.lua: fixture: the Resident searches the supply crate")
        end
    end
    local counts = {}
    for _, name in ipairs(kSupplies) do
        counts[#counts + 1] = name .. " " .. gDravonGlobalState:GetGlobalItemCount(name)
    end
    local line = "stock " .. table.concat(counts, ", ") .. "; crate stacks " .. crate:GetEquipmentCount()
    if line ~= fixtureLastSupplies then
        fixtureLastSupplies = line
        gConsole:Print("Main.lua: fixture: " .. line)
    end
end
local fixtureAfterTickCrate = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTickCrate(self)
    FixtureWatch()
end
local fixturePauseTickCrate = DravonGameDelegate.OnPauseTick
function DravonGameDelegate:OnPauseTick()
    fixturePauseTickCrate(self)
    FixtureWatch()
end
LUA
)"
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"
go_file="$work/home/Documents/Kelderwick/SearchSupplyCrate"

display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "Main.lua: the scene's look has settled"
display_find_window
xdotool windowfocus --sync "$display_window" 2>/dev/null || true
front_end_measure settled

# The pages, their cells and the texts, as the recipes colour them: a
# page's dark slate, an item cell's slate tile, the groups' titles (the
# first group's, over its row) and the page's light texts.
page="34 38 44"
cell="58 66 80"
title="230 200 140"
light="225 220 205"
# canvas_share <picture> <x0 y0 x1 y1> <r g b> <tolerance>: % of that canvas
# rectangle near the colour.
canvas_share() { share "$1" "$(wx "$2")" "$(wy "$3")" "$(wx "$4")" "$(wy "$5")" "$6" "$7" "$8" "$9"; }
# The two pages: the stock's on the left (x 180 to 680), the crate's on the
# right (x 700 to 1200), from y 40 to 580; their grids from y 90.
left_page() { canvas_share "$1" 190 480 670 570 $page 12; }
right_page() { canvas_share "$1" 710 470 1190 570 $page 12; }
left_cells() { canvas_share "$1" 190 90 670 450 $cell 10; }
right_cells() { canvas_share "$1" 710 90 1190 450 $cell 10; }
left_titles() { canvas_share "$1" 190 92 450 114 $title 24; }
right_titles() { canvas_share "$1" 710 92 970 114 $title 24; }
both_grids() {
  picture "$1" > /dev/null
  [ "$(left_page "$1")" -ge 60 ] && [ "$(right_page "$1")" -ge 60 ] && [ "$(left_cells "$1")" -ge 1 ] &&
    [ "$(right_cells "$1")" -ge 2 ] && [ "$(left_titles "$1")" -ge 3 ] && [ "$(right_titles "$1")" -ge 3 ]
}
grids_report() {
  echo "pages $(left_page "$1") % and $(right_page "$1") %, cells $(left_cells "$1") % and $(right_cells "$1") %," \
    "titles $(left_titles "$1") % and $(right_titles "$1") %"
}
# The crate's first cell (its first group's, food) and the first of its
# second group (medicine), as the grid lays them out: cells of 64 by 64 in
# rows under each group's title, 98 apart.
crate_first_x=742
crate_first_y=147
crate_second_y=245

# The fixture's lines of the stock and the crate, and the last one's value
# of an item ("crate stacks" for the crate).
stock_lines() { { grep -oF "fixture: stock " "$display_log" || true; } | wc -l; }
last_stock() { plain_log; grep -F "fixture: stock " "$work/log.txt" | tail -1; }
stock_of() { last_stock | grep -oE "$1 [0-9]+" | awk '{ print $NF }'; }
# until_stock_changes <lines before>: up to 10 s for a new line.
until_stock_changes() {
  for _ in $(seq 1 100); do [ "$(stock_lines)" -gt "$1" ] && return 0; sleep 0.1; done
  return 1
}
# act_until_stock_changes <what> <command>...: the command (a click, a drag)
# again until the fixture logs a change, three times at most: on a loaded
# machine a click can come and go between two of the program's frames.
act_until_stock_changes() {
  local what="$1" before tries=0
  shift
  before=$(stock_lines)
  until "$@" && until_stock_changes "$before"; do
    tries=$((tries + 1))
    [ "$tries" -lt 3 ] || fail "$what changed nothing in the stock or the crate ($(last_stock))"
  done
  echo "$what: $(last_stock)"
}
# drag <from x> <from y> <to x> <to y>: the left button held from one canvas
# point to the other in steps, as a hand drags.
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
  xdotool mousemove --window "$display_window" "$(wx 640)" "$(wy 710)"
}

# The search, and the panel it opens by day.
touch "$go_file"
display_wait_for_log "Main.lua: fixture: the Resident searches the supply crate"
display_wait_for_log "SupplyCrate SupplyCrate: searched by Resident, hands over what it holds"
wait_opened Inventory 1 || fail "the crate's search did not open the Inventory panel"
# The panel fades in while the camera turns to the Resident.
display_retry 30 both_grids panel || fail "the panel does not show both grids ($(grids_report panel))"
echo "the panel: $(grids_report panel)"
[ "$(stock_of Vegetables)" = 0 ] && [ "$(stock_of Bandages)" = 0 ] && [ "$(stock_of "crate stacks")" = 6 ] ||
  fail "the crate's supplies are not all in the crate at the panel's start ($(last_stock))"

# The crate's first cell is chosen as the panel opens: a click on it, the
# second, moves one of its three vegetables into the stock.
act_until_stock_changes "the second click on the crate's vegetables" click $crate_first_x $crate_first_y
[ "$(stock_of Vegetables)" = 1 ] || fail "the second click moved $(stock_of Vegetables) vegetables, not one"
# The medicine's cell chosen (a first click moves nothing), then dragged
# onto the stock's page: both bandages move, the whole cell.
click $crate_first_x $crate_second_y
sleep 1
[ "$(stock_of Bandages)" = 0 ] || fail "a first click on the bandages moved them"
act_until_stock_changes "the drag of the crate's bandages" drag $crate_first_x $crate_second_y 430 400
[ "$(stock_of Bandages)" = 2 ] || fail "the drag moved $(stock_of Bandages) bandages, not the cell's two"
picture dragged > /dev/null
# "Take all" takes the rest.
act_until_stock_changes "Take all" click 750 682
[ "$(stock_of "crate stacks")" = 0 ] || fail "Take all left $(stock_of "crate stacks") stacks in the crate"
for supply in "Wood 9" "Vegetables 3" "Bandages 2" "Book 1" "Crowbar 1" "Lockpicks 4"; do
  last_stock | grep -qF "$supply" || fail "the stock does not hold $supply after Take all ($(last_stock))"
done

# Escape leaves the panel; the crate, emptied now, plays its "open".
press_escape
display_wait_for_log "Main.lua: fixture: the crate's boards swing open"

# The HUD's stores button: the stock alone, with the shelter's description.
info_text() { canvas_share "$1" 720 60 1180 560 $light 30; }
single_screen() {
  picture "$1" > /dev/null
  [ "$(left_page "$1")" -ge 60 ] && [ "$(left_cells "$1")" -ge 2 ] && [ "$(info_text "$1")" -ge 1 ] &&
    [ "$(right_cells "$1")" -eq 0 ]
}
single_report() { echo "page $(left_page "$1") %, cells $(left_cells "$1") %, description $(info_text "$1") %, right cells $(right_cells "$1") %"; }
tries=0
until click 1040 42 && wait_opened Inventory 2; do
  tries=$((tries + 1))
  [ "$tries" -lt 3 ] || fail "the HUD's stores button did not open the Inventory panel"
done
display_retry 30 single_screen storage || fail "the stock does not show alone with its description ($(single_report storage))"
echo "the storage: $(single_report storage)"
press_escape
display_stop_program
plain_log
log_forbid "Animation open not found" "LUA: error" "LUA_ERROR"
echo "inventory panel test passed"
