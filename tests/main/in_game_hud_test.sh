#!/usr/bin/env bash
# The in-game HUD over the running Shelter under Xvfb (program_display.sh),
# in one run with the shelter's debug print, the rooms' construction spots
# and the walking graph's disable-point lines switched on in the test's copy
# of the main configuration ("DebugPrintShelterParams",
# "DebugDisplayConstructionSpots", "DebugLogsCrafingLocations"):
#  - once the scene's look has settled (the game paused there) the window's
#    picture shows the bed's action icon above the bed (the teal disc of the
#    icon atlas UI/ActionIcons_4x2; no character is focused, and the main
#    configuration shows items' icons in the shelter all the same), an HP
#    bar over each civilian (the dark frame of "HPBar" with its red fill),
#    the HUD's "DebugShelter" lines in its upper left corner, and the rooms'
#    construction spots: red for the upper room, which the bed takes, green
#    for the free hall and store;
#  - the log holds the civilians' calls of their parameter scripts, the
#    diary's note of the guard (a dweller) standing in the hall's entry
#    trigger, the scene script's word that "gScene" is set, the walking
#    node that the copy's store room disables (where the barrel comes in),
#    and no script error.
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

# The sample with the shelter's debug print on.
cp -r "$sample/." "$work/sample/" 2>/dev/null || { mkdir -p "$work/sample"; cp -r "$sample/." "$work/sample/"; }
config="$work/sample/common/MainConfig.bin.xml"
grep -q '"DebugPrintShelterParams"' "$config" && fail "the sample's main configuration sets the debug print already"
grep -q '"DebugDisplayConstructionSpots"' "$config" && fail "the sample's main configuration sets the construction spots already"
grep -q '"DebugLogsCrafingLocations"' "$config" && fail "the sample's main configuration logs the disabled walking nodes already"
sed -i 's|<Properties ClassName="DravonMainParams">|&\n        <Prop Name="DebugPrintShelterParams" Value="1" />\n        <Prop Name="DebugDisplayConstructionSpots" Value="1" />\n        <Prop Name="DebugLogsCrafingLocations" Value="1" />|' "$config"
grep -q '"DebugPrintShelterParams" Value="1"' "$config" || fail "the debug print could not be switched on"
grep -q '"DebugDisplayConstructionSpots" Value="1"' "$config" || fail "the construction spots could not be switched on"
grep -q '"DebugLogsCrafingLocations" Value="1"' "$config" || fail "the disable-point lines could not be switched on"
# A disable point at the store's delivery spot (x 11.5) for the log line;
# the sample's own rooms disable no node.
store="$work/sample/templates/Shelter/StoreRoom.template"
grep -q '"RoomDisablePoints"' "$store" && fail "the sample's store room disables a node already"
sed -i 's|        <Prop Name="Occlusion type"|        <Prop Name="RoomDisablePoints">\n            <Entry>\n                <Properties ClassName="DravonRoomDisablePoint">\n                    <Prop Name="DisablePoint" Value="0.687500 0.500000 0.000000 1.000000" />\n                </Properties>\n            </Entry>\n        </Prop>\n&|' "$store"
grep -q '"DisablePoint"' "$store" || fail "the disable point could not be added"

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
size=$(picture hud)
width="${size%x*}"
height="${size#*x}"
echo "the window's picture is $size"
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/hud.png" "$VX_KEEP_PICTURES/"; fi
display_stop_program
plain_log
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/log.txt" "$VX_KEEP_PICTURES/hud-log.txt"; fi


# The bed's resting icon: the atlas's teal disc just above the bed's boards
# in the upper room (51 % to 53 % of the window's width, 39 % to 43 % of its
# height), and none of it on the boards below.
icon=$(share hud $(box 507 394 529 434) 30 160 190 40)
boards=$(share hud $(box 485 460 555 480) 30 160 190 40)
echo "the bed's icon: $icon % teal above the bed, $boards % on its boards"
[ "$icon" -ge 40 ] || fail "no action icon above the bed ($icon % of its place)"
[ "$boards" -le 2 ] || fail "the icon lies on the bed's boards ($boards %)"

# An HP bar over each civilian: the red fill of "HPBar" in a strip just
# above the head (67.6 % to 68.4 % of the window's height), centred over
# the guard (18.7 % of its width) and the resident (59.7 %), under the top
# of its dark frame.
bar_over() {
  local who="$1" centre="$2" fill frame
  fill=$(share hud $(box $((centre - 22)) 676 $((centre + 22)) 684) 200 40 40 50)
  frame=$(share hud $(box $((centre - 22)) 674 $((centre + 22)) 674) 25 20 20 30)
  echo "$who: its HP bar's fill $fill %, frame $frame %"
  [ "$fill" -ge 60 ] && [ "$frame" -ge 60 ] || fail "no HP bar over $who"
}
bar_over "the guard" 187
bar_over "the resident" 597

# The shelter's debug lines in the HUD's upper left corner: three lines of
# its yellow text ("Heat", "Hygiene", "Defense", as the home lists them),
# nothing below them; the first, the shortest name, ends before the others.
line() { share hud $(box 9 "$1" 191 "$2") 250 240 120 60; }
heat=$(line 30 56)
hygiene=$(line 60 86)
defense=$(line 90 116)
below=$(line 124 150)
echo "the debug lines: $heat %, $hygiene %, $defense %, below them $below %"
[ "$heat" -ge 8 ] && [ "$hygiene" -ge 8 ] && [ "$defense" -ge 8 ] || fail "the DebugShelter lines do not show"
[ "$below" -eq 0 ] || fail "the DebugShelter text runs past its three lines"
heat_tail=$(share hud $(box 150 30 191 56) 250 240 120 60)
hygiene_tail=$(share hud $(box 150 60 191 86) 250 240 120 60)
[ "$heat_tail" -lt "$hygiene_tail" ] || fail "the first debug line is not the shortest (\"Heat\")"

# The rooms' construction spots: the upper room, which the bed takes, red
# on the upper floor's front edge (57.9 % to 60.7 % of the window's width,
# 47.6 % to 52.2 % of its height); the hall and the store, free, green on
# the ground floor's front edge (27 % to 30.2 % and 69.7 % to 72.9 % of the
# width, 85 % to 90.6 % of the height).
taken=$(share hud $(box 582 480 604 518) 255 0 0 60)
hall=$(share hud $(box 273 854 299 902) 40 140 40 40)
store=$(share hud $(box 700 854 726 902) 40 140 40 40)
echo "the construction spots: upper room $taken % red, hall $hall % green, store $store % green"
[ "$taken" -ge 40 ] || fail "the taken upper room's spot is not red ($taken %)"
[ "$hall" -ge 40 ] && [ "$store" -ge 40 ] || fail "the free rooms' spots are not green (hall $hall %, store $store %)"

# The guard stands in the hall's entry trigger from the start: the diary
# notes a dweller entering it, and its "exterior" tag switches the ambience.
grep -qE "LogCharacterEnterTrigger .*trigger name: EntryTrigger, isDweller: yes" "$work/log.txt" ||
  fail "the diary did not note the guard in the entry trigger"
grep -qF "Ambient tag added: exterior" "$work/log.txt" || fail "the entry trigger did not switch the exterior ambience"
# The scene object, and the walking graph its world built from the rooms:
# the copy's disable point in the store switched its node off.
grep -qF "Shelter.lua: gScene is set" "$work/log.txt" || fail "the scene script did not see gScene"
# The scene script sees the campaign's day: a new run's day 0, or day 1 once
# the before-day sequence has counted the first morning in the same frame.
grep -qE "Shelter.lua: Day [01]\s*$" "$work/log.txt" || fail "the scene script did not log the campaign's day"
grep -qE "DebugLogsCrafingLocations Disabling walking node [0-9]+ due to RoomDisablePoint in StoreRoom" \
  "$work/log.txt" || fail "the walking graph did not log the store room's disable point"

# The in-game panels whose recipes the sample lacks are reported missing;
# the HUD's own recipe must not be.
for error in "LUA: error" "not function" "Recipe [UI/GameUI]" "Subrecipe"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
# The civilians' parameter rules ran in Lua: two parameter components (the
# home's controller is the third) each logged its set-up calls.
civilians=$(grep -E "^DravonParamComponent #[0-9]+: OnAfterInit" "$work/log.txt" | sed -e 's/:.*//' | sort -u || true)
[ "$(echo "$civilians" | grep -c "#")" -eq 2 ] || fail "not two civilians' parameter rules in the log: $civilians"
while read -r name; do
  [ -n "$name" ] || continue
  grep -qF "$name: SolveParameterDependency" "$work/log.txt" || fail "$name did not solve its dependencies"
done <<< "$civilians"
grep -qE "^DravonShelterControllerComponent #[0-9]+: OnAfterInit" "$work/log.txt" || fail "the home's controller did not start"
echo "in-game HUD test passed"
