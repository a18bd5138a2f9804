#!/usr/bin/env bash
# The Shelter's first working equipment in the running program, seen as a
# player would under Xvfb (program_display.sh), in one run of a copy whose
# stove starts with little wood (0.75 units; the sample's heater burns
# 0.06 x fuel^1.5 an hour and lets fuel below 0.7 go out):
#  - the heater burns once every game hour, the day's length over its 14
#    hours (7 to 21 o'clock): two "[UpdateHeater] ..." trace lines, with the
#    burn, the fuel left and the heat the formula gives (0.71, then nothing
#    left, the last burn's heat still reported), within an hour of each
#    other on the day's clock, and the fixture sees the stove's fuel change
#    an hour of play apart. The sample's day of 600 s makes an hour some
#    43 s of play; the copy's day of 280 s makes it 20 s, which leaves the
#    first picture, taken once the scene's look has settled, some 10 s of
#    play before the fire goes out;
#  - the stove's script class logs the fire's animation numbers falling from
#    1 to 0, then lets the fire die down;
#  - pictures: once the scene's look has settled the stove's flame burns by
#    the hall's back wall, and after the fire died down it has gone; in
#    both, the store's shelf shows the red barrel of its largest stack (4
#    vegetables against 2 wood);
#  - no script, template or class factory error appears.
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

display_fixture_lua="$display_look_settled_lua
$(cat <<'LUA'
-- Test fixture: the scene without the menu in front of it, a stove that
-- starts with little wood, and the gameplay time at which its fuel changes.
ShowSampleMenuAtStart = false
ShelterStove.kStartingFuel = 0.75
local fixturePlayTime = 0
local fixtureFuel = nil
local fixtureFuelAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureFuelAfterTick(self)
    fixturePlayTime = fixturePlayTime + gGame:GetElapsedGameTime()
    local stove = gEntityManager:FindEntityByName("HallStove")
    if stove == nil then return end
    local fuel = stove:GetFuel()
    if fuel ~= fixtureFuel then
        fixtureFuel = fuel
        gConsole:Print(string.format("fixture: fuel %.2f at %.2f s", fuel, fixturePlayTime))
    end
end
LUA
)"
# The copy's day: 280 s, an hour of 20 s of play.
day_seconds=280
mkdir -p "$work/sample"
cp -r "$sample/." "$work/sample/"
config="$work/sample/common/MainConfig.bin.xml"
grep -q '<Prop Name="DayDurationInSeconds" Value="600.000000" />' "$config" || fail "the sample's day is not 600 s long"
sed -i "s|<Prop Name=\"DayDurationInSeconds\" Value=\"600.000000\" />|<Prop Name=\"DayDurationInSeconds\" Value=\"$day_seconds.000000\" />|" "$config"
display_install_sample "$work" "$program" "$databuild" "$work/sample" "$langpack" "$dejavu"

display_start
# The colours this test looks for in its pictures are those of the player's
# default graphics quality (lit, shadowed): it starts as a player does.
display_full_quality=1
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "Main.lua: the scene's look has settled"
display_find_window

size=$(picture burning)
width="${size%x*}"
height="${size#*x}"
echo "the window's picture is $size"

# The stove's flame over the hall's back wall (24 % to 28 % of the window's
# width, 64 % to 79 % of its height), a tongue of yellow and orange that the
# wall shows none of without the fire.
flame_box="$(box 239 640 279 790)"
flame_colour="240 210 150 14"
# The shelf's barrel look on the store's floor past the door place (54 % to
# 56 % of the width, 74 % to 81 % of the height), a dark red there.
barrel_box="$(box 536 744 561 810)"
barrel_colour="90 5 8 40"

# Shares of the place, in percent.
flame_burns() { [ "$(share "$1" $flame_box $flame_colour)" -ge 20 ]; }
flame_gone() { [ "$(share "$1" $flame_box $flame_colour)" -le 2 ]; }
barrel_shown() { [ "$(share "$1" $barrel_box $barrel_colour)" -ge 50 ]; }
describe() {
  echo "the flame's colour covers $(share "$1" $flame_box $flame_colour) % of its place," \
    "the barrel's $(share "$1" $barrel_box $barrel_colour) % of the shelf's"
}

burning_check() { picture burning > /dev/null; flame_burns burning && barrel_shown burning; }
display_retry 30 burning_check || fail "with wood in the stove: $(describe burning)"
echo "with wood in the stove the fire burns and the shelf shows its barrel"

# The last of the wood burns a game hour after the first burn: up to 120 s
# (times VX_WAIT_SCALE) for the fire to go out, however slowly a loaded
# machine plays it.
for _ in $(seq 1 $((1200 * ${VX_WAIT_SCALE:-1}))); do
  grep -qF "[ShelterStoveHeater] the fire dies down" "$display_log" 2>/dev/null && break
  kill -0 "$display_pid" 2>/dev/null || fail "the program ended before the fire went out"
  sleep 0.1
done
grep -qF "[ShelterStoveHeater] the fire dies down" "$display_log" || fail "the fire never went out"

out_check() { picture out > /dev/null; flame_gone out && barrel_shown out; }
display_retry 30 out_check || fail "with the wood burnt: $(describe out)"
echo "with the wood burnt the fire has died down and the shelf still shows its barrel"
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/burning.png" "$work/out.png" "$VX_KEEP_PICTURES/"; fi

display_stop_program
plain_log
log="$work/log.txt"
for error in "LUA: error" "Unable to find template" "Unable to load template" "Class factory cannot create"; do
  if grep -qiF "$error" "$log"; then fail "the log reports \"$(grep -iF "$error" "$log" | head -1)\""; fi
done

# The heater's trace lines: the hour and minute of the game clock, then the
# burn, the fuel left and the heat (computed from the fuel before it went
# out): 0.75 -> 0.711 -> 0.675, which is below 0.7 and goes out.
burns="$(grep -o "\[UpdateHeater\] [0-9]*:[0-9]*, Burn: .*" "$log" || true)"
echo "$burns"
expected="Burn: 0.04, CurrentFuel: 0.71, Heat: 2.84
Burn: 0.04, CurrentFuel: 0.00, Heat: 2.70"
[ "$(sed 's/^\[UpdateHeater\] [0-9]*:[0-9]*, //' <<<"$burns")" = "$expected" ] ||
  fail "the heater's burns are not the two the formula gives: $burns"
# One burn a game hour: the day's length / 14 of play between the fuel the
# fixture saw after each burn. The day's clock, whose hour and minute the lines show,
# stands still during the morning's presentation, while the heater already
# burns: the lines are at most an hour apart on it.
minutes=$(sed -E 's/^\[UpdateHeater\] ([0-9]+):([0-9]+),.*/\1 \2/' <<<"$burns" | awk '{ print $1 * 60 + $2 }' | tr '\n' ' ')
read -r first second <<<"$minutes"
[ "$second" -gt "$first" ] && [ $((second - first)) -le 60 ] ||
  fail "the burns are not within an hour of each other on the day's clock: $burns"
times=$(grep -oE "fixture: fuel (0\.71|0\.00) at [0-9.]+ s" "$log" | sed -E 's/.* at ([0-9.]+) s/\1/' | tr '\n' ' ')
awk -v t="$times" -v day="$day_seconds" 'BEGIN {
  n = split(t, at, " ")
  gap = at[2] - at[1]
  exit !(n == 2 && gap > day / 14 - 1 && gap < day / 14 + 2)
}' || fail "the fuel did not change an hour of play apart (at $times s): $(grep "fixture: fuel" "$log" | tr '\n' ';')"

# The fire's script: its animation numbers fall from 1 to 0, and the fire
# dies down once 0 is reached, after the last burn.
animations=$(grep -oE "\[ShelterStoveHeater\] animation -?[0-9]+" "$log" | sed 's/.* //' | tr '\n' ' ')
[ "$animations" = "1 0 " ] || fail "the fire's animation numbers are \"$animations\", not 1 then 0"
last_burn=$(grep -n "\[UpdateHeater\].*CurrentFuel: 0.00" "$log" | head -1 | cut -d: -f1)
zero=$(grep -n "\[ShelterStoveHeater\] animation 0" "$log" | head -1 | cut -d: -f1)
out=$(grep -n "\[ShelterStoveHeater\] the fire dies down" "$log" | head -1 | cut -d: -f1)
[ "$last_burn" -lt "$zero" ] && [ "$zero" -lt "$out" ] ||
  fail "the fire did not go out after the last burn reached 0 (lines $last_burn, $zero, $out)"
[ "$(grep -c "\[ShelterStoveHeater\] the fire dies down" "$log")" -eq 1 ] || fail "the fire died down more than once"
echo "shelter equipment test passed"
