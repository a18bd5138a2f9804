#!/usr/bin/env bash
# The story episodes' panels opened by a script in the running Shelter under
# Xvfb (program_display.sh), in a new run from the front end (front_end.sh),
# on the sample extended with the episode content
# of fixtures/episode_panels (episode_panels.sh): the station's news on the
# air from day 1 and its broadcaster in the house, the town archive's chest
# with its three keepsakes to secure, and two groups of notes for the
# headquarters board.
#  - The run's first morning copies the news, and places the keepsakes in
#    the chest ("Initial heritage state" lines, all three waiting to be
#    secured).
#  - Once the scene's look has settled, the test asks the fixture for each
#    panel in turn (a file in the user folder); the fixture opens it through
#    the script API, with its parameter object where it has one
#    (`DravonUIPanelBroadcastRadioParams`, `DravonUIPanelHeritageManagerParams`,
#    each from its `Instance()`, filled and dropped: the panel keeps what it
#    needs) and OpenUIPanel by name:
#    - "BroadcastRadio", the broadcaster at the set: the news as paper notes
#      (pictured); a click on the first note and on "Broadcast" sends it:
#      the diary records its event, and the note leaves the news for the
#      log (pictured);
#    - "HeritageManagement", the chest's panel for the Resident: its list of
#      the three keepsakes (pictured);
#    - "Headquarters": the board with its notes pinned (pictured).
#    Escape closes each one before the next opens.
# No script error, missing recipe or missing heritage configuration is
# logged.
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
source "$here/episode_panels.sh"

work="$(mktemp -d)"
display_test_dir="$work"
display_picture_tool="$picture_tool"
trap 'display_keep_pictures episode-panels; display_cleanup; rm -rf "$work"' EXIT
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"

display_fixture_lua="$display_look_settled_lua
$(cat <<'LUA'
-- Test fixture: every tenth
-- tick (paused or not) the fixture looks for the file "OpenEpisodePanel"
-- in the user folder; it names a panel, which the fixture opens through
-- the script API and reports ("Main.lua: fixture: opened <panel>", or
-- "... could not open <panel>"). While it is open the fixture watches its
-- root and reports "Main.lua: fixture: closed <panel>" once it is hidden.
local fixturePanelCalls = 0
local fixtureOpenPanel = nil
local fixtureOpenRoot = nil
local function FixtureParamsFor(name)
    local broadcaster = gEntityManager:FindEntityByName("Guard")
    local resident = gEntityManager:FindEntityByName("Resident")
    if name == "BroadcastRadio" then
        local params = DravonUIPanelBroadcastRadioParams.Instance()
        params.User = broadcaster
        return params
    elseif name == "HeritageManagement" then
        local params = DravonUIPanelHeritageManagerParams.Instance()
        params.User = resident
        params.Item = gEntityManager:FindEntityByName("ArchiveChest")
        return params
    end
    return nil
end
local function FixtureWatchPanels(delegate)
    fixturePanelCalls = fixturePanelCalls + 1
    if fixturePanelCalls < 10 then return end
    fixturePanelCalls = 0
    if fixtureOpenRoot ~= nil then
        if not fixtureOpenRoot:IsVisible() then
            gConsole:Print("Main.lua: fixture: closed " .. fixtureOpenPanel)
            fixtureOpenRoot = nil
            fixtureOpenPanel = nil
        end
        return
    end
    local file = io.open("locals/OpenEpisodePanel", "r")
    if file == nil then return end
    local name = file:read("*l")
    file:close()
    os.remove("locals/OpenEpisodePanel")
    if name == nil or name == "" then return end
    local root = delegate:OpenUIPanel(name, FixtureParamsFor(name))
    if root == nil then
        gConsole:Print("Main.lua: fixture: could not open " .. name)
        return
    end
    fixtureOpenPanel = name
    fixtureOpenRoot = root
    gConsole:Print("Main.lua: fixture: opened " .. name)
end
local fixturePanelsAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixturePanelsAfterTick(self)
    if fixtureMorningIsOver() then FixtureWatchPanels(self) end
end
local fixturePanelsPauseTick = DravonGameDelegate.OnPauseTick
function DravonGameDelegate:OnPauseTick()
    fixturePanelsPauseTick(self)
    if fixtureMorningIsOver() then FixtureWatchPanels(self) end
end
LUA
)"
episode_panels_sample "$sample" "$work/sample"
display_real_start=1
display_close_morning_page=1
display_install_sample "$work" "$program" "$databuild" "$work/sample" "$langpack" "$dejavu"
request_file="$work/home/Documents/Kelderwick/OpenEpisodePanel"

display_start_front_end "$work"
front_end_to_main_menu front
front_end_start_new_run
display_wait_for_log "Main.lua: the scene's look has settled"

# The morning placed the archive's keepsakes in the chest, to be secured.
plain_log
for keepsake in ParishRegister RiverMap SquarePhotographs; do
  grep -qF "Initial heritage state: \"$keepsake\", state: HERITAGE_STATE_DEFAULT, container ArchiveChest." \
    "$work/log.txt" || fail "the first morning did not place $keepsake in the archive's chest"
done


# open_episode_panel <panel>: asks the fixture for the panel and waits until
# it has opened it.
open_episode_panel() {
  local before
  before=$(count "fixture: opened $1")
  printf '%s\n' "$1" > "$request_file"
  wait_count "fixture: opened $1" $((before + 1)) 300 ||
    { plain_log; fail "the fixture did not open $1 ($(grep -F "fixture: could not open" "$work/log.txt" | tail -1))"; }
  wait_opened "$1" 1 || fail "$1 opened without its panel's opening"
}
# close_episode_panel <panel>: Escape until the fixture saw it close.
close_episode_panel_step() {
  [ "$(count "fixture: closed $1")" -ge 1 ] && return 0
  press_escape
  sleep 1
  [ "$(count "fixture: closed $1")" -ge 1 ]
}
close_episode_panel() {
  display_retry 20 close_episode_panel_step "$1" || fail "Escape did not close $1"
}

# The transmitter (its recipe's page): two paper notes in the news column,
# newest first, the story entry's (the miller's family) with its red mark
# and the ferry's without, each with its dark text; the empty log sheet;
# the Broadcast button greyed while nothing is chosen.
papers="235 222 205"
broadcast_report() {
  echo "the transmitter: notes $(canvas_share "$1" 130 240 600 280 $papers 22) % and" \
    "$(canvas_share "$1" 130 420 600 460 $papers 22) %, their texts $(canvas_share "$1" 130 190 600 230 44 40 34 60) % and" \
    "$(canvas_share "$1" 130 370 600 410 44 40 34 60) %, story marks $(canvas_share "$1" 110 150 114 270 168 44 32 30) % and" \
    "$(canvas_share "$1" 110 330 114 460 168 44 32 30) %, log sheet $(canvas_share "$1" 720 400 1180 580 226 220 200 16) %," \
    "Broadcast greyed $(canvas_share "$1" 260 630 480 640 88 92 88 12) %"
}
broadcast_shown() {
  picture broadcast > /dev/null
  broadcast_report broadcast
  [ "$(canvas_share broadcast 130 240 600 280 $papers 22)" -ge 80 ] &&
    [ "$(canvas_share broadcast 130 420 600 460 $papers 22)" -ge 80 ] &&
    [ "$(canvas_share broadcast 130 190 600 230 44 40 34 60)" -ge 3 ] &&
    [ "$(canvas_share broadcast 130 370 600 410 44 40 34 60)" -ge 3 ] &&
    [ "$(canvas_share broadcast 110 150 114 270 168 44 32 30)" -ge 80 ] &&
    [ "$(canvas_share broadcast 110 330 114 460 168 44 32 30)" -le 5 ] &&
    [ "$(canvas_share broadcast 720 400 1180 580 226 220 200 16)" -ge 90 ] &&
    [ "$(canvas_share broadcast 260 630 480 640 88 92 88 12)" -ge 80 ]
}
open_episode_panel BroadcastRadio
display_retry 30 broadcast_shown || fail "the transmitter did not show the station's two notes over an empty log"
# The first note chosen (its middle at (360, 212)) and "BUTTON_BROADCAST"
# (at (370, 651)): the broadcast records its event in the diary, leaves the
# news (the ferry's note moves up, the second place empties) and heads the
# log sheet: its header strip and its text, grey as a story entry's.
click 360 212
sleep 1
click 370 651
display_wait_for_log "NEW DIARY ENTRY: [ShelterRadio] [MillersFamilyAsked]"
broadcast_sent() {
  picture broadcast_sent > /dev/null
  broadcast_report broadcast_sent
  echo "the log sheet: header $(canvas_share broadcast_sent 715 138 1170 160 200 192 166 16) %," \
    "grey letters $(canvas_share broadcast_sent 705 175 1180 225 127 127 127 30) %"
  [ "$(canvas_share broadcast_sent 130 240 600 280 $papers 22)" -ge 80 ] &&
    [ "$(canvas_share broadcast_sent 130 420 600 460 $papers 22)" -le 5 ] &&
    [ "$(canvas_share broadcast_sent 110 150 114 270 168 44 32 30)" -le 5 ] &&
    [ "$(canvas_share broadcast_sent 715 138 1170 160 200 192 166 16)" -ge 50 ] &&
    [ "$(canvas_share broadcast_sent 705 175 1180 225 127 127 127 30)" -ge 2 ]
}
display_retry 30 broadcast_sent || fail "the broadcast did not move the miller's note from the news to the log"
close_episode_panel BroadcastRadio

# The chest's panel: the name of the container's mode ("Still to be
# saved") over the list, whose rows (their slate faces) hold the three
# keepsakes.
heritage_rows() { canvas_share "$1" 90 160 570 300 64 72 84 16; }
heritage_shown() {
  picture heritage > /dev/null
  echo "the chest's panel: list rows $(heritage_rows heritage) %, its title $(canvas_share heritage 60 60 300 90 236 232 220 60) %"
  [ "$(heritage_rows heritage)" -ge 40 ] && [ "$(canvas_share heritage 60 60 300 90 236 232 220 60)" -ge 5 ]
}
open_episode_panel HeritageManagement
display_retry 30 heritage_shown || fail "the chest's panel did not list its keepsakes"
# A click on the first row (the parish register) picks it: the card leaves
# its "pick something" face (the card's slate, 44 50 62, no longer fills
# it) and shows its "Put in the box" button (150 170 190).
heritage_picked() {
  picture heritage_picked > /dev/null
  echo "the chest's card: slate $(canvas_share heritage_picked 640 80 1200 420 44 50 62 6) %," \
    "put-in button $(canvas_share heritage_picked 680 370 860 410 150 170 190 16) %"
  [ "$(canvas_share heritage_picked 640 80 1200 420 44 50 62 6)" -le 90 ] &&
    [ "$(canvas_share heritage_picked 680 370 860 410 150 170 190 16)" -ge 50 ]
}
click 320 172
display_retry 10 heritage_picked || fail "a click on the chest's first keepsake did not pick it"
close_episode_panel HeritageManagement

# The board: three notes on the map, the first (the ferry's, on the rescue
# pin, the earliest) chosen in yellow with the story pins' red strings
# shown, the bakery's on the first free pin and the north road's on its own
# pin in their paper; the log page's dates and lines of the chosen note.
board_report() {
  echo "the board: the ferry's note $(canvas_share "$1" 350 375 490 410 250 222 140 16) %, the bakery's" \
    "$(canvas_share "$1" 100 150 240 190 236 226 196 16) %, the north road's $(canvas_share "$1" 350 150 490 190 236 226 196 16) %," \
    "strings $(canvas_share "$1" 440 303 650 308 180 30 26 30) %, log page $(canvas_share "$1" 850 300 1200 500 36 38 40 12) %," \
    "dates $(canvas_share "$1" 850 120 1000 135 236 200 120 50) %, lines $(canvas_share "$1" 850 150 1200 175 220 220 215 35) %"
}
board_shown() {
  picture headquarters > /dev/null
  board_report headquarters
  [ "$(canvas_share headquarters 350 375 490 410 250 222 140 16)" -ge 80 ] &&
    [ "$(canvas_share headquarters 100 150 240 190 236 226 196 16)" -ge 80 ] &&
    [ "$(canvas_share headquarters 350 150 490 190 236 226 196 16)" -ge 80 ] &&
    [ "$(canvas_share headquarters 440 303 650 308 180 30 26 30)" -ge 20 ] &&
    [ "$(canvas_share headquarters 850 300 1200 500 36 38 40 12)" -ge 90 ] &&
    [ "$(canvas_share headquarters 850 120 1000 135 236 200 120 50)" -ge 4 ] &&
    [ "$(canvas_share headquarters 850 150 1200 175 220 220 215 35)" -ge 4 ]
}
open_episode_panel Headquarters
display_retry 30 board_shown || fail "the board did not show the war's notes with the ferry's chosen and its log"
close_episode_panel Headquarters

display_stop_program
plain_log
log_forbid "LUA: error" "not function" "Recipe [UI/BroadcastRadioUI]" "Recipe [UI/HeritageManagementUI]" \
  "Recipe [UI/HeadquartersUI]" "Nie mozna odszukac configu" "refus"
echo "episode panels test passed"
