#!/usr/bin/env bash
# The shelter's story seen and heard as a player would: the program runs on
# the sample data under Xvfb (program_display.sh) with OpenAL Soft's wave
# writer as its audio device. The story tree of the Shelter's "Home"
# ("AI/HomeStory") waits for the morning of day 2; in the test's copy its
# day ("StoryDay") is day 1, so that it is told once day 1's morning is over:
#  - the log shows the story replaying the Shelter's intro sequence
#    ("Sequence ShelterIntro started." a second time, after the day has
#    begun), the sample function's line naming its two arguments ("HomeStory:
#    the house recalls the first winter") and the tree's debug line;
#  - the window's picture shows the floating message's plate with its light
#    letters over the Home and the house above it black: the faded scene;
#  - the house is seen again once the story fades back in, and the story is
#    told only once;
#  - the wave file holds the window's pop ("UI_WindowPop", a chirp from
#    600 Hz to 900 Hz) that the story played, after the one of the morning
#    log.
# Arguments: the program, the data build tool, the sample data folder, the
# picture tool (vx_window_picture), the language-pack tool, DejaVu Sans, the
# wave probe (vx_wave_probe).
set -euo pipefail
program="$1"
databuild="$2"
sample="$3"
picture_tool="$4"
langpack="$5"
dejavu="$6"
probe="$7"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/program_display.sh"

work="$(mktemp -d)"
display_test_dir="$work"
display_picture_tool="$picture_tool"
trap 'display_cleanup; rm -rf "$work"' EXIT

# The sample with the story on day 1.
mkdir -p "$work/sample"
cp -r "$sample/." "$work/sample/"
story="$work/sample/templates/AI/HomeStory.template"
grep -q '<Prop Name="Listener" Value="StoryDay" />' "$story" || fail "$story names no story day"
sed -i '/<Prop Name="Listener" Value="StoryDay" \/>/{n;s|<Prop Name="Value" Value="2" />|<Prop Name="Value" Value="1" />|}' "$story"
grep -A1 '<Prop Name="Listener" Value="StoryDay" />' "$story" | grep -q '<Prop Name="Value" Value="1" />' ||
  fail "the story's day could not be set to day 1"

display_fixture_lua="$(cat <<'LUA'
-- Test fixture: the scene without the menu in front of it.
ShowSampleMenuAtStart = false
LUA
)"
# The story's sequence is heard against its pictures: the game keeps real
# time.
display_real_time=1
display_install_sample "$work" "$program" "$databuild" "$work/sample" "$langpack" "$dejavu"

printf '[wave]\nfile = %s\n' "$work/sound.wav" > "$work/alsoft.conf"
export ALSOFT_DRIVERS=wave ALSOFT_CONF="$work/alsoft.conf"
display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_find_window

kFunctionLine="HomeStory: the house recalls the first winter"
kDebugLine="HomeStory: the morning's story is told"
count() { { grep -oF "$1" "$display_log" || true; } | wc -l; }
# wave_length: how far the wave writer has got, in seconds of sound.
wave_length() {
  if [ -s "$work/sound.wav" ]; then "$probe" "$work/sound.wav" length; else echo 0; fi
}

display_wait_for_log "$kFunctionLine"
display_wait_for_log "$kDebugLine"
# The story's pop was started in the step that logged the debug line: the
# writer had written it, or was about to, when the line was read.
told_at=$(wave_length)
echo "the story was told at $told_at s of sound"

width=0
height=0
# The message over the Home (x 2 on the hall's floor): its dark plate with
# the light letters of "The old house remembers." in the box around it; the
# house above it black, the view covered by the fade (the HUD stays over
# the fade).
message_over_dark() {
  local size
  size=$(picture message) || return 1
  width="${size%x*}"
  height="${size#*x}"
  local plate letters black
  plate=$(share message $(box 290 575 530 665) 26 26 31 10)
  letters=$(share message $(box 290 575 530 665) 240 230 200 40)
  black=$(share message $(box 170 160 785 500) 0 0 0 8)
  echo "the message: plate $plate %, letters $letters % of its place; the house $black % black"
  [ "$plate" -ge 30 ] && [ "$letters" -ge 2 ] && [ "$black" -ge 95 ]
}
display_retry 20 message_over_dark || fail "the window does not show the message over the faded scene"

# The story fades back in: the house is seen again.
scene_back() {
  picture scene > /dev/null || return 1
  local black
  black=$(share scene $(box 170 160 785 500) 0 0 0 8)
  echo "the house: $black % black"
  [ "$black" -le 50 ]
}
display_retry 30 scene_back || fail "the scene does not come back after the story"
sleep 1
display_stop_program
plain_log

# The log: the intro replayed once the day had begun, before the function's
# line; the function's and the debug line once each (told once per game).
grep -qF "Sequence ShelterIntro started." "$work/log.txt" || fail "the intro sequence never started"
replay=$(awk -v line="$kFunctionLine" '
  /^\[DRAVONFLOWSTATE_DAY\] OnEnter/ { day = 1 }
  day && index($0, "Sequence ShelterIntro started.") { found = 1 }
  index($0, line) { print (found ? "yes" : "no"); exit }' "$work/log.txt")
[ "$replay" = yes ] || fail "the story did not replay the intro sequence before its function's line"
[ "$(count "$kFunctionLine")" -eq 1 ] || fail "the function's line is logged $(count "$kFunctionLine") times"
[ "$(count "$kDebugLine")" -eq 1 ] || fail "the debug line is logged $(count "$kDebugLine") times"
for error in "LUA: error" "not function" "cannot be found" "already started"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done

# The pops, found by their chirp passing 750 Hz half way: the first is the
# morning log's, which opens with it just before the daytime begins; the
# story's comes after it, by the fade's second (less the probe's window),
# and had been heard when the debug line was read.
morning=$("$probe" "$work/sound.wav" toneonset 750 0.02 0)
[ "$morning" != none ] || fail "the morning log's pop is not heard"
onset=$("$probe" "$work/sound.wav" toneonset 750 0.02 "$(awk -v a="$morning" 'BEGIN { printf "%.3f", a + 0.3 }')")
[ "$onset" != none ] || fail "no second window's pop is heard after the morning log's at $morning s"
echo "the morning log's pop at $morning s, the story's at $onset s"
awk -v a="$onset" -v m="$morning" -v t="$told_at" 'BEGIN { exit !(a > m + 0.8 && a < t + 0.5) }' ||
  fail "the pop at $onset s is not the story's (the morning log's at $morning s, the story told at $told_at s)"
echo "story presentation test passed"
