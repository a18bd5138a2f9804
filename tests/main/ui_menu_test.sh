#!/usr/bin/env bash
# The front end of the running sample under Xvfb (program_display.sh), on
# the sample's own start: the program starts in the menu scene "MainMenu"
# in the state "Menu", whose first stay opens its intro cinematics; the
# test skips them with Escape while they show (the picture is polled, not
# timed: an intro of any length is waited for), and the menu then asks for
# the mode selection (the panel opened after the cinematics).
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

display_real_start=1
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"

display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "UIPanelOnOpen Cinematics"
display_find_window
xdotool windowfocus --sync "$display_window" 2>/dev/null || true

# Escape skips the intro while it shows; pressed again every two seconds
# until the mode selection has opened (up to 90 s).
mode_selection_open() { [ "$(grep -oF "UIPanelOnOpen " "$display_log" | wc -l)" -ge 2 ]; }
skip_intro() {
  mode_selection_open && return 0
  xdotool key --window "$display_window" Escape
  sleep 2
  mode_selection_open
}
display_retry 90 skip_intro || fail "the mode selection did not open after the intro"

display_stop_program
plain_log
# The start before any scene is the state "Game" (the main script's rule for
# a scene that is not the menu's), left for "Menu" with the first scene.
states=$(grep -xE "(Game|Menu|Ending)" "$work/log.txt" | tr '\n' ' ' || true)
[ "$states" = "Game Menu " ] || fail "the state lines are \"$states\", not \"Game Menu \""
grep -qF "MainMenu.lua: the menu's storeroom is set up" "$work/log.txt" || fail "the menu scene's script did not run"
for error in "LUA: error" "not function" "Unable to find template"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
echo "UI menu test passed"
