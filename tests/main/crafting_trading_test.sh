#!/usr/bin/env bash
# The workshop and the barter of a new run of the sample under Xvfb
# (program_display.sh), by mouse:
#  - the run starts from the front end (front_end.sh), which draws up the
#    run's visits; the test's copy of the sample brings the pedlar's visit,
#    fixed to day 3, on day 1, so that the run need not play two days to
#    meet him. Once the scene's look has settled the fixture puts ten wood
#    and two tins of coffee (what the pedlar wants most) into the
#    shelter's stock, and logs the stock whenever it changes;
#  - a click on the Resident focuses her and a click on the workbench's
#    icon sends her there: she walks to the bench, begins its crafting
#    action and the bench opens the "Crafting" panel with its first cell,
#    the components, chosen; a click on the slats' cell chooses them
#    (pictured: the slats in amber, the bed slate, the barricade, short of
#    slats, grey, and the wood's ingredient cell);
#  - Increase steps the quantity from two slats to four, Build orders them
#    (the bench's "OnBeginCrafting" and an order of four in the log, two
#    wood gone from the stock) and the panel closes;
#  - the visit's pedlar has come to the porch with the morning and opens
#    his trade once he has greeted the house; a click on the Guard focuses
#    him and a click on the door over the pedlar sends him to answer it:
#    the "Visit" panel opens (pictured: the pedlar's photo and box, its OK
#    and its send-away buttons) and OK answers it. A click on the trade icon over the
#    pedlar then sends the Guard to trade: the "Trading" panel opens
#    (pictured: its pages and his comment); second clicks offer a coffee
#    and take one of his bandages, each changing his comment, and Trade
#    exchanges them: the stock gives the coffee and gains the bandage, and
#    he books a trade with his important item ("EndTrading ... 4");
#  - a click lost on a loaded machine is tried again.
# Arguments: the program, the data build tool, the sample data folder, the
# picture tool (vx_window_picture), the language-pack tool, DejaVu Sans.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/program_display.sh"
source "$here/front_end.sh"

display_open_test crafting-trading "$@"

# The sample with the pedlar's visit on day 1: its record in the run's
# group of visits, fixed to day 3, fixed to day 1 instead.
mkdir -p "$work/sample"
cp -r "$sample/." "$work/sample/"
visits="$work/sample/common/VisitsConfig.bin.xml"
perl -0pi -e 's|(<Prop Name="Name" Value="PedlarComesToTrade" />\s*<Prop Name="FixedDaysAfterPassRequirments" Value="0" />\s*<Prop Name="ValidFromDay" Value=)"3"( />\s*<Prop Name="ValidToDay" Value=)"3"|$1"1"$2"1"|' "$visits"
perl -0 -e 'exit(<STDIN> =~ /Value="PedlarComesToTrade" \/>\s*<Prop Name="FixedDaysAfterPassRequirments" Value="0" \/>\s*<Prop Name="ValidFromDay" Value="1" \/>\s*<Prop Name="ValidToDay" Value="1" \/>/ ? 0 : 1)' < "$visits" ||
  fail "the pedlar's visit could not be brought to day 1"

display_fixture_lua="$display_look_settled_lua
$(cat <<'LUA'
-- Test fixture: the scene without the menu in front of it. Once its look
-- has settled, the workbench's ingredients and two tins of coffee go into
-- the shelter's stock (a dweller's own inventory by day) and where the
-- Resident and the workbench stand on the 1280x720 canvas is logged. Every
-- tenth tick (paused or not) it logs the shelter's stock of those items
-- whenever it changes, the visit's pedlar once he is in the scene and once
-- his trade is open; whenever the test puts the file "WhereAreThey" into
-- the user folder, where the Guard and the pedlar stand now is logged,
-- numbered by the request.
ShowSampleMenuAtStart = false
local kStock = { "Wood", "Coffee", "Bandages", "Meds" }
local fixtureStocked = false
local fixtureCalls = 0
local fixtureLastStock = nil
local fixturePedlarSeen = false
local fixturePedlarOpen = false
local fixtureWhere = 0
local function FixtureCanvasPoint(label, at, dz)
    local world = Vector.Instance()
    world.x = at.x
    world.y = at.y
    world.z = at.z + dz
    world.w = 1
    local canvas = Vector.Instance()
    if gGame:WorldPositionToUIPoint(world, canvas) then
        gConsole:Print(string.format("Main.lua: fixture: %s on the canvas %d %d", label, canvas.x, canvas.y))
    end
end
local function FixturePedlar()
    local scene = gDravonScene
    return scene and scene:GetAnyItemWithTag("Pedlar")
end
local function FixtureWatch()
    fixtureCalls = fixtureCalls + 1
    if fixtureCalls < 10 then return end
    fixtureCalls = 0
    local resident = gEntityManager:FindEntityByName("Resident")
    if resident == nil then return end
    if not fixtureStocked and fixtureLookTime ~= nil and fixtureLookTime >= 3 then
        fixtureStocked = true
        resident:AddItems("Wood", 10)
        resident:AddItems("Coffee", 2)
        FixtureCanvasPoint("Resident", resident:GetGlobalPosition(), 0.3)
        local bench = gEntityManager:FindEntityByName("Workbench")
        if bench then FixtureCanvasPoint("Workbench", bench:GetGlobalPosition(), 0) end
        gConsole:Print("Main.lua: fixture: the stock is laid in")
    end
    local pedlar = FixturePedlar()
    if pedlar ~= nil and not fixturePedlarSeen then
        fixturePedlarSeen = true
        local at = pedlar:GetGlobalPosition()
        local entrance = gEntityManager:FindEntityByName("Entrance")
        local door = entrance and entrance:GetGlobalPosition()
        gConsole:Print(string.format("Main.lua: fixture: the visit's pedlar is at %.1f %.1f, the porch at %s",
            at.x, at.z, door and string.format("%.1f %.1f", door.x, door.z) or "nowhere"))
    end
    if pedlar ~= nil and not fixturePedlarOpen and not pedlar:HasTag("TradeDisabled") then
        fixturePedlarOpen = true
        gConsole:Print("Main.lua: fixture: the visit's pedlar opens his trade")
    end
    local request = io.open("locals/WhereAreThey", "r")
    if request ~= nil then
        request:close()
        os.remove("locals/WhereAreThey")
        fixtureWhere = fixtureWhere + 1
        local guard = gEntityManager:FindEntityByName("Guard")
        if guard then FixtureCanvasPoint("Guard" .. fixtureWhere, guard:GetGlobalPosition(), 0.3) end
        if pedlar then FixtureCanvasPoint("Pedlar" .. fixtureWhere, pedlar:GetGlobalPosition(), 0) end
        gConsole:Print("Main.lua: fixture: where they are " .. fixtureWhere)
    end
    if not fixtureStocked then return end
    local counts = {}
    for _, name in ipairs(kStock) do
        counts[#counts + 1] = name .. " " .. gDravonGlobalState:GetGlobalItemCount(name)
    end
    local line = "stock " .. table.concat(counts, ", ")
    if line ~= fixtureLastStock then
        fixtureLastStock = line
        gConsole:Print("Main.lua: fixture: " .. line)
    end
end
local fixtureAfterTickTrade = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTickTrade(self)
    FixtureWatch()
end
local fixturePauseTickTrade = DravonGameDelegate.OnPauseTick
function DravonGameDelegate:OnPauseTick()
    fixturePauseTickTrade(self)
    FixtureWatch()
end
LUA
)"
# The settled-look time of program_display.sh is read above: make it a
# global the fixture sees.
display_fixture_lua="$(sed -e 's/^local fixtureLookTime = 0$/fixtureLookTime = 0/' <<< "$display_fixture_lua")"
# A new run from the front end: the visits of the run are drawn up as it
# is prepared.
display_real_start=1
display_install_sample "$work" "$program" "$databuild" "$work/sample" "$langpack" "$dejavu"
where_file="$work/home/Documents/Kelderwick/WhereAreThey"

display_start_front_end "$work"
front_end_to_main_menu front
front_end_start_new_run
display_wait_for_log "Main.lua: the scene's look has settled"
display_wait_for_log "Main.lua: fixture: Resident on the canvas"
# The first morning's introduction page holds the game until its OK.
front_end_close_morning_page Intro 1 "$morning_intro_ok_x" "$morning_intro_ok_y"

# canvas_point <label>: the logged canvas point (1280x720) of the label.
canvas_point() {
  { grep -oE "fixture: $1 on the canvas [0-9-]+ [0-9-]+" "$display_log" || true; } | head -1 | awk '{ print $6, $7 }'
}
# world_click <canvas x> <canvas y>: a press that stays put, as a player's
# click on the scene; the pointer then rests over the dark yard left of the
# house, off the icons and away from the window's edges, where it would
# scroll the camera.
world_click() {
  xdotool mousemove --window "$display_window" "$(wx "$1")" "$(wy "$2")"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
  sleep 0.3
  xdotool mousemove --window "$display_window" "$(wx 120)" "$(wy 200)" 2>/dev/null || true
}
# click_until <canvas x> <canvas y> <log text>: clicks until the log has the
# text once more (a click the display drops is clicked again), three times
# at most.
click_until() {
  local before
  before=$(count "$3")
  for _ in 1 2 3; do
    world_click "$1" "$2"
    wait_count "$3" $((before + 1)) 50 && return 0
  done
  return 1
}
# colour_box <picture> <canvas x0 y0 x1 y1> <r> <g> <b>: the box of the
# pixels within 40 of the colour inside that canvas rectangle, as canvas
# "x0 y0 x1 y1" (rows scanned 2 canvas units apart); empty when none shows.
colour_box() {
  local y found top="" bottom="" left=100000 right=-1
  for ((y = $3; y <= $5; y += 2)); do
    found=$("$picture_tool" columns "$work/$1.png" "$(wx "$2")" "$(wy $y)" "$(wx "$4")" "$(wy $y)" "$6" "$7" "$8" 40)
    [ "$found" = "none" ] && continue
    [ -n "$top" ] || top=$y
    bottom=$y
    [ "${found% *}" -lt "$left" ] && left="${found% *}"
    [ "${found#* }" -gt "$right" ] && right="${found#* }"
  done
  [ -n "$top" ] || return 0
  echo $((left * 1280 / width)) "$top" $((right * 1280 / width)) "$bottom"
}
middle_of() { read -r x0 y0 x1 y1 <<< "$1"; echo $(((x0 + x1) / 2)) $(((y0 + y1) / 2)); }

# The fixture's lines of the stock, and the last one's count of an item.
stock_lines() { { grep -oF "fixture: stock " "$display_log" || true; } | wc -l; }
last_stock() { plain_log; grep -F "fixture: stock " "$work/log.txt" | tail -1; }
stock_of() { last_stock | grep -oE "$1 [0-9]+" | awk '{ print $NF }'; }

# ---- The workshop ----
# A click on the Resident focuses her; the bench's icon (the teal disc of
# the icon atlas above the bench under the stair) then offers her its
# crafting, and a click on it sends her there.
read -r resident_x resident_y <<< "$(canvas_point Resident)"
[ -n "$resident_x" ] || fail "the fixture logged no canvas point of the Resident"
click_until "$resident_x" "$resident_y" "[Input] Resident took the focus" || fail "a click on the Resident did not focus her"
# The icon stands over the bench, within a few of its widths.
read -r bench_x bench_y <<< "$(canvas_point Workbench)"
[ -n "$bench_x" ] || fail "the fixture logged no canvas point of the workbench"
icon_area="$((bench_x - 50)) $((bench_y - 160)) $((bench_x + 50)) $bench_y"
teal="30 160 190"
icon_shown() {
  picture "$1" > /dev/null
  [ -n "$(colour_box "$1" $icon_area $teal)" ]
}
display_retry 30 icon_shown icon || fail "the workbench shows no icon for the focused Resident"
read -r icon_x icon_y <<< "$(middle_of "$(colour_box icon $icon_area $teal)")"
echo "the workbench's icon at $icon_x $icon_y"
click_until "$icon_x" "$icon_y" "WorkbenchCraftAction of Workbench: OnBegin Resident" ||
  fail "a click on the workbench's icon did not send the Resident to the bench"
wait_opened Crafting 1 || fail "the Resident at the bench did not open the crafting panel"

# The panel's card between its list and the chosen item; the list's cells
# (64 by 64, from their top left corners, each group in its names' order):
# the components' first and the slats' fifth under "Materials", the
# barricade's and the bed's under "For the shelter". The chosen cell is
# amber, one that can be made now slate, one that cannot grey: the
# barricade lacks its slats. The panel opens on its first cell; once the
# slats are chosen their ingredient, the wood, has its cell beside "Needs".
panel_card() { canvas_share "$1" 546 112 572 640 36 42 52 20; }
cell_share() {
  local x0 y0
  read -r x0 y0 <<< "$2"
  canvas_share "$1" $((x0 + 2)) $((y0 + 10)) $((x0 + 8)) $((y0 + 54)) "$3" "$4" "$5" "$6"
}
first_cell="60 226"
slats_cell="316 226"
barricade_cell="60 324"
bed_cell="124 324"
amber="196 160 88 30"
slate="55 64 79 5"
grey="68 73 79 5"
ingredient_cell() { canvas_share "$1" 587 335 597 360 68 79 92 6; }
crafting_opened() {
  picture "$1" > /dev/null
  [ "$(panel_card "$1")" -ge 80 ] && [ "$(cell_share "$1" "$first_cell" $amber)" -ge 80 ]
}
crafting_shown() {
  picture "$1" > /dev/null
  [ "$(panel_card "$1")" -ge 80 ] && [ "$(cell_share "$1" "$slats_cell" $amber)" -ge 80 ]
}
crafting_report() {
  echo "card $(panel_card "$1") %, slats $(cell_share "$1" "$slats_cell" $amber) % amber," \
    "barricade $(cell_share "$1" "$barricade_cell" $grey) % grey, bed $(cell_share "$1" "$bed_cell" $slate) % slate," \
    "the wood's cell $(ingredient_cell "$1") %"
}
display_retry 30 crafting_opened opened ||
  fail "the crafting panel does not open on its first cell (card $(panel_card opened) %, first cell $(cell_share opened "$first_cell" $amber) % amber)"
# A click on the slats' cell chooses them; a lost click is tried again.
read -r slats_x slats_y <<< "$slats_cell"
tries=0
until click $((slats_x + 32)) $((slats_y + 32)) && display_retry 5 crafting_shown crafting; do
  tries=$((tries + 1))
  [ "$tries" -lt 3 ] || fail "the crafting panel does not show with the slats chosen ($(crafting_report crafting))"
done
echo "the crafting panel: $(crafting_report crafting)"
[ "$(cell_share crafting "$barricade_cell" $grey)" -ge 80 ] || fail "the barricade, short of slats, is not grey ($(crafting_report crafting))"
[ "$(cell_share crafting "$bed_cell" $slate)" -ge 80 ] || fail "the bed, which can be made, is not slate ($(crafting_report crafting))"
[ "$(ingredient_cell crafting)" -ge 60 ] || fail "the slats' ingredient shows no cell ($(crafting_report crafting))"

# Increase: the quantity steps from one craft's two slats to four (its
# digit's light ink changes); a lost click is tried again.
quantity_ink() { canvas_share "$1" 1085 525 1120 560 146 144 136 40; }
ink_before=$(quantity_ink crafting)
increased() {
  picture "$1" > /dev/null
  [ "$(quantity_ink "$1")" -ne "$ink_before" ]
}
tries=0
until click 1169 543 && display_retry 5 increased increased; do
  tries=$((tries + 1))
  [ "$tries" -lt 3 ] || fail "Increase did not change the quantity (its ink $(quantity_ink increased) %, $ink_before % before)"
done
# Build: the bench begins the order and the panel closes.
crafting_closed() {
  picture "$1" > /dev/null
  [ "$(panel_card "$1")" -le 20 ]
}
tries=0
until click 656 615 && wait_count "[WorkbenchCrafter] OnBeginCrafting" 1 50; do
  tries=$((tries + 1))
  [ "$tries" -lt 3 ] || fail "Build did not begin the bench's crafting"
done
display_retry 30 crafting_closed built || fail "the crafting panel stays after Build (card $(panel_card built) %)"
# The order is the four slats the quantity showed, two crafts, each taking
# its wood from the stock.
wait_count "[WorkbenchCrafter] OnItemCountTotalUpdated 4" 1 50 ||
  fail "the bench did not take an order of four slats ($(grep -oE "OnItemCountTotalUpdated [0-9]+" "$display_log" | tail -1))"
for _ in $(seq 1 50); do [ "$(stock_of Wood)" = 8 ] && break; sleep 0.1; done
[ "$(stock_of Wood)" = 8 ] || fail "the order of two crafts did not take two wood from the stock ($(last_stock))"
echo "the order: four slats, $(last_stock)"

# ---- The door ----
# The visit's pedlar at the porch, his trade open once he has greeted the
# house. A click on the Guard focuses him; the icons over the pedlar then
# offer him the door and the trade.
display_wait_for_log "Main.lua: fixture: the visit's pedlar is at"
display_wait_for_log "Main.lua: fixture: the visit's pedlar opens his trade"
# where: asks the fixture where the Guard and the pedlar stand now, until
# two answers a second apart agree (on a slow machine the morning's camera
# may still be gliding); their points go to guard_x/_y and pedlar_x/_y.
asked=0
where() {
  local before="" now=""
  for _ in $(seq 1 30); do
    asked=$((asked + 1))
    touch "$where_file"
    display_wait_for_log "Main.lua: fixture: where they are $asked"
    now="$(canvas_point "Guard$asked") $(canvas_point "Pedlar$asked")"
    [ "$now" = "$before" ] && break
    before="$now"
    sleep 1
  done
  read -r guard_x guard_y pedlar_x pedlar_y <<< "$now"
}
where
[ -n "$guard_x" ] || fail "the fixture logged no canvas point of the Guard"
tries=0
until click_until "$guard_x" "$guard_y" "[Input] Guard took the focus"; do
  tries=$((tries + 1))
  [ "$tries" -lt 3 ] || fail "a click on the Guard did not focus him"
  where
done
where
[ -n "$pedlar_x" ] || fail "the fixture logged no canvas point of the pedlar"
echo "the pedlar at $pedlar_x $pedlar_y"
# The icons stand side by side over him, clear of the Guard's bars beside
# him at the guard post.
pedlar_area="$((pedlar_x - 70)) $((pedlar_y - 160)) $((pedlar_x + 45)) $pedlar_y"
icons_shown() {
  picture "$1" > /dev/null
  [ -n "$(colour_box "$1" $pedlar_area $teal)" ]
}
display_retry 30 icons_shown door || fail "the pedlar shows no icons for the focused Guard"
read -r icons_x0 icons_y0 icons_x1 icons_y1 <<< "$(colour_box door $pedlar_area $teal)"
echo "the pedlar's icons: $icons_x0 $icons_y0 $icons_x1 $icons_y1"
icon_row=$(((icons_y0 + icons_y1) / 2))
icon_size=$((icons_y1 - icons_y0))
[ $((icons_x1 - icons_x0)) -ge $((icon_size * 3 / 2)) ] || fail "the pedlar does not offer both the door and the trade"
# The trade icon comes first, the door after it.
trade_icon_x=$((icons_x0 + icon_size / 2))
door_icon_x=$((icons_x1 - icon_size / 2))
click_until "$door_icon_x" "$icon_row" "VisitAction: Guard opens the door to" ||
  fail "a click on the door over the pedlar did not send the Guard to answer it"
wait_opened Visit 1 || fail "the Guard at the door did not open the visit panel"
# The panel's box over the dimmed scene, its OK (green) and Leave (red)
# buttons below it.
visit_box() { canvas_share "$1" 360 80 960 340 36 42 52 10; }
green="112 178 118"
visit_shown() {
  picture "$1" > /dev/null
  [ "$(visit_box "$1")" -ge 80 ] && [ -n "$(colour_box "$1" 364 484 956 524 $green)" ]
}
display_retry 30 visit_shown visit || fail "the visit panel does not show its box and its OK (box $(visit_box visit) %)"
read -r ok_x ok_y <<< "$(middle_of "$(colour_box visit 364 484 956 524 $green)")"
[ -n "$(colour_box visit 364 484 956 524 190 120 110)" ] || fail "the visit panel shows no Leave button"
# The visit's title in light ink at the top of the box.
title_ink() { canvas_share "$1" 360 76 960 110 236 232 220 40; }
[ "$(title_ink visit)" -ge 1 ] || fail "the visit panel shows no title ($(title_ink visit) % ink)"
# The caller's photo stands in the card left of the box, no blank plate.
portrait_blank() { canvas_share "$1" 180 70 320 250 255 255 255 10; }
[ "$(portrait_blank visit)" -le 20 ] || fail "the visit panel shows no photo of the pedlar ($(portrait_blank visit) % blank)"
echo "the visit panel: box $(visit_box visit) %, title $(title_ink visit) % ink, photo $((100 - $(portrait_blank visit))) % drawn, OK at $ok_x $ok_y"
visit_closed() {
  picture "$1" > /dev/null
  [ "$(visit_box "$1")" -le 20 ]
}
tries=0
until click "$ok_x" "$ok_y" && display_retry 5 visit_closed answered; do
  tries=$((tries + 1))
  [ "$tries" -lt 3 ] || fail "OK did not close the visit panel (box $(visit_box answered) %)"
done

# ---- The barter ----
# The trade icon over the pedlar sends the Guard to trade with him.
# The first icon of a character's row grows while the pointer is near and
# then stands lower and to the right: each try brings the pointer over the
# icon, and clicks its grown disc's part below the door icon.
band="$((icons_x0 - 20)) $((icons_y1 + 3)) $((icons_x1 + 20)) $((icons_y1 + 40))"
trade_click() {
  local grown x y
  xdotool mousemove --window "$display_window" "$(wx "$trade_icon_x")" "$(wy "$icon_row")"
  sleep 1
  picture hover > /dev/null
  grown="$(colour_box hover $band $teal)"
  [ -n "$grown" ] || return 1
  read -r x y <<< "$(middle_of "$grown")"
  xdotool mousemove --window "$display_window" "$(wx "$x")" "$(wy "$y")"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
  wait_count "TradeAction: Guard trades with" 1 50
}
tries=0
until trade_click; do
  tries=$((tries + 1))
  [ "$tries" -lt 3 ] || fail "a click on the trade icon over the pedlar did not send the Guard to trade"
done
wait_opened Trading 1 || fail "the pedlar's trade did not open the trading panel"

# The panel's four pages: the shelter's goods ("What we have") and the
# trader's ("What they have") above, the two offers below; the goods'
# first cells under their groups' titles; the trader's comment below the
# pages, in light ink.
page="28 33 40"
trading_pages() {
  echo $(($(canvas_share "$1" 300 300 620 360 $page 10) + $(canvas_share "$1" 790 300 1100 360 $page 10)))
}
comment_ink() { canvas_share "$1" 648 584 1096 627 225 220 205 40; }
trading_shown() {
  picture "$1" > /dev/null
  [ "$(trading_pages "$1")" -ge 160 ] && [ "$(comment_ink "$1")" -ge 1 ]
}
trading_report() { echo "pages $(trading_pages "$1") % of 200, comment $(comment_ink "$1") %"; }
display_retry 30 trading_shown trading || fail "the trading panel does not show its pages and the trader's comment ($(trading_report trading))"
echo "the trading panel: $(trading_report trading)"
# comment_changed_after <picture name> <what> <canvas x> <canvas y>: a
# click on the cell (the second, its first chose it) moves one of its
# items to the offer: the trader judges the new offers and says so in a
# new comment (pictured as <name>-after).
comment_changed_after() {
  local before tries=0
  click "$3" "$4"
  sleep 1
  picture "$1-before" > /dev/null
  before=$(comment_ink "$1-before")
  changed() {
    picture "$1-after" > /dev/null
    [ "$(comment_ink "$1-after")" -ne "$before" ]
  }
  until click "$3" "$4" && display_retry 5 changed "$1"; do
    tries=$((tries + 1))
    [ "$tries" -lt 3 ] || fail "$2 did not change the trader's comment (its ink $(comment_ink "$1-after") %, $before % before)"
  done
  echo "$2: the comment's ink $before % then $(comment_ink "$1-after") %"
}
trader_first="689 137"
shelter_first="213 137"
# Coffee and his bandages are offered by second clicks, and Trade exchanges
# them for real: the stock gives a coffee and gains a bandage, an important
# item for him.
comment_changed_after coffee "the shelter's coffee" $shelter_first
comment_changed_after bandages "the pedlar's bandages" $trader_first
[ "$(stock_of Coffee)" = 2 ] && [ "$(stock_of Bandages)" = 0 ] || fail "the offers changed the stock before the trade ($(last_stock))"
before=$(stock_lines)
tries=0
until click 540 685 && wait_count "EndTrading" 1 50; do
  tries=$((tries + 1))
  [ "$tries" -lt 3 ] || fail "Trade did not end the trade"
done
for _ in $(seq 1 50); do [ "$(stock_lines)" -gt "$before" ] && break; sleep 0.1; done
echo "the trade: $(last_stock)"
[ "$(stock_of Coffee)" = 1 ] && [ "$(stock_of Bandages)" = 1 ] || fail "the trade did not exchange a coffee for a bandage ($(last_stock))"
grep -qE "\[PedlarTrader\] EndTrading [^ ]+ 4" "$display_log" || fail "the pedlar did not book the trade with his important coffee"

display_stop_program
plain_log
log_forbid "LUA: error" "LUA_ERROR" "not function" "Unable to find template" "Class factory cannot create" \
  "Recipe [UI/CraftingUI]" "Recipe [UI/TradingUI]" "Recipe [UI/VisitUI]" "Subrecipe [" "Crafting error!" "nonexistent sound entry UI_Workshop" "nonexistent sound entry UI_Trade" "nonexistent sound entry UI_Visit" "nonexistent sound entry UI_Select" "Trader with name"
echo "crafting and trading test passed"
