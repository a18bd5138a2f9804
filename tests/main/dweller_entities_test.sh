#!/usr/bin/env bash
# The Shelter's two civilians as the game's dwellers in the running program,
# under Xvfb (program_display.sh):
#  - the window's picture shows the side view's cross-section of two storeys
#    (the upper room's back wall, darkened beyond the dwellers' sight,
#    above the ground floor's tiles) with the
#    guard in the hall and the resident in the store standing upright: each
#    one's dark clothes fill a tall, narrow strip from the shoulders down to
#    the shins, and nothing of them shows in the wall either side of it;
#  - the log shows each dweller's script hooks as the scene sets it up and
#    runs it ("FirstTimeInit", "Init", "AfterInit", day 1's "OnDayBegin", in
#    this order, then its first "Update"), the "Dweller" tree of each
#    starting its "Rest" action, and both entities deleted at the close;
#  - the log holds the calls of the civilians' parameter rules (the
#    script class "DravonParamComponent": each one's "OnAfterInit" and
#    first dependency pass) and of the home's shelter controller;
#  - the scene's start-up logs "Dravon box occluder optimization. Initial:
#    %d, final: %d" with fewer rectangles after the merge than before;
#  - the Shelter's loot generator ("ShelterStock") fills its two containers
#    at this first start: the log lists the generated entries (the flat cap
#    among them), warns once that the flat cap, which no container likes,
#    is placed at random, and shows the pantry and the medicine chest
#    holding pieces, all before the dwellers' first day begins.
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
# The console's log is HTML: its tags dropped and its escapes read back.

display_fixture_lua="$(cat <<'LUA'
-- Test fixture: the scene without the menu in front of it.
ShowSampleMenuAtStart = false
LUA
)
$display_look_settled_lua"
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"

display_start
# The colours this test looks for in its pictures are those of the player's
# default graphics quality (lit, shadowed): it starts as a player does.
display_full_quality=1
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "Main.lua: the scene's look has settled"
display_find_window
xwd -silent -id "$display_window" -out "$work/window.xwd" || fail "xwd could not take the window's picture"
size=$("$picture_tool" convert "$work/window.xwd" "$work/window.png") || fail "the picture could not be converted"
width="${size%x*}"
height="${size#*x}"
echo "the window's picture is $size"

# share_of <x0> <y0> <x1> <y1> <r> <g> <b> <tolerance>: the percentage of that
# place of the 888x500 window (scaled to the picture) that shows the colour.
share_of() {
  local x0=$(($1 * width / 888)) y0=$(($2 * height / 500)) x1=$(($3 * width / 888)) y1=$(($4 * height / 500))
  local found
  found=$("$picture_tool" count "$work/window.png" "$x0" "$y0" "$x1" "$y1" "$5" "$6" "$7" "$8") \
    || fail "the picture could not be counted"
  echo $((found * 100 / ((x1 - x0 + 1) * (y1 - y0 + 1))))
}
# The two storeys: the upper room's back wall beside its window, dark
# beyond the dwellers' sight, and the ground floor's light tiles.
[ "$(share_of 430 100 740 165 62 60 60 14)" -ge 60 ] || fail "no upper room's back wall above the ground floor"
[ "$(share_of 300 415 480 440 126 118 102 12)" -ge 25 ] || fail "no ground floor's tiles"
# upright <who> <centre x>: the civilian's clothes (its dark checker, as the
# grading and the lights leave it) fill the strip 12 px wide from the
# shoulders (y 362) down to the shins (y 405) at its centre, and show
# nowhere in the wall beside it at the height of its hips and legs (below
# its stretched arms), where a civilian lying down would lie.
upright() {
  local who="$1" x="$2" clothes="70 60 60 45"
  local strip left right
  strip=$(share_of $((x - 6)) 362 $((x + 6)) 405 $clothes)
  left=$(share_of $((x - 40)) 370 $((x - 10)) 400 $clothes)
  right=$(share_of $((x + 10)) 370 $((x + 40)) 400 $clothes)
  echo "$who: its upright strip $strip%, beside it $left% and $right%"
  [ "$strip" -ge 35 ] || fail "$who does not stand upright at x $x ($strip% of its strip)"
  [ "$left" -le 5 ] && [ "$right" -le 5 ] || fail "$who does not stand upright at x $x (it shows beside its strip)"
}
upright "the guard" 165
upright "the resident" 530

# The dwellers' hooks and trees run from the scene's set-up on; the first
# updates follow within the first steps, their trees' first steps once a
# quarter of a second of play has passed.
for _ in $(seq 1 600); do
  plain_log
  grep -q "DwellerEntity Resident: Update" "$work/log.txt" && grep -q "DwellerEntity Guard: Update" "$work/log.txt" \
    && [ "$(grep -c "Start Action Rest -> Action" "$work/log.txt")" -ge 2 ] && break
  sleep 0.1
done
display_stop_program
plain_log

# The civilians stand in their idle through their movement, which finds it
# on their body.
for error in "LUA: error" "Unable to find template" "Unable to load template" "Class factory cannot create" \
  "Animation idle not found"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
# The Shelter's start-up (the last scene started; the empty start-up scene
# before it has no rectangles) merged the rectangles its walls and floors
# gave: fewer remain than there were.
occluders=$(grep -oE "Dravon box occluder optimization\. Initial: [0-9]+, final: [0-9]+" "$work/log.txt" | tail -1 || true)
[ -n "$occluders" ] || fail "the log lacks the box occluders' optimization"
initial=$(echo "$occluders" | sed -E 's/.*Initial: ([0-9]+),.*/\1/')
final=$(echo "$occluders" | sed -E 's/.*final: ([0-9]+)$/\1/')
echo "the Shelter's box occluders: $initial merged into $final"
[ "$initial" -gt 0 ] && [ "$final" -lt "$initial" ] || fail "the Shelter's box occluders were not merged ($occluders)"
# line_of <text>: the number of the first log line holding <text>, else fails.
line_of() {
  local number
  number=$(grep -nF "$1" "$work/log.txt" | head -1 | cut -d: -f1)
  [ -n "$number" ] || fail "the log lacks \"$1\""
  echo "$number"
}
for name in Resident Guard; do
  previous=0
  for hook in FirstTimeInit Init AfterInit OnDayBegin "Update 1"; do
    at=$(line_of "DwellerEntity $name: $hook")
    [ "$at" -gt "$previous" ] || fail "$name's \"$hook\" came before its earlier hooks"
    previous="$at"
  done
  [ "$(grep -c "DwellerEntity $name: OnDayBegin" "$work/log.txt")" -eq 1 ] || fail "$name began more than one day"
  line_of "Deleting entity $name at" > /dev/null
done
# Two parameter components (the civilians') beside the home's controller;
# each one's rules ran as its entity was set up.
for number in 1 2 3; do
  calls=$(grep -cE "^(DravonParamComponent|DravonShelterControllerComponent) #$number: (OnAfterInit|SolveParameterDependency)" \
    "$work/log.txt" || true)
  [ "$calls" -ge 2 ] || fail "parameter component #$number logged $calls set-up calls, not its OnAfterInit and dependency pass"
done
[ "$(grep -cE "^DravonParamComponent #[0-9]+: OnAfterInit" "$work/log.txt" || true)" -eq 2 ] \
  || fail "the civilians' parameter rules did not run once each"
line_of "DravonShelterControllerComponent #" > /dev/null
# The Shelter's starting stock, placed as the scene was set up.
stock=$(line_of "LootGenerator: Item [FlatCap] of quantity [1] to place")
grep -qE "^LootGenerator: Item \[(Vegetables|Porridge)\] of quantity \[[1-3]\] to place" "$work/log.txt" \
  || fail "no food among the generated entries"
leftovers=$(grep -c "has no designated container and is placed randomly" "$work/log.txt" || true)
[ "$leftovers" -eq 1 ] || fail "$leftovers leftover warnings, not one"
line_of "LootGenerator: Item [FlatCap] of quantity [1] has no designated container and is placed randomly" > /dev/null
for container in Pantry MedicineChest; do
  held=$(grep -oE "^LootGenerator: Container \[$container\] holds \[[0-9]+\] pieces" "$work/log.txt" | head -1 \
    | sed -E 's/.*holds \[([0-9]+)\].*/\1/')
  [ -n "$held" ] && [ "$held" -ge 2 ] || fail "the $container holds \"${held:-nothing}\" after the placement, not two pieces or more"
done
[ "$stock" -lt "$(line_of "DwellerEntity Guard: OnDayBegin")" ] || fail "the stock was placed after day 1 began"
rests=$(grep -c "Start Action Rest -> Action" "$work/log.txt" || true)
[ "$rests" -ge 2 ] || fail "the dwellers' trees started \"Rest\" $rests times, not once each at least"
echo "dweller entities test passed"
