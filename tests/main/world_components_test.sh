#!/usr/bin/env bash
# The Shelter's small world components in the running program, seen as a
# player would under Xvfb (program_display.sh), in one run:
#  - the searched box by the hall's entry, empty, is removed at day 1's
#    begin: its script marks it searched while the scene sets it up, it
#    hears day 1 begin and leaves the game before the first pause below;
#  - 2 s into the day (the fixture pauses the game there) the upstairs notice,
#    the "WorldMessage" of "UI/GameUI" on its in-world canvas, shows its
#    amber panel over the upper room, and the store shows no barrel between
#    the crate and the ladder;
#  - resumed (the R key) and paused again 12 s into the day, the notice has
#    gone (its living time, 12 "RoomWalkDuration" units of 1 s of the
#    scene's run, which the first morning's camera flight starts 5 s before
#    the day, has run) and the barrel spawner has brought in its red barrel
#    there after 10 s of that run,
#    playing the spawn sound entry "UI_WindowPop";
#  - no script errs and no world message warns.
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
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"

display_fixture_lua="$display_morning_over_lua
$(cat <<'LUA'
-- Test fixture: the scene without the menu in front of it; the game paused
-- 2 s and 12 s into the day (after the morning's presentation), resumed by
-- the R key after the first pause.
ShowSampleMenuAtStart = false
local fixturePlayTime = 0
local fixturePauses = { 2, 12 }
local fixturePaused = false
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    if fixturePaused or not fixtureMorningIsOver() or not gEntityManager:FindEntityByName("HallLamp") then return end
    fixturePlayTime = fixturePlayTime + gGame:GetElapsedGameTime()
    if #fixturePauses > 0 and fixturePlayTime >= fixturePauses[1] then
        gConsole:Print("fixture: paused at " .. tostring(fixturePauses[1]) .. " s of play")
        table.remove(fixturePauses, 1)
        fixturePaused = true
        gGame:Pause(true)
    end
end
-- A paused game ticks no "OnAfterTick"; its input is read all the same.
local fixtureTickInput = DravonGameDelegate.OnTickInput
function DravonGameDelegate:OnTickInput()
    fixtureTickInput(self)
    if fixturePaused and #fixturePauses > 0 and gGame:IsKeyPressedForTheFirstTime(DIK_R) then
        fixturePaused = false
        gGame:Pause(false)
        gConsole:Print("fixture: resumed")
    end
end
LUA
)"
# The notice's living time is counted from the first morning's camera
# flight: the sample's flight of 5 s stays.
display_keep_camera_flight=1
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"

display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "fixture: paused at 2 s of play"
display_find_window

size=$(picture early)
width="${size%x*}"
height="${size#*x}"
echo "the window's picture is $size"

# count <name> <x0> <y0> <x1> <y1> <r> <g> <b>:
# pixels of that rectangle within 40 of the colour in every channel.
count() { "$picture_tool" count "$work/$1.png" $2 $3 $4 $5 $6 $7 $8 40; }
area() { set -- $1; echo $(( ($3 - $1 + 1) * ($4 - $2 + 1) )); }

# The notice's amber panel below its heading: the side view shows it over
# the upper room, above the sentry (64 % to 74 % of the window's width, 30
# % of its height; the recipe's colour, 215, 140, 30, comes out a little
# darker through the scene's grading).
notice_box="$(box 640 300 737 308)"
notice_colour="200 130 30"
notice_area=$(area "$notice_box")
# The spawned barrel's red, on the store's floor between the crate and the
# ladder (74 % to 76 % of the window's width, 76 % to 81 % of its height).
barrel_box="$(box 744 760 763 810)"
barrel_colour="101 5 9"
barrel_area=$(area "$barrel_box")

notice_shown() { [ "$(count "$1" $notice_box $notice_colour)" -ge $((notice_area * 3 / 10)) ]; }
notice_gone() { [ "$(count "$1" $notice_box $notice_colour)" -le $((notice_area / 50)) ]; }
barrel_shown() { [ "$(count "$1" $barrel_box $barrel_colour)" -ge $((barrel_area * 3 / 10)) ]; }
barrel_absent() { [ "$(count "$1" $barrel_box $barrel_colour)" -le $((barrel_area / 50)) ]; }

early_check() { picture early > /dev/null; notice_shown early && barrel_absent early; }
display_retry 60 early_check ||
  fail "2 s into play: the notice shows $(count early $notice_box $notice_colour) of $notice_area, the barrel's place $(count early $barrel_box $barrel_colour) of $barrel_area"
echo "2 s into play the notice shows and no barrel stands in the store"

# Resumed: the R key, held until the fixture has seen it. The pointer
# rests in the middle of the window: at an edge it would scroll the camera.
xdotool mousemove --window "$display_window" $((width / 2)) $((height / 2))
xdotool windowfocus --sync "$display_window" 2>/dev/null || true
xdotool keydown r
display_wait_for_log "fixture: resumed"
xdotool keyup r
display_wait_for_log "fixture: paused at 12 s of play"

late_check() { picture late > /dev/null; notice_gone late && barrel_shown late; }
display_retry 60 late_check ||
  fail "12 s into play: the notice shows $(count late $notice_box $notice_colour) of $notice_area, the barrel's place $(count late $barrel_box $barrel_colour) of $barrel_area"
echo "12 s into play the notice has gone and the spawned barrel stands in the store"
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/early.png" "$work/late.png" "$VX_KEEP_PICTURES/"; fi

display_stop_program
log="$work/home/Documents/Kelderwick/ConsoleOutput.html"
sed -e 's/<[^>]*>//g' "$log" > "$work/log.txt"
for error in "LUA: error" "not function" "World message"; do
  if grep -qiF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -iF "$error" "$work/log.txt" | head -1)\""; fi
done
# line_of <text>: the first line number holding <text>, or fail.
line_of() {
  local at
  at=$(grep -nF "$1" "$work/log.txt" | head -1 | cut -d: -f1)
  [ -n "$at" ] || fail "the log lacks \"$1\""
  echo "$at"
}
searched=$(line_of "SearchBox SearchedBox: searched")
day=$(line_of "SearchBox SearchedBox: OnDayBegin")
removed=$(line_of "SearchBox SearchedBox: Deinit")
early=$(line_of "fixture: paused at 2 s of play")
spawned=$(line_of "Spawner BarrelSpawner spawned Props/SupplyBarrel")
sound=$(line_of "Spawn sound entry UI_WindowPop played")
late=$(line_of "fixture: paused at 12 s of play")
line_of "ScavengeAction of SearchedBox: OnComplete 0" > /dev/null
[ "$searched" -lt "$day" ] && [ "$day" -lt "$removed" ] && [ "$removed" -lt "$early" ] ||
  fail "the box was not searched, then told of day 1, then removed before play went on (lines $searched, $day, $removed, $early)"
[ "$(grep -cF "SearchBox SearchedBox: OnDayBegin" "$work/log.txt")" -eq 1 ] || fail "the box heard more than one day begin"
[ "$early" -lt "$spawned" ] && [ "$spawned" -lt "$sound" ] && [ "$sound" -lt "$late" ] ||
  fail "the barrel was not spawned with its sound between the two pauses (lines $early, $spawned, $sound, $late)"
[ "$(grep -cF "Spawner BarrelSpawner spawned" "$work/log.txt")" -eq 1 ] || fail "the spawner fired more than once"
echo "world components test passed"
