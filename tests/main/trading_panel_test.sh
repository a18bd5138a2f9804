#!/usr/bin/env bash
# The trading panel in the running game, under Xvfb (program_display.sh):
# once the Shelter's look has settled, the fixture puts three wood into the
# shelter's stock and has the pedlar start a
# trade with the Resident, as the trader's own row does for a dweller who
# comes to trade. The log then shows the panel asking the pedlar's trading
# component about the shelter's items and judging the (empty) offers, and no
# missing recipe, sub-recipe or script error; with VX_KEEP_PICTURES the
# window's picture of the open panel is kept.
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

display_fixture_lua="$(cat <<'LUA'
-- Test fixture: the scene without the menu in front of it; once its look
-- has settled, the pedlar opens a trade with the Resident.
ShowSampleMenuAtStart = false
fixturePauseWhenSettled = false
local fixtureTradeStarted = false
local fixtureTradeAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureTradeAfterTick(self)
    if fixtureTradeStarted or fixtureLookTime == nil or fixtureLookTime < 3 then return end
    local pedlar = gEntityManager:FindEntityByName("Pedlar")
    local resident = gEntityManager:FindEntityByName("Resident")
    if pedlar == nil or resident == nil then return end
    fixtureTradeStarted = true
    -- Something in the shelter's stock (a dweller's own inventory by
    -- day) for the panel to ask the pedlar about.
    resident:AddItems("Wood", 3)
    gConsole:Print("Main.lua: fixture: the pedlar starts a trade with the Resident")
    pedlar:StartTrading(resident)
end
LUA
)"
display_fixture_lua="$(sed -e 's/^local fixtureLookTime = 0$/fixtureLookTime = 0/' <<< "$display_look_settled_lua")
$display_fixture_lua"
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"

display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "Main.lua: fixture: the pedlar starts a trade with the Resident"
display_wait_for_log "Trade:: Evaluating trade offer"
display_find_window
if [ -n "${VX_KEEP_PICTURES:-}" ]; then
  sleep 2
  picture trading > /dev/null || true
  cp "$work/trading.png" "$VX_KEEP_PICTURES/" 2>/dev/null || true
fi
display_stop_program
plain_log

grep -qF "Trade:: Evaluating item" "$work/log.txt" || fail "the panel never asked the pedlar about an item"
for error in "Recipe [UI/TradingUI]" "Subrecipe [" "LUA: error" "Trader with name" "no ITEMS_LAYOUT"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
echo "trading panel test passed"
