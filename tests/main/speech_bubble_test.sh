#!/usr/bin/env bash
# A speech bubble over the running Shelter under Xvfb (program_display.sh):
#  - once the scene's look has settled (the game paused there) the test's
#    main script makes the Guard say "Speech/Watch" through the game
#    entity's Speak row; the Guard's speech tags hold only "Default", so he
#    says the key's "Default" string, not the "Sick" one;
#  - the window's picture shows the bubble over the Guard's head: its paper
#    box with the English text's dark letters inside, and the box fitted to
#    the lines the text wraps to (its height on the screen is the recipe's
#    height times the line count's factor);
#  - the log holds no missing recipe, text or script error.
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
-- Test fixture: the scene without the menu in front of it, paused once its
-- look has settled; then the Guard speaks, and where his bubble stands on
-- the 1280x720 canvas is logged.
ShowSampleMenuAtStart = false
fixturePauseWhenSettled = false
local fixtureSpoken = false
local fixtureSpeechTime = nil
local fixtureSpeechAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureSpeechAfterTick(self)
    if fixtureSpoken or fixtureLookTime == nil or fixtureLookTime < 3 then return end
    local guard = gEntityManager:FindEntityByName("Guard")
    if fixtureSpeechTime == nil then
        guard:Speak("Speech/Watch", nil)
        fixtureSpeechTime = 0
        return
    end
    -- The bubble fades in over half a second of gameplay: the game pauses
    -- a second after the words, and the bubble stands still with him.
    fixtureSpeechTime = fixtureSpeechTime + gGame:GetElapsedGameTime()
    if fixtureSpeechTime < 1 then return end
    fixtureSpoken = true
    gGame:Pause(true)
    local position = guard:GetGlobalPosition()
    local world = Vector.Instance()
    world.x = position.x
    world.y = position.y
    world.z = position.z + 3
    world.w = 1
    local canvas = Vector.Instance()
    if gGame:WorldPositionToUIPoint(world, canvas) then
        gConsole:Print(string.format("Main.lua: fixture: bubble on the canvas %d %d", canvas.x, canvas.y))
    end
    gConsole:Print("Main.lua: fixture: the Guard spoke")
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
display_wait_for_log "Main.lua: fixture: the Guard spoke"
display_find_window
sleep 1
size=$(picture speech)
width="${size%x*}"
height="${size#*x}"
echo "the window's picture is $size"
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/speech.png" "$VX_KEEP_PICTURES/"; fi
display_stop_program
plain_log
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/log.txt" "$VX_KEEP_PICTURES/speech-log.txt"; fi

for error in "LUA: error" "Recipe [UI/Speech_Box]" "Subrecipe [Speech_Box]" "OnSpeak cannot find text" \
  "Unable to find template"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done

# Where the bubble stands: 3 m over the Guard's feet, on the 1280x720
# canvas, then in the picture.
point=$({ grep -oE "fixture: bubble on the canvas [0-9-]+ [0-9-]+" "$work/log.txt" || true; } | head -1 | awk '{ print $6, $7 }')
[ -n "$point" ] || fail "the fixture did not log where the bubble stands"
cx=$(( ${point% *} * width / 1280 ))
cy=$(( ${point#* } * height / 720 ))
echo "the bubble's place in the picture: $cx $cy"

# The box: its paper colour (the recipe's "BOX", opaque) in the bubble's
# rows; its first and last column around the bubble's place.
paper="244 238 222 6"
ink="40 34 28 70"
count() { "$display_picture_tool" count "$work/speech.png" "$1" "$2" "$3" "$4" $5 $6 $7 $8; }
columns=$("$display_picture_tool" columns "$work/speech.png" $((cx - 300)) $((cy - 4)) $((cx + 300)) $((cy + 4)) $paper)
left="${columns% *}"
right="${columns#* }"
[ -n "$left" ] && [ -n "$right" ] && [ "$left" -lt "$right" ] || fail "no speech bubble by the Guard (columns: $columns)"
box_width=$((right - left + 1))
centre=$(( (left + right) / 2 ))
echo "the box's columns: $left to $right, its centre $centre"
[ $((centre - cx)) -le 4 ] && [ $((cx - centre)) -le 4 ] || fail "the bubble is not centred over the Guard ($centre, not $cx)"
# Its rows: the paper of its left margin, beside the text.
top=""
bottom=""
for y in $(seq $((cy - 150)) $((cy + 150))); do
  [ "$y" -ge 0 ] && [ "$y" -lt "$height" ] || continue
  if [ "$(count "$left" "$y" $((left + 3)) "$y" $paper)" -ge 3 ]; then
    [ -n "$top" ] || top=$y
    bottom=$y
  fi
done
[ -n "$top" ] || fail "the bubble's box has no rows"
box_height=$((bottom - top + 1))
echo "the box's rows: $top to $bottom"
# The text's lines: bands of rows with the text's dark ink inside the box.
lines=0
inside=0
for y in $(seq "$top" "$bottom"); do
  if [ "$(count $((left + 6)) "$y" $((right - 6)) "$y" $ink)" -ge 1 ]; then
    [ "$inside" -eq 1 ] || lines=$((lines + 1))
    inside=1
  else
    inside=0
  fi
done
echo "the text shows in $lines lines"
# The Guard says the "Default" string; the "Sick" one is shorter.
[ "$lines" -eq 4 ] || fail "the bubble shows $lines lines, not the 4 of \"All quiet at the door...\""
# The recipe's box is 220 by 56; its height follows the lines: 1.6 for 4.
expected=$(( box_width * 56 * 160 / (220 * 100) ))
echo "the box is $box_width by $box_height, fitted it would be $expected high"
[ $((box_height - expected)) -le 4 ] && [ $((expected - box_height)) -le 4 ] ||
  fail "the box is $box_height high, not the $expected of four lines"
echo "speech bubble test passed"
