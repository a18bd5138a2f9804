#!/usr/bin/env bash
# The skip prompt of the cinematic tools over the running Shelter under Xvfb
# (program_display.sh): the Shelter's own script starts the sample's
# skippable sequence "ShelterIntro" as the scene is entered (its sequences
# come with the scene file); once the scene's look has settled, the test's
# main script keeps it playing, starting it again whenever it ends; Escape, held
# down while it plays, puts the prompt "Hold ESC to skip" into the tool
# "SPEECHES_DOWN" of the Game state's cinematics screen, and the window's
# picture shows the prompt's blue plate "BOX" at the middle of the window's
# bottom, where it is absent before the press. The log holds the screen's
# lines for the prompt (its text box and its preset "SHOW") and no report
# of a missing tool.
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
trap 'xdotool keyup Escape 2>/dev/null || true; display_cleanup; rm -rf "$work"' EXIT
# A failure prints the log's lines about sequences and the cinematic tools
# (the log ends with the close-down, which says nothing of the prompt).
fail() {
  echo "FAIL: $*" >&2
  plain_log
  grep -E "Sequence|Cinematic|fixture|SPEECHES" "$work/log.txt" | tail -n 60 >&2 || true
  exit 1
}
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"

display_fixture_lua="$(cat <<'LUA'
-- Test fixture: the Shelter without the sample menu in front of it; once
-- its look has settled, the skippable sequence "ShelterIntro" starts, and
-- starts again whenever it has run its 3.5 s, so that a press finds it
-- playing.
ShowSampleMenuAtStart = false
local fixtureIntroStarted = false
local fixtureIntroAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureIntroAfterTick(self)
    if fixtureLookTime == nil or fixtureLookTime < 3 then return end
    if not gSequenceSystem:IsSkippableSequenceRunning() then
        if not fixtureIntroStarted then gConsole:Print("Main.lua: fixture: the intro sequence plays") end
        fixtureIntroStarted = true
        gSequenceSystem:Enable()
        gSequenceSystem:StartSequence("ShelterIntro", false)
    end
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
display_wait_for_log "Main.lua: fixture: the intro sequence plays"
display_find_window
size=$(picture before)
width="${size%x*}"
height="${size#*x}"
echo "the window's picture is $size"

# The plate's middle: the box is 44 of 720 units high about y 640 and at
# least 80 wide about x 640; its colour 40 90 160 over the scene at 220 of
# 255 stays near it.
plate=$(box 475 875 525 900)
before=$(share before $plate 40 90 160 40)
echo "the plate's colour before the press: $before %"
[ "$before" -lt 20 ] || fail "the prompt's plate shows before Escape ($before %)"

xdotool mousemove --window "$display_window" 400 300
xdotool windowfocus --sync "$display_window" 2>/dev/null || true
# One press: Escape held down and the window's picture taken every half
# second or so until the plate shows, for up to 15 s. The prompt fades in over 0.6 s and the
# sequence skips after 2 s of holding, both on the program's game clock,
# which a loaded machine's few frames a second slow below the wall clock
# (a frame never counts for more than 1/15 s): a fixed wait would either miss
# the faded-in plate there or outlast the skip on a fast machine. A press
# that outlasts the skip (the sequence then starts again, hidden tools and
# all) is released and made again.
press_shows_plate() {
  xdotool keydown Escape
  local until=$((SECONDS + 15))
  while [ "$SECONDS" -lt "$until" ]; do
    sleep 0.3
    picture prompt > /dev/null
    shown=$(share prompt $plate 40 90 160 40)
    echo "the plate's colour while Escape is held: $shown %"
    if [ "$shown" -ge 60 ]; then
      xdotool keyup Escape
      return
    fi
  done
  xdotool keyup Escape
  sleep 0.8
  return 1
}
plate_shown=1
display_retry 60 press_shows_plate || plate_shown=0
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/before.png" "$work/prompt.png" "$VX_KEEP_PICTURES/"; fi
display_stop_program
plain_log
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/log.txt" "$VX_KEEP_PICTURES/skip-prompt-log.txt"; fi

[ "$plate_shown" = 1 ] || fail "no prompt plate at the bottom of the window while Escape is held ($shown %)"
line_of() { grep -nF "$1" "$work/log.txt" | head -1 | cut -d: -f1; }
scene_start=$(line_of "Sequence ShelterIntro started.")
fixture_start=$(line_of "Main.lua: fixture: the intro sequence plays")
[ -n "$scene_start" ] && [ "$scene_start" -lt "$fixture_start" ] ||
  fail "the Shelter did not start its intro sequence itself"
grep -qF "cannot be found" "$work/log.txt" && fail "the log reports a missing sequence"
grep -qF "[UIScreenCinematicsSequences] SetTextBoxForCinematicTool: SPEECHES_DOWN" "$work/log.txt" ||
  fail "the prompt's text box was not set"
grep -qF "[UIScreenCinematicsSequences] ApplyPresetToCinematicTool: SPEECHES_DOWN; SHOW" "$work/log.txt" ||
  fail "the prompt's preset \"SHOW\" was not applied"
for error in "Cant find" "LUA: error" "Recipe [UI/CinematicSequencesUI]" "Unable to find template"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
echo "PASS"
