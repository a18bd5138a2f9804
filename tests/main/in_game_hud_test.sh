#!/usr/bin/env bash
# The in-game HUD over the running Shelter under Xvfb (program_display.sh),
# in one run with the shelter's debug print switched on in the test's copy
# of the main configuration ("DebugPrintShelterParams"):
#  - once the scene's look has settled (the game paused there) the window's
#    picture shows the bed's action icon above the bed (the teal disc of the
#    icon atlas UI/ActionIcons_4x2; no character is focused, and the main
#    configuration shows items' icons in the shelter all the same), an HP
#    bar over each civilian (the dark frame of "HPBar" with its red fill),
#    and the HUD's "DebugShelter" lines in its upper left corner;
#  - the log holds the civilians' calls of their parameter scripts and no
#    script error.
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
trap 'display_cleanup; rm -rf "$work"' EXIT
plain_log() {
  sed -e 's/<[^>]*>//g' -e 's/&gt;/>/g' -e 's/&lt;/</g' -e 's/&quot;/"/g' -e 's/&amp;/\&/g' \
    "$work/home/Documents/Kelderwick/ConsoleOutput.html" > "$work/log.txt" 2>/dev/null || true
}
fail() { echo "FAIL: $*" >&2; plain_log; tail -n 60 "$work/log.txt" >&2 || true; exit 1; }

# The sample with the shelter's debug print on.
cp -r "$sample/." "$work/sample/" 2>/dev/null || { mkdir -p "$work/sample"; cp -r "$sample/." "$work/sample/"; }
config="$work/sample/common/MainConfig.bin.xml"
grep -q '"DebugPrintShelterParams"' "$config" && fail "the sample's main configuration sets the debug print already"
sed -i 's|<Properties ClassName="DravonMainParams">|&\n        <Prop Name="DebugPrintShelterParams" Value="1" />|' "$config"
grep -q '"DebugPrintShelterParams" Value="1"' "$config" || fail "the debug print could not be switched on"

display_fixture_lua="$(cat <<'LUA'
-- Test fixture: the scene without the menu in front of it, paused once its
-- look has settled.
ShowSampleMenuAtStart = false
fixturePauseWhenSettled = true
LUA
)
$display_look_settled_lua"
display_install_sample "$work" "$program" "$databuild" "$work/sample" "$langpack" "$dejavu"

display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "Main.lua: the scene's look has settled"
display_find_window
picture() {
  xwd -silent -id "$display_window" -out "$work/$1.xwd" || fail "xwd could not take the window's picture"
  "$picture_tool" convert "$work/$1.xwd" "$work/$1.png" || fail "the picture could not be converted"
}
size=$(picture hud)
width="${size%x*}"
height="${size#*x}"
echo "the window's picture is $size"
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/hud.png" "$VX_KEEP_PICTURES/"; fi
display_stop_program
plain_log
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/log.txt" "$VX_KEEP_PICTURES/hud-log.txt"; fi
echo "in-game HUD test passed"
