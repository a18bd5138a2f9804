#!/usr/bin/env bash
# The civilians' sight in the running Shelter under Xvfb (program_display.sh),
# in one run with the sight cones drawn ("DrawSightRange" set in the test's
# copy of the main configuration): once the scene's look has settled (the
# game paused there) the window's picture shows
#  - each civilian's cone edges, thin green lines running from behind its
#    eye towards the other: the guard's into the hall on its right, the
#    resident's back into the hall on its left;
#  - a sight indicator (the green square of "SightIndicator") over each
#    civilian, which the other one sees across the hall;
# and the log reports no script or recipe error.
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

# The sample with the sight cones drawn.
mkdir -p "$work/sample"
cp -r "$sample/." "$work/sample/"
config="$work/sample/common/MainConfig.bin.xml"
grep -q '"DrawSightRange"' "$config" && fail "the sample's main configuration sets DrawSightRange already"
sed -i 's|<Properties ClassName="DravonMainParams">|&\n        <Prop Name="DrawSightRange" Value="1" />|' "$config"
grep -q '"DrawSightRange" Value="1"' "$config" || fail "the sight cones could not be switched on"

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
# The colours this test looks for in its pictures are those of the player's
# default graphics quality (lit, shadowed): it starts as a player does.
display_full_quality=1
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "Main.lua: the scene's look has settled"
display_find_window
# The cone edges' green, lit and fogged as the scene's look leaves it, and
# the indicator's.
edge_colour="93 178 113 55"
mark_colour="35 231 110 40"
# edge <x> <y>: the edge colour's share in a strip across a 45-degree edge
# at that point (thousandths).
edge() { share sight $(box $(($1 - 14)) $(($2 - 4)) $(($1 + 14)) $(($2 + 4))) $edge_colour; }
# mark <x>: the indicator's share in its square 150 UI units above the
# feet of the civilian standing at x (thousandths).
mark() { share sight $(box $(($1 - 4)) 627 $(($1 + 4)) 641) $mark_colour; }
# Each civilian's eye is 0.9 m up its body, its cone's apex 1 m behind it:
# the guard's edges run up and down to the right from beside its left
# (they cross the hall at 25.1 % and 20.6 % of the width at 56 % and 88 %
# of the height), the resident's to the left (53.2 % and 57.5 %); the
# indicators stand over the guard (18.7 % of the width) and the resident
# (59.6 %), whose HP bars they top.
checks() {
  size=$(picture sight)
  width="${size%x*}"
  height="${size#*x}"
  guard_up=$(edge 251 560)
  guard_down=$(edge 206 880)
  resident_up=$(edge 532 560)
  resident_down=$(edge 575 880)
  between=$(edge 380 560)
  guard_mark=$(mark 187)
  resident_mark=$(mark 596)
  no_mark=$(mark 390)
  [ "$guard_up" -ge 10 ] && [ "$guard_down" -ge 10 ] && [ "$resident_up" -ge 10 ] && [ "$resident_down" -ge 10 ] \
    && [ "$guard_mark" -ge 50 ] && [ "$resident_mark" -ge 50 ]
}
display_retry 30 checks || true
echo "the window's picture is $size"
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/sight.png" "$VX_KEEP_PICTURES/"; fi
display_stop_program
plain_log
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/log.txt" "$VX_KEEP_PICTURES/sight-log.txt"; fi

echo "the guard's cone edges: $guard_up % and $guard_down %; the resident's: $resident_up % and $resident_down %;" \
  "between them $between %"
[ "$guard_up" -ge 10 ] && [ "$guard_down" -ge 10 ] || fail "the guard's cone edges do not show"
[ "$resident_up" -ge 10 ] && [ "$resident_down" -ge 10 ] || fail "the resident's cone edges do not show"
[ "$between" -le 2 ] || fail "cone-green shows where no edge runs ($between %)"
echo "indicators: over the guard $guard_mark %, over the resident $resident_mark %, between them $no_mark %"
[ "$guard_mark" -ge 50 ] || fail "no sight indicator over the guard: the resident does not see it"
[ "$resident_mark" -ge 50 ] || fail "no sight indicator over the resident: the guard does not see it"
[ "$no_mark" -eq 0 ] || fail "an indicator shows where nobody stands ($no_mark %)"

# The in-game panels whose recipes the sample lacks are reported missing;
# the HUD's own recipe must not be.
for error in "LUA: error" "not function" "Recipe [UI/GameUI]" "Subrecipe" "AI blackboard type inconsistency"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
echo "sight cones test passed"
