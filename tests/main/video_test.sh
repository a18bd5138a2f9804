#!/usr/bin/env bash
# The intro video seen and heard as a player would: the program runs on the
# sample data under Xvfb (program_display.sh) with OpenAL Soft's wave writer
# as its audio device; the main script plays "videos/Sample.ogv" full screen
# at start (looping here, so that a loaded machine still pictures it while
# it plays). The window's picture must show the video's colour bars, fitted
# to the window's height with black bars beside them; Escape skips the video,
# the log tells its end and the scene is drawn again in its place; the wave
# file holds the video's 1,730 Hz tone.
# Arguments: the program, the data build tool, the sample data folder, the
# picture tool (vx_window_picture), the language-pack tool, the font, the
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
cleanup() {
  display_cleanup
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; sed -e 's/<[^>]*>//g' "$display_log" 2>/dev/null | tail -n 40 >&2 || true; exit 1; }
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"

display_fixture_lua="$(cat <<'LUA'
-- Test fixture: the intro plays, on until it is skipped; no menu after it.
PlayIntroVideoAtStart = true
IntroVideoLoops = true
ShowSampleMenuAtStart = false
LUA
)"
# The morning's end chooses a dweller, whose card covers the floor the
# scene's check looks at: the fixture lets go of that choice.
display_fixture_lua="$display_fixture_lua
$display_look_settled_lua"
# The video plays in real time against its sound: the game keeps real time.
display_real_time=1
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"

printf '[wave]\nfile = %s\n' "$work/sound.wav" > "$work/alsoft.conf"
export ALSOFT_DRIVERS=wave ALSOFT_CONF="$work/alsoft.conf"
display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "Main.lua: playing the intro video Sample"
display_find_window

width=0
height=0
# picture <name>: the window's picture as $work/<name>.png; sets the size.
picture() {
  xwd -silent -id "$display_window" -out "$work/$1.xwd" || return 1
  local size
  size=$("$picture_tool" convert "$work/$1.xwd" "$work/$1.png") || return 1
  width="${size%x*}"
  height="${size#*x}"
}
# count <name> <x0%> <y0%> <x1%> <y1%> <r> <g> <b> <tolerance>: pixels of the
# place (in percent of the picture) within the tolerance of the colour.
count() {
  "$picture_tool" count "$work/$1.png" $(($2 * width / 100)) $(($3 * height / 100)) \
    $(($4 * width / 100)) $(($5 * height / 100)) "$6" "$7" "$8" "$9"
}
area() { echo $(((($3 - $1) * width / 100 + 1) * (($4 - $2) * height / 100 + 1))); }

# The 64x48 frame fills the window's height: on the fixture's 888x500
# window it spans the middle 75% of the width, with black bars beside it.
# The band from 14% to 86% of the width lies inside the video and shows a
# part of every one of its eight bars (7 coloured, 1 black) wherever they
# have scrolled to.
bars_shown() {
  picture video || return 1
  local band seen=0 share
  band=$(area 14 30 86 70)
  for colour in "255 255 255" "255 255 0" "0 255 255" "0 255 0" "255 0 255" "255 0 0" "0 0 255"; do
    share=$(count video 14 30 86 70 $colour 48)
    [ "$share" -ge $((band * 2 / 100)) ] && seen=$((seen + 1))
  done
  local black left right strip
  strip=$(area 0 10 8 90)
  left=$(count video 0 10 8 90 0 0 0 8)
  right=$(count video 92 10 100 90 0 0 0 8)
  echo "bar colours seen: $seen of 7; black beside the video: $left and $right of $strip"
  [ "$seen" -ge 6 ] && [ "$left" -ge $((strip * 95 / 100)) ] && [ "$right" -ge $((strip * 95 / 100)) ]
}
display_retry 60 bars_shown || fail "the window does not show the video's bars between black bars"

# Escape skips the intro: held down until the log tells the video's end
# (up to 5 s a press), so that a loaded machine's slow frames still see the
# key down, and let go before the next press. A quick tap can fall between
# two frames there; a tap repeated until the end is logged can land after
# the video has gone and open the in-game menu over the scene instead.
xdotool mousemove --window "$display_window" 400 250
xdotool windowfocus --sync "$display_window" 2>/dev/null || true
video_ended() { grep -qF "Main.lua: the intro video has ended" "$display_log"; }
skip_until_ended() {
  video_ended && return 0
  xdotool keydown --window "$display_window" Escape
  display_retry 5 video_ended || true
  xdotool keyup --window "$display_window" Escape
  video_ended
}
display_retry 60 skip_until_ended || fail "the log lacks the intro video's end after Escape"
# The Shelter's checkered ground floor, the band along the bottom of the
# side view below the window's middle: its light and dark tiles, colours
# that no bar comes near.
scene_shown() {
  picture scene || return 1
  local place light dark
  place=$(area 36 83 54 88)
  light=$(count scene 36 83 54 88 126 118 102 30)
  dark=$(count scene 36 83 54 88 28 26 26 25)
  echo "the floor's light and dark tiles: $light and $dark of $place"
  [ "$light" -ge $((place * 15 / 100)) ] && [ "$dark" -ge $((place * 15 / 100)) ]
}
display_retry 60 scene_shown || fail "the scene does not come back after the video$(grep -qF "UIPanelOnOpen InGameMenu" "$display_log" && echo " (the in-game menu opened over it)")"
display_stop_program

[ -s "$work/sound.wav" ] || fail "the wave writer wrote nothing"
onset=$("$probe" "$work/sound.wav" toneonset 1730 0.05 0)
[ "$onset" != none ] || fail "the video's tone is not heard"
echo "the video's tone starts at $onset s"
echo "video test passed"
