#!/usr/bin/env bash
# The hall's workbench and its crafting action's icon in the running
# Shelter under Xvfb (program_display.sh):
#  - once the scene's look has settled (the game paused there), the
#    window's picture shows the bench's icon in its enabled look: the teal
#    disc of the icon atlas UI/ActionIcons_8x8 above the bench, with its
#    count, the "1" of the first item of an order, in the count's white;
#  - the test then tells the fixture to go on (a file in the user folder),
#    which begins the bench's crafting action for the Resident; the bench
#    begins its run for him (the crafting panel opens for the order; Build
#    orders its first item with the broken carbine the fixture gave) and a
#    second picture shows the icon in its in-use look;
#  - the log holds the action's begin for the Resident, the bench's run
#    waiting for the panel's choice, and no script error.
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

go_file="BeginWorkbenchCraft"
display_fixture_lua="$display_look_settled_lua
$(cat <<'LUA'
-- Test fixture: the scene without the menu in front of it, paused once its
-- look has settled; once the test has put the file "BeginWorkbenchCraft"
-- into the user folder, the game goes on and the Resident begins the
-- workbench's crafting action.
ShowSampleMenuAtStart = false
fixturePauseWhenSettled = true
local fixtureBegun = false
local fixturePollCalls = 0
local function FixtureBeginCraftWhenTold()
    if fixtureBegun then return end
    fixturePollCalls = fixturePollCalls + 1
    if fixturePollCalls < 10 then return end
    fixturePollCalls = 0
    local file = io.open("locals/BeginWorkbenchCraft", "r")
    if file == nil then return end
    file:close()
    fixtureBegun = true
    gGame:Pause(false)
    local bench = gEntityManager:FindEntityByName("Workbench")
    local resident = gEntityManager:FindEntityByName("Resident")
    local action = bench and bench.craftAction
    if action == nil or resident == nil then
        gConsole:Print("Main.lua: fixture: no workbench action or no Resident")
        return
    end
    -- What the first item the panel offers needs (the components, salvaged
    -- from a broken carbine), so that Build orders it.
    resident:AddItems("BrokenCarbine", 1)
    action:Begin(resident)
    gConsole:Print("Main.lua: fixture: began the workbench's crafting, running " .. tostring(action:GetIsRunning()))
end
-- The Resident is the focused dweller once the morning is over (after the
-- morning's own choice was let go of), so that the icons above the items
-- are his: what he can do there.
local fixtureFocusTicks = 0
local function FixtureFocusTheResident(delegate)
    if fixtureFocusTicks < 0 or not fixtureMorningIsOver() then return end
    fixtureFocusTicks = fixtureFocusTicks + 1
    if fixtureFocusTicks < 3 then return end
    fixtureFocusTicks = -1
    delegate:GetFocusData():SetFocusedDweller(gEntityManager:FindEntityByName("Resident"))
    gConsole:Print("Main.lua: fixture: the Resident is focused")
end
local fixtureCraftAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureCraftAfterTick(self)
    FixtureFocusTheResident(self)
    FixtureBeginCraftWhenTold()
end
local fixtureCraftPauseTick = DravonGameDelegate.OnPauseTick
function DravonGameDelegate:OnPauseTick()
    fixtureCraftPauseTick(self)
    FixtureBeginCraftWhenTold()
end
LUA
)"
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"

display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "Main.lua: the scene's look has settled"
display_find_window

# The bench's icon: the atlas's teal disc above the bench under the stair
# (43.5 % to 46 % of the window's width, 63.5 % to 68 % of its height), and
# its count, the yellow "1" just left of the disc's top (42.7 % to 43.5 %,
# 63.5 % to 66 %), over the hall's grey back wall.
size=$(picture enabled)
width="${size%x*}"
height="${size#*x}"
echo "the window's picture is $size"
teal="30 160 190 40"
count_yellow="255 240 130 40"
icon_box="$(box 435 635 460 680)"
count_box="$(box 427 635 435 660)"
enabled_look() {
  picture enabled > /dev/null
  if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/enabled.png" "$VX_KEEP_PICTURES/workbench-enabled.png"; fi
  [ "$(share enabled $icon_box $teal)" -ge 35 ] && [ "$(share enabled $count_box $count_yellow)" -ge 5 ]
}
display_retry 30 enabled_look ||
  fail "no enabled icon with its count above the workbench ($(share enabled $icon_box $teal) % teal," \
    "$(share enabled $count_box $count_yellow) % of the count's yellow)"
echo "the enabled icon: $(share enabled $icon_box $teal) % teal, its count $(share enabled $count_box $count_yellow) %"

# In use the button blinks between its two ambers: the teal turns a dark
# green (the disc's colour tinted by either amber), and no plain teal is
# left. A change shows only once the marker the begin rebuilt has faded in.
touch "$work/home/Documents/Kelderwick/$go_file"
display_wait_for_log "Main.lua: fixture: began the workbench's crafting"
# The crafting panel opens over the scene and hides the bench: Build orders
# its first item (the fixture gave what it needs), which closes it and
# leaves the bench at work for the Resident.
wx() { echo $(($1 * width / 1280)); }
wy() { echo $(($1 * height / 720)); }
log_count() { { grep -oF "$1" "$display_log" || true; } | wc -l; }
wait_log_count() {
  for _ in $(seq 1 "${3:-300}"); do [ "$(log_count "$1")" -ge "$2" ] && return 0; sleep 0.1; done
  return 1
}
wait_log_count "UIPanelOnOpen Crafting" 1 || fail "the bench's begin did not open the crafting panel"
build_tries=0
until {
  xdotool mousemove --window "$display_window" "$(wx 656)" "$(wy 615)"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.6
  xdotool mouseup 1
  sleep 0.3
  xdotool mousemove --window "$display_window" "$(wx 120)" "$(wy 200)" 2>/dev/null || true
} && wait_log_count "OnBeginCrafting" 1 50; do
  build_tries=$((build_tries + 1))
  [ "$build_tries" -lt 3 ] || fail "Build on the crafting panel did not begin the bench's work"
done
tinted="27 90 38 40"
in_use_look() {
  picture inuse > /dev/null
  if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/inuse.png" "$VX_KEEP_PICTURES/workbench-inuse.png"; fi
  [ "$(share inuse $icon_box $tinted)" -ge 30 ] && [ "$(share inuse $icon_box $teal)" -le 2 ]
}
display_retry 30 in_use_look ||
  fail "the icon did not turn to its in-use look ($(share inuse $icon_box $tinted) % tinted," \
    "$(share inuse $icon_box $teal) % teal)"
echo "the in-use icon: $(share inuse $icon_box $tinted) % tinted, $(share inuse $icon_box $teal) % teal"
display_stop_program
plain_log
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/log.txt" "$VX_KEEP_PICTURES/workbench-log.txt"; fi

grep -qF "WorkbenchCraftAction of Workbench: OnInit" "$work/log.txt" || fail "the workbench made no crafting action"
grep -qF "Main.lua: fixture: began the workbench's crafting, running true" "$work/log.txt" ||
  fail "the crafting action does not run for the Resident"
grep -qF "WorkbenchCraftAction of Workbench: OnBegin Resident, admitted true" "$work/log.txt" ||
  fail "the workbench did not begin its run for the Resident"
for error in "LUA: error" "not function" "Unable to find template" "Class factory cannot create"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
echo "workbench icon test passed"
