#!/usr/bin/env bash
# The top-level states of the running sample under Xvfb (program_display.sh):
#  - the sample starts in the Shelter in the state "Game" (its state line),
#    whose day flow begins once the Shelter has loaded (it has "Home") in its
#    first state, "[DRAVONFLOWSTATE_SCAVENGE] OnEnter", passes through the
#    morning (the before-day sequence, the day begin) into the day, and
#    leaves the day when the state is left for the menu; the HUD's and the
#    cinematic tools' recipes are all there;
#  - a switch to the menu scene "MainMenu" (the test's main script asks for
#    it once the Shelter's look has settled) shows the loading screen, enters
#    the state "Menu" (its state line, after "Game"), and the menu's first
#    stay opens its "Cinematics" panel, whose fallback panel script logs
#    "UIPanelOnOpen Cinematics", and plays the sample's introduction: the
#    film, then its text card, pale lines in the middle of a black window
#    (a picture, taken while the fixture holds the game clock until xdotool
#    presses F8), and then the mode selection opens;
#  - once the introduction is over (the fixture then takes the menu's panel
#    screen off the stack: the front end's own panels lift the overlay's
#    scene hiding when they open), the window's picture shows the menu
#    scene from "CameraCenter": the
#    storeroom's back wall across the window, the stacked crates left of the
#    middle and the barrels right of it, none of the Shelter's house.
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
command -v xdotool > /dev/null || display_fail "xdotool is missing (run scripts/setup)"
# The log's lines end in CR LF; the state lines are compared whole.

display_fixture_lua="$(cat <<'LUA'
-- Test fixture: the Shelter without the sample menu in front of it; once
-- its look has settled, the switch to the menu scene, whose introduction
-- (the film, then a card of 4 s) and then look are waited for as well. The
-- switch notes whether the loading screen is up.
ShowSampleMenuAtStart = false
local fixtureSwitched = false
local fixtureMenuTime = 0
local fixtureFilmSeen = false
local fixtureCardTime = nil
local fixtureIntroOver = false
local fixtureCardPaused = false
local fixtureMenuAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureMenuAfterTick(self)
    if not fixtureSwitched and fixtureLookTime ~= nil and fixtureLookTime >= 3 then
        fixtureSwitched = true
        gConsole:Print("Main.lua: fixture: switching to MainMenu")
        gGame:SwitchScene("MainMenu")
    elseif fixtureSwitched and not fixtureIntroOver and gEntityManager:FindEntityByName("CameraCenter") then
        if gVideoEngine:IsPlaying() then
            fixtureFilmSeen = true
        elseif fixtureFilmSeen then
            local before = fixtureCardTime or 0
            fixtureCardTime = before + gGame:GetElapsedGameTime()
            if before < 1.2 and fixtureCardTime >= 1.2 then
                -- The game clock stands, and the card with it, until the
                -- test has its picture and presses F8.
                gGame:Pause(true)
                fixtureCardPaused = true
                gConsole:Print("Main.lua: fixture: the introduction's card is up")
            elseif fixtureCardTime >= 4.5 then
                fixtureIntroOver = true
                gGame:SetActiveUIScreen(nil)
                gConsole:Print("Main.lua: fixture: the introduction is over")
            end
        end
    elseif fixtureIntroOver and fixtureMenuTime < 3 then
        fixtureMenuTime = fixtureMenuTime + gGame:GetElapsedGameTime()
        if fixtureMenuTime >= 3 then
            gConsole:Print("Main.lua: fixture: the menu scene's look has settled")
        end
    end
end
local fixtureMenuTickInput = DravonGameDelegate.OnTickInput
function DravonGameDelegate:OnTickInput()
    fixtureMenuTickInput(self)
    if fixtureCardPaused and gGame:IsKeyPressedForTheFirstTime(DIK_F8) then
        fixtureCardPaused = false
        gGame:Pause(false)
        gConsole:Print("Main.lua: fixture: the game clock runs again")
    end
end
local fixtureDuringSwitch = Game.OnDuringSwitchScene
function Game:OnDuringSwitchScene()
    fixtureDuringSwitch(self)
    gConsole:Print("Main.lua: fixture: the loading screen is " ..
        (gGame:IsLoadingScreenActive() and "up" or "down"))
end
LUA
)"
# The settled-look time of program_display.sh is read above: make it a
# global the fixture sees.
display_fixture_lua="$(sed -e 's/^local fixtureLookTime = 0$/fixtureLookTime = 0/' <<< "$display_look_settled_lua")
$display_fixture_lua"
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"

display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "Main.lua: the scene's look has settled"
display_wait_for_log "UIPanelOnOpen Cinematics"
display_wait_for_log "Main.lua: fixture: the introduction's card is up"
display_find_window
# The card: its pale lines across the middle of the window (a sixth of its
# width to five sixths, a little above the middle), black above and below.
card_shown() {
  size=$(picture intro)
  width="${size%x*}"
  height="${size#*x}"
  card_text=$(share intro $(box 150 420 850 520) 225 220 205 60)
  card_above=$(share intro $(box 0 0 1000 380) 0 0 0 12)
  card_below=$(share intro $(box 0 560 1000 1000) 0 0 0 12)
  [ "$card_text" -ge 5 ] && [ "$card_above" -ge 99 ] && [ "$card_below" -ge 99 ]
}
display_retry 10 card_shown ||
  fail "no text card on black (text $card_text %, black $card_above % above, $card_below % below)"
echo "the introduction's card: $card_text % pale text in the middle; black $card_above % above, $card_below % below"
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/intro.png" "$VX_KEEP_PICTURES/"; fi
# F8 lets the fixture's game clock run on (keys go to the focused window).
# The key is held across a few frames, and pressed again until the fixture
# saw it: a loaded machine's frames may be slow.
xdotool mousemove --window "$display_window" 400 450
press_f8() {
  xdotool windowfocus --sync "$display_window" 2>/dev/null || true
  xdotool keydown F8
  sleep 0.3
  xdotool keyup F8
  grep -qF "Main.lua: fixture: the game clock runs again" "$display_log"
}
display_retry 60 press_f8 || fail "the fixture never saw F8"
display_wait_for_log "Main.lua: fixture: the menu scene's look has settled"
size=$(picture menu)
width="${size%x*}"
height="${size#*x}"
echo "the window's picture is $size"
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/menu.png" "$VX_KEEP_PICTURES/"; fi
display_stop_program
plain_log
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/log.txt" "$VX_KEEP_PICTURES/menu-log.txt"; fi

# The states in the order they were entered: "Game" at the start, "Menu"
# with the menu scene, each on a line of its own.
states=$(grep -xE "(Game|Menu|Ending)" "$work/log.txt" | tr '\n' ' ' || true)
echo "the state lines: $states"
[ "$states" = "Game Menu " ] || fail "the state lines are \"$states\", not \"Game Menu \""
line_of() { grep -nF -m 1 "$1" "$work/log.txt" | cut -d: -f1; }
game_line=$(grep -nx "Game" "$work/log.txt" | head -1 | cut -d: -f1)
shelter_line=$(line_of "Shelter.lua: found HallLamp")
switch_line=$(line_of "Main.lua: fixture: switching to MainMenu")
menu_line=$(grep -nx "Menu" "$work/log.txt" | head -1 | cut -d: -f1)
panel_line=$(line_of "UIPanelOnOpen Cinematics")
[ -n "$shelter_line" ] && [ "$game_line" -lt "$shelter_line" ] || fail "the Shelter did not start in the state \"Game\""
[ "$switch_line" -lt "$menu_line" ] && [ "$menu_line" -lt "$panel_line" ] ||
  fail "not switch, then \"Menu\", then the cinematics panel (lines $switch_line, $menu_line, $panel_line)"
flow_line=$(line_of "[DRAVONFLOWSTATE_SCAVENGE] OnEnter")
flow_exit_line=$(line_of "[DRAVONFLOWSTATE_DAY] OnExit")
[ -n "$flow_line" ] && [ "$game_line" -lt "$flow_line" ] && [ "$flow_line" -lt "$switch_line" ] ||
  fail "the day flow did not begin in the Shelter under the state \"Game\""
[ -n "$flow_exit_line" ] && [ "$switch_line" -lt "$flow_exit_line" ] && [ "$flow_exit_line" -lt "$menu_line" ] ||
  fail "the day flow's state was not left with the state \"Game\""
entered=$(grep -E "^\[DRAVONFLOWSTATE_[A-Z]+\] OnEnter" "$work/log.txt" | tr '\n' ' ' || true)
[ "$entered" = "[DRAVONFLOWSTATE_SCAVENGE] OnEnter [DRAVONFLOWSTATE_INTROMOCKUP] OnEnter [DRAVONFLOWSTATE_DAYBEGIN] OnEnter [DRAVONFLOWSTATE_DAY] OnEnter " ] ||
  fail "the flow states entered are \"$entered\""
grep -qF "Main.lua: fixture: the loading screen is up" "$work/log.txt" || fail "no loading screen during the switch"
grep -qF "MainMenu.lua: the menu's storeroom is set up" "$work/log.txt" || fail "the menu scene's script did not run"
[ "$(grep -c "UIPanelOnOpen Cinematics" "$work/log.txt")" -eq 1 ] || fail "the cinematics panel opened more than once"
# The introduction closes the cinematics panel and the menu opens the mode
# selection (another panel's opening, after the card).
card_line=$(line_of "Main.lua: fixture: the introduction's card is up")
next_panel_line=$(awk -v after="$card_line" 'NR > after && index($0, "UIPanelOnOpen ") == 1 { print NR; exit }' "$work/log.txt")
[ -n "$next_panel_line" ] || fail "no panel opened after the introduction's card (card line $card_line)"
# The sample has only the cinematics panel's recipe of the menu's panels:
# the others' are reported missing, that one must not be.
for error in "LUA: error" "not function" "Recipe [UI/CinematicsUI]" "Subrecipe [ROOT]" \
  "Recipe [UI/GameUI]" "Recipe [UI/CinematicSequencesUI]" \
  "Cannot load script file: scenes/MainMenu" "Scene script refused" "Unable to find template"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done

# The storeroom fills the middle of the window, centred on "CameraCenter"
# (x 26, the room's middle, far from the Shelter's): its lit back wall from
# a sixth of the window's width to five sixths, dark outside it on both
# sides and above it.
wall=$(share menu $(box 300 300 700 600) 240 220 180 60)
left=$(share menu $(box 10 200 120 700) 0 0 0 12)
right=$(share menu $(box 880 200 990 700) 0 0 0 12)
above=$(share menu $(box 100 10 900 150) 0 0 0 12)
echo "the back wall: $wall % lit; dark $left % left of it, $right % right of it, $above % above"
[ "$wall" -ge 80 ] || fail "the storeroom's back wall does not fill the middle ($wall %)"
[ "$left" -ge 95 ] && [ "$right" -ge 95 ] && [ "$above" -ge 95 ] ||
  fail "the view is not centred on the storeroom (dark $left % left, $right % right, $above % above)"
# The barrels' red on the right of the middle (66.5 % to 76.5 % of the
# width, 74.5 % to 83 % of the height) and none on the left where the
# crates stand (24.5 % to 36 %); the crates' dark brown there, above the
# floor (69 % to 79 % of the height), and not right of the middle.
barrels=$(share menu $(box 665 745 765 830) 145 35 15 25)
barrels_left=$(share menu $(box 245 745 360 830) 145 35 15 25)
crates=$(share menu $(box 245 690 360 790) 97 74 57 25)
crates_right=$(share menu $(box 620 690 800 790) 97 74 57 25)
echo "barrels: $barrels % red on the right, $barrels_left % on the left; crates: $crates % brown on the left, $crates_right % on the right"
[ "$barrels" -ge 8 ] && [ "$barrels_left" -eq 0 ] || fail "the barrels do not stand right of the middle"
[ "$crates" -ge 8 ] && [ "$crates_right" -eq 0 ] || fail "the crates do not stand left of the middle"
echo "menu state test passed"
