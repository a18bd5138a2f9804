#!/usr/bin/env bash
# The Shelter's pedlar seen as a player would, under Xvfb
# (program_display.sh). The pedlar waits on the road beyond the entry, out of
# the camera's view; the test's copy of the sample stands it in the hall
# instead, between the guard and the workbench, where the camera sees it,
# and shows its greeting for half a minute:
#  - the log shows the trading component's set-up reaching the pedlar's
#    script class ("[PedlarTrader] SetupTrader Pedlar"), the stock laid out
#    at the scene's first set-up (one or two "Bandages" under "TRADER
#    OFFERED ITEMS"), and no missing trader record ("Trader with name"),
#    text, template or script error;
#  - once the day has begun, the window's picture shows the greeting its
#    tree says with the speech task: the bubble's paper box centred over the
#    pedlar's head with the dark letters of a greeting inside, in three
#    lines or more (the pedlar's greetings are long; its question for coffee
#    takes two lines at most, so the bubble seen is a greeting).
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

# The sample with the pedlar in the hall (x 2.5 on the ground floor).
mkdir -p "$work/sample"
cp -r "$sample/." "$work/sample/"
scene="$work/sample/scenes/Shelter.BinaryScene.xml"
kRoad='-12.000000 0.000000 0.000000 1.000000" />'
kHall='2.500000 0.000000 0.000000 1.000000" />'
grep -A4 '<Prop Name="Name" Value="Pedlar" />' "$scene" | grep -qF -- "$kRoad" || fail "$scene has no pedlar on the road"
sed -i "/<Prop Name=\"Name\" Value=\"Pedlar\" \/>/,/<\/Entity>/s|$kRoad|$kHall|" "$scene"
grep -A4 '<Prop Name="Name" Value="Pedlar" />' "$scene" | grep -qF -- "$kHall" || fail "the pedlar could not be moved into the hall"
# Its greeting stays half a minute instead of six seconds, so that a loaded
# machine, slow to take and read each picture, still sees it.
tree="$work/sample/templates/AI/Trader.template"
kShown='<Prop Name="Min Visible Time" Value="6.000000" />'
[ "$(grep -cF -- "$kShown" "$tree")" -eq 1 ] || fail "$tree has no greeting shown for six seconds"
sed -i "s|$kShown|<Prop Name=\"Min Visible Time\" Value=\"30.000000\" />|" "$tree"
grep -qF 'Value="30.000000"' "$tree" || fail "the greeting's time could not be lengthened"

display_fixture_lua="$(cat <<'LUA'
-- Test fixture: the scene without the menu in front of it; once its look
-- has settled, where the pedlar's bubble stands on the 1280x720 canvas (3 m
-- over its feet) is logged.
ShowSampleMenuAtStart = false
fixturePauseWhenSettled = false
local fixturePlaceLogged = false
local fixtureTraderAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureTraderAfterTick(self)
    if fixturePlaceLogged or fixtureLookTime == nil or fixtureLookTime < 3 then return end
    local pedlar = gEntityManager:FindEntityByName("Pedlar")
    if pedlar == nil then return end
    fixturePlaceLogged = true
    local position = pedlar:GetGlobalPosition()
    local world = Vector.Instance()
    world.x = position.x
    world.y = position.y
    world.z = position.z + 3
    world.w = 1
    local canvas = Vector.Instance()
    if gGame:WorldPositionToUIPoint(world, canvas) then
        gConsole:Print(string.format("Main.lua: fixture: the pedlar's bubble on the canvas %d %d", canvas.x, canvas.y))
    end
end
LUA
)"
# The settled-look time of program_display.sh is read above: make it a
# global the fixture sees.
display_fixture_lua="$(sed -e 's/^local fixtureLookTime = 0$/fixtureLookTime = 0/' <<< "$display_look_settled_lua")
$display_fixture_lua"
display_install_sample "$work" "$program" "$databuild" "$work/sample" "$langpack" "$dejavu"

display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "Main.lua: fixture: the pedlar's bubble on the canvas"
display_find_window

point=$({ grep -oE "fixture: the pedlar's bubble on the canvas [0-9-]+ [0-9-]+" "$display_log" || true; } | head -1 |
  awk '{ print $8, $9 }')
[ -n "$point" ] || fail "the fixture did not log where the pedlar's bubble stands"

paper="244 238 222 6"
ink="40 34 28 70"
width=0
height=0
# greeting_bubble: the window's picture shows a bubble over the pedlar: its
# paper box across the bubble's place, centred on it, with three or more
# lines of dark letters inside.
greeting_bubble() {
  local size
  size=$(picture greeting) || return 1
  width="${size%x*}"
  height="${size#*x}"
  local cx=$(( ${point% *} * width / 1280 ))
  local cy=$(( ${point#* } * height / 720 ))
  local columns left right
  columns=$("$display_picture_tool" columns "$work/greeting.png" $((cx - 300)) $((cy - 4)) $((cx + 300)) $((cy + 4)) $paper)
  [ "$columns" != none ] || return 1
  left="${columns% *}"
  right="${columns#* }"
  [ "$left" -lt "$right" ] || return 1
  local centre=$(( (left + right) / 2 ))
  [ $((centre - cx)) -le 6 ] && [ $((cx - centre)) -le 6 ] || return 1
  # The box's rows: the paper of its left margin, beside the text.
  local y top="" bottom=""
  for y in $(seq $((cy - 150)) $((cy + 150))); do
    [ "$y" -ge 0 ] && [ "$y" -lt "$height" ] || continue
    if [ "$("$display_picture_tool" count "$work/greeting.png" "$left" "$y" $((left + 3)) "$y" $paper)" -ge 3 ]; then
      [ -n "$top" ] || top=$y
      bottom=$y
    fi
  done
  [ -n "$top" ] || return 1
  # The text's lines: bands of rows with the dark ink inside the box.
  local lines=0 inside=0
  for y in $(seq "$top" "$bottom"); do
    if [ "$("$display_picture_tool" count "$work/greeting.png" $((left + 6)) "$y" $((right - 6)) "$y" $ink)" -ge 1 ]; then
      [ "$inside" -eq 1 ] || lines=$((lines + 1))
      inside=1
    else
      inside=0
    fi
  done
  echo "a bubble over the pedlar: columns $left to $right around $cx, rows $top to $bottom, $lines lines of text"
  [ "$lines" -ge 3 ]
}
display_retry 90 greeting_bubble || fail "the window never shows the pedlar's greeting over its head"
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/greeting.png" "$VX_KEEP_PICTURES/"; fi
display_stop_program
plain_log
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/log.txt" "$VX_KEEP_PICTURES/greeting-log.txt"; fi

grep -qF "[PedlarTrader] SetupTrader Pedlar" "$work/log.txt" || fail "the pedlar's script class was not told of its set-up"
# The first set-up stocks the pedlar's box: the bandages it always brings
# are on offer when the scene is prepared.
offered=$(awk '/^TRADER OFFERED ITEMS/ { inside = 1; next } inside && /^\t\| / { print; next } inside { exit }' "$work/log.txt")
grep -qE "^	\| Bandages, \[[12]\]" <<< "$offered" ||
  fail "the pedlar's offer holds no bandages: \"$(tr '\n' ' ' <<< "$offered")\""
for error in "Trader with name" "LUA: error" "OnSpeak cannot find text" "Unable to find template" \
  "AI blackboard type inconsistency" "Recipe [UI/Speech_Box]"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
echo "trader greeting test passed"
