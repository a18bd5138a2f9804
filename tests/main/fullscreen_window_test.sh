#!/usr/bin/env bash
# The whole frame in a window that a full-screen request did not resize:
# the sample data keeps its own window mode (full screen at the screen's
# 1280x720), and the virtual display has no window manager to carry the
# request out, so the window stays at the size it was made with. The game
# must then draw at that size: a picture of the window shows the small
# sample menu (the recipe "UI/SampleMenu", which the fixture shows on a
# screen of its own at start) in the window's middle, and the whole hall
# (its back wall, and the dark outside it above and below), not the corner
# of a larger frame. Arguments: the program, the data build tool, the
# sample data folder, the picture tool (vx_window_picture), the
# language-pack tool, DejaVu Sans.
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
trap 'display_cleanup; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; tail -n 40 "$work/home/Documents/Kelderwick/ConsoleOutput.html" >&2 || true; exit 1; }

display_keep_window_mode=1
display_fixture_lua="$(cat <<'LUA'
-- Test fixture: the sample menu's main panel on a screen of its own, over
-- the Shelter, once the game is initialised.
local fixtureAfterInit = Game.OnAfterInit
function Game:OnAfterInit()
    fixtureAfterInit(self)
    local tree = UIElement:CreateFromRecipe("UI/SampleMenu", nil)
    if not tree then return end
    tree:FindElementByName("ListPanel"):Hide()
    local screen = UIScreen:new()
    screen:AddChild(tree)
    gGame:SetActiveUIScreen(screen)
    gConsole:Print("Main.lua: fixture: showing UI/SampleMenu")
end
LUA
)
$display_look_settled_lua"
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"

display_start
# The colours this test looks for in its pictures are those of the player's
# default graphics quality (lit, shadowed): it starts as a player does.
display_full_quality=1
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "Main.lua: fixture: showing UI/SampleMenu"
display_wait_for_log "Main.lua: the scene's look has settled"
grep -q "Switching screen resolution to" "$display_log" || fail "the program did not ask for full screen"
display_find_window

xwd -silent -id "$display_window" -out "$work/window.xwd" || fail "xwd could not take the window's picture"
size=$("$picture_tool" convert "$work/window.xwd" "$work/window.png") || fail "the picture could not be converted"
width="${size%x*}"
height="${size#*x}"
echo "the window's picture is $size"

# count <x0%> <y0%> <x1%> <y1%> <r> <g> <b> <tolerance>: pixels of that share
# of the window within the tolerance of the colour.
count() {
  "$picture_tool" count "$work/window.png" $(($1 * width / 100)) $(($2 * height / 100)) \
    $(($3 * width / 100 - 1)) $(($4 * height / 100 - 1)) "$5" "$6" "$7" "$8" || fail "the picture could not be counted"
}
area() { echo $((($3 * width / 100 - $1 * width / 100) * ($4 * height / 100 - $2 * height / 100))); }

# The menu's buttons (their fill, as the frame's grading leaves it) lie as
# much left of the window's middle as right of it.
button="90 110 141 12"
left=$(count 0 0 50 100 $button)
right=$(count 50 0 100 100 $button)
echo "the buttons' fill: $left pixels left of the middle, $right right of it"
[ $((left + right)) -ge $(($(area 0 0 100 100) / 50)) ] || fail "the menu's buttons are missing"
difference=$((left > right ? left - right : right - left))
[ $((difference * 10)) -le $((left + right)) ] || fail "the menu is off centre ($left left, $right right)"
# Nothing of the menu in the outer quarters.
outer=$(($(count 0 0 25 100 $button) + $(count 75 0 100 100 $button)))
[ "$outer" -le $(($(area 0 0 100 100) / 1000)) ] || fail "the menu reaches the window's sides ($outer pixels)"

# The hall's back wall across the middle of the upper part (the upper
# room's, darkened: the dwellers below do not see it), and the dark outside
# the hall above and below it (below, the left part only: the cellar lies
# under the store, on the right, and shows under the ground floor).
wall=$(count 40 20 60 26 62 60 60 14)
echo "the back wall: $wall of $(area 40 20 60 26) pixels"
[ $((wall * 100)) -ge $(($(area 40 20 60 26) * 60)) ] || fail "the hall's back wall is not where the whole hall puts it"
# Above, the left part only: the HUD's clock, temperature and buttons run
# along the rest of the top.
above=$(count 0 0 40 8 0 0 0 8)
below=$(count 0 92 45 100 0 0 0 8)
echo "the dark above the hall: $above of $(area 0 0 40 8), below: $below of $(area 0 92 45 100)"
[ $((above * 100)) -ge $(($(area 0 0 40 8) * 90)) ] || fail "the top of the window is not the dark above the hall"
[ $((below * 100)) -ge $(($(area 0 92 45 100) * 90)) ] || fail "the bottom of the window is not the dark below the hall"

# The log says why the game draws at the window's size.
if [ "$width" -lt 1280 ]; then
  grep -q "The window stays ${width}x${height}" "$display_log" || fail "the log does not say the window kept its size"
fi

display_stop_program
echo "full screen window test passed"
