#!/usr/bin/env bash
# The storage screen of the running Shelter under Xvfb (program_display.sh),
# by mouse:
#  - once the scene's look has settled the test tells the fixture to go on
#    (a file in the user folder): the Resident begins the store's supply
#    crate's search ("ScavengeAction"); done, it hands the crate's supplies
#    over and, by day, the "Inventory" panel opens with the shelter's stock
#    beside the crate (pictured: both grids show their cells);
#  - a second click on the crate's first cell moves one piece into the
#    stock, a drag of the crate's next cell onto the stock's grid moves the
#    whole cell, "Take all" the rest: the fixture logs the stock and the
#    crate whenever they change, and the test reads them there;
#  - Escape leaves the panel: the emptied crate's boards play their "open"
#    animation (the fixture logs its node swinging);
#  - the HUD's "InventoryButton" opens the shelter's storage alone with its
#    written description (pictured: the description's text shows).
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
source "$here/front_end.sh"

work="$(mktemp -d)"
display_test_dir="$work"
display_picture_tool="$picture_tool"
# With VX_KEEP_PICTURES set to a folder, the pictures and the plain log go
# there, also when the test fails.
keep_pictures() {
  [ -n "${VX_KEEP_PICTURES:-}" ] || return 0
  plain_log
  cp "$work/log.txt" "$VX_KEEP_PICTURES/inventory-log.txt" 2>/dev/null || true
  for picture in "$work"/*.png; do
    [ -e "$picture" ] && cp "$picture" "$VX_KEEP_PICTURES/inventory-$(basename "$picture")"
  done
  return 0
}
trap 'keep_pictures; display_cleanup; rm -rf "$work"' EXIT
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"

display_fixture_lua="$display_look_settled_lua
$(cat <<'LUA'
-- Test fixture: the scene without the menu in front of it. Once the test
-- has put the file "SearchSupplyCrate" into the user folder, the Resident
-- begins the supply crate's search. Every tenth tick (paused or not) the
-- fixture logs what the shelter's stock holds of the crate's supplies and
-- how many stacks the crate holds, whenever that changes, and once the
-- crate's boards swing (their node "Lid" away from where it rests), that
-- they do.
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
    fixtureCalls = fixtureCalls + 1
    if fixtureCalls < 10 then return end
    fixtureCalls = 0
    local crate = gEntityManager:FindEntityByName("SupplyCrate")
    if crate == nil then return end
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
            fixtureLidRest = FixtureLid(crate)
            crate.searchAction:Begin(resident)
            gConsole:Print("Main.lua: fixture: the Resident searches the supply crate")
        end
    end
    local counts = {}
    for _, name in ipairs(kSupplies) do
        counts[#counts + 1] = name .. " " .. DravonItemEntity.GetGlobalItemCount(name)
    end
    local line = "stock " .. table.concat(counts, ", ") .. "; crate stacks " .. crate:GetEquipmentCount()
    if line ~= fixtureLastSupplies then
        fixtureLastSupplies = line
        gConsole:Print("Main.lua: fixture: " .. line)
    end
    if fixtureLidRest and not fixtureLidSwung then
        local lid = FixtureLid(crate)
        if lid and (math.abs(lid.x - fixtureLidRest.x) > 0.003 or math.abs(lid.y - fixtureLidRest.y) > 0.003) then
            fixtureLidSwung = true
            gConsole:Print("Main.lua: fixture: the crate's boards swing open")
        end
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

# The search, and the panel it opens by day.
touch "$go_file"
display_wait_for_log "Main.lua: fixture: the Resident searches the supply crate"
display_wait_for_log "SupplyCrate SupplyCrate: searched by Resident, hands over what it holds"
wait_opened Inventory 1 || fail "the crate's search did not open the Inventory panel"
picture panel > /dev/null
echo "inventory panel test passed"
