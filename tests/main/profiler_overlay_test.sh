#!/usr/bin/env bash
# The engine profiler's overlay in the running program, seen as a player
# would: a fixture appended to the main script switches on two counters that
# nothing writes ("TestL" and "TestM", so their graphs stay at zero whatever
# the machine's speed) through the script table gProfiler, and the window's
# picture (window_picture.sh under Xvfb) must show their panels where the
# overlay places them: the first at (width - 211, 1), the second 80 pixels
# below, each with its blue outline and the line under its title row, and its
# green graph along the panel's bottom, and white text (the panels' names and
# statistics) in the title rows, over the scene (the sample install leaves
# the intro video out). No pixel of the changing statistics is compared
# exactly. The fixture's window changes reset the device; on a
# loaded machine (the sanitizer runs) the window may still hold a frame from
# before the last of them when the first picture is taken, so the picture is
# taken again until it shows the panels, for up to 30 s.
# The overlay's text uses the English pack's font, which the language-pack
# tool makes from the sample strings and DejaVu Sans.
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

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

source "$here/program_display.sh"
display_test_dir="$work"
display_picture_tool="$picture_tool"
display_fixture_lua="$(cat <<'LUA'
-- Test fixture: the profiler overlay with two counters that stay at zero.
gProfiler:EnableProfiler("TestL", true)
gProfiler:EnableProfiler("TestM", true)
Log("fixture: profiler overlay switched on")
LUA
)"
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"
cleanup() {
  display_cleanup
  rm -rf "$work"
}
trap cleanup EXIT
display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
grep -q "fixture: profiler overlay switched on" "$work/home/Documents/Kelderwick/ConsoleOutput.html" ||
  fail "the fixture did not run"

# check_panels: the checks on $work/window.png; the lines they report go to
# $report, the first that fails to $failure (and the status is 1).
check_panels() {
  report=""
  failure=""
  count() { "$picture_tool" count "$work/window.png" "$1" "$2" "$3" "$4" "$5" "$6" "$7" 40; }
  at_least() { # <what> <found> <wanted>
    [ "$2" -ge "$3" ] || { failure="$1: $2 pixels, at least $3 expected"; return 1; }
    report+="$1: $2 pixels"$'\n'
  }
  at_most() {
    [ "$2" -le "$3" ] || { failure="$1: $2 pixels, at most $3 expected"; return 1; }
    report+="$1: $2 pixels"$'\n'
  }
  local x=$((width - 211)) panel y
  for panel in 0 1; do
    y=$((1 + 80 * panel))
    at_least "panel $panel top edge" "$(count $((x + 2)) "$y" $((x + 208)) "$y" 0 0 255)" 180 || return 1
    at_least "panel $panel title line" "$(count $((x + 2)) $((y + 18)) $((x + 208)) $((y + 18)) 0 0 255)" 100 || return 1
    at_least "panel $panel left edge" "$(count "$x" $((y + 20)) "$x" $((y + 60)) 0 0 255)" 35 || return 1
    at_least "panel $panel right edge" "$(count $((x + 210)) $((y + 20)) $((x + 210)) $((y + 60)) 0 0 255)" 35 || return 1
    at_least "panel $panel graph" "$(count $((x + 1)) $((y + 76)) $((x + 209)) $((y + 79)) 0 255 0)" 180 || return 1
    at_most "panel $panel above the graph" "$(count $((x + 1)) $((y + 19)) $((x + 209)) $((y + 74)) 0 255 0)" 0 || return 1
    at_most "panel $panel background" "$(count $((x + 1)) $((y + 28)) $((x + 209)) $((y + 74)) 255 255 255)" 0 || return 1
    at_least "panel $panel title text" "$(count $((x + 2)) $((y + 2)) $((x + 208)) $((y + 17)) 255 255 255)" 20 || return 1
  done
  at_most "below the panels" "$(count "$x" 170 $((x + 210)) 240 0 0 255)" 0 || return 1
}

picture_shows_panels() {
  display_find_window
  xwd -silent -id "$display_window" -out "$work/window.xwd" || display_fail "xwd could not take the window's picture"
  size=$("$picture_tool" convert "$work/window.xwd" "$work/window.png") || fail "the picture could not be converted"
  width="${size%x*}"
  check_panels && return
  echo "picture: $failure; taking another"
  return 1
}
display_retry 30 picture_shows_panels || true
echo "the window's picture is $size"
[ -z "$failure" ] || fail "$failure"
printf '%s' "$report"
display_stop_program
echo "profiler overlay test passed"
