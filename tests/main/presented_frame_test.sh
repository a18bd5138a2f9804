#!/usr/bin/env bash
# The frame the game presents, seen as a player would: a picture of the
# program's window on the sample data (started in the Shelter, as
# shelter_start.sh makes a copy start, seen through the game's camera),
# taken with window_picture.sh in a window whose back buffer has the
# window's size (as program_display.sh's display_install_sample sets it up).
# The camera shows the house in the side view, a cross-section of two
# storeys; the picture must show what it holds where the camera sees it, as
# the dwellers' field of vision leaves it: the two dwellers stand on the
# ground floor, whose hatch over the stairwell is shut, so the upper room
# lies beyond their sight and is darkened (its contents still faintly
# there), all but its window onto the street, which they always see (in
# the sun); the ground floor's two tiles, the two
# red barrels, the plank bed and the chair upstairs, the hall light's warm glow, the store
# spot's window of light on the back wall behind the crate, the upper
# storey's sun shadow on the back of the store's floor (the same tile darker
# there than at the front, where the sun reaches), the store's standing
# lamp (which the game draws in its tactical-view overlay), the second
# workbench's kit beside it in its not-built look and the guard's
# outline,
# all as the post-processing chain grades them, smoke and sparks rising by
# the hall lamp under the stair run and the stove fire's flame by the hall's
# back wall, the upstairs notice's amber panel over the sentry (its
# text is drawn with the language pack, which this fixture leaves out),
# the top of the cellar's back wall under the ground floor's front edge,
# and the HUD's bed icon above the plank bed and HP bar over each civilian,
# frozen where 3 s of game time left them (the fixture pauses the game
# then); then it is compared with the golden under a tolerance for the
# software rasteriser. With VX_UPDATE_GOLDENS=1 the golden is written
# instead.
# Arguments: the program, the data build tool, the sample data folder, the
# picture tool (vx_window_picture), the golden.
set -euo pipefail
program="$1"
databuild="$2"
sample="$3"
picture_tool="$4"
golden="$5"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/program_display.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/install/bin" "$work/home" "$work/source"
cp -r "$sample/." "$work/source/"
shelter_start "$work/source"
shelter_still_civilians "$work/source"
cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: the scene alone, in a window whose back buffer is the
-- window's own size.
PlayIntroVideoAtStart = false
gConfigHelper:SetFullScreen(false)
gConfigHelper:SetScreenResolutionScale(0.5)
gConfigHelper:ApplySeriousGFXSettings()
-- The frame is pinned once the scene's look has settled.
fixturePauseWhenSettled = true
LUA
printf '%s\n' "$display_look_settled_lua" >> "$work/source/common/scripts/Main.lua"
fixture_fast_time_lua >> "$work/source/common/scripts/Main.lua"
"$databuild" "$work/source" "$work/install" > "$work/databuild.txt" 2>&1 || { cat "$work/databuild.txt"; exit 1; }
# The program looks for its data in its folder's parent.
cp "$program" "$work/install/bin/kelderwick"

display_full_quality=1 VX_PICTURE_AFTER_LOG="Main.lua: the scene's look has settled" bash "$here/window_picture.sh" "$work/install" "$work/home" "$work/window.xwd" || fail "no picture of the window"
size=$("$picture_tool" convert "$work/window.xwd" "$work/window.png") || fail "the picture could not be converted"
echo "the window's picture is $size"
width="${size%x*}"
height="${size#*x}"

# The places below are pixels of the 888x500 window the fixture opens,
# scaled to the picture's size.
# at_least / at_most <what> <share in percent> <x0> <y0> <x1> <y1> <r> <g> <b>
# <tolerance>: at least / at most that share of the place shows the colour.
place_check() {
  local test="$1" what="$2" share="$3" x0=$(($4 * width / 888)) y0=$(($5 * height / 500))
  local x1=$(($6 * width / 888)) y1=$(($7 * height / 500))
  local area=$(((x1 - x0 + 1) * (y1 - y0 + 1)))
  local found
  found=$("$picture_tool" count "$work/window.png" "$x0" "$y0" "$x1" "$y1" "$8" "$9" "${10}" "${11}") || fail "$what: the picture could not be counted"
  echo "$what: $found of $area pixels"
  [ "$found" "$test" $((area * share / 100)) ]
}
at_least() { place_check -ge "$@" || fail "$1: fewer than $2% of the place show it"; }
at_most() { place_check -le "$@" || fail "$1: more than $2% of the place show it"; }
# The frame is tone-mapped and graded (the ShelterLook's curve, colour
# lookup and vignette), with ambient occlusion at the walls' feet and glow
# around the brightest parts; the colours below are as the chain leaves them.
# The upper room beyond the dwellers' sight: its back wall dark beside the
# window, and no sun on it there; the window itself clear and sunlit.
at_least "the upper room's back wall beyond the dwellers' sight" 70 430 100 740 165 62 60 60 14
at_most "the sun on the upper room's back wall beside the window" 1 430 100 740 165 170 154 130 14
at_least "the upper window the dwellers always see, in the sun" 60 305 120 395 195 170 154 130 14
at_least "the ground floor's light tiles" 25 300 415 480 440 126 118 102 12
at_least "the ground floor's dark tiles" 25 300 415 480 440 28 26 26 12
# The back of the store's floor lies in the upper storey's sun shadow; its
# front, which the sun reaches past the upper floor's edge, is brighter.
at_least "shadowed light tiles at the back of the store" 20 640 403 720 410 100 92 76 8
at_most "sunlit light tiles at the back of the store" 2 640 403 720 410 116 108 92 6
at_least "sunlit light tiles at the front of the store" 20 640 425 720 440 116 108 92 6
# The barrel behind the sentry stands in the darkened upper room: a dark
# red there.
at_least "the barrel behind the sentry, in the dark" 30 600 212 628 245 40 5 9 30
at_least "the barrel on the supply crate" 25 592 342 615 375 140 29 24 40
# The hall light's warm glow on the hall's back wall, and the store spot's
# cooler window of light on the back wall around the crate, which reaches
# nowhere else.
at_least "the hall light's glow" 30 250 260 330 330 236 200 170 12
at_least "the store spot's light" 8 520 315 660 400 228 212 194 10
at_most "the store spot's white in the upper room" 0 300 110 480 230 228 212 194 10
# The store's standing lamp: its thin pole, darker than the back wall behind
# it. The game takes the lamp, visible in tactical view, out of the scene
# pass and draws it into its overlay, which tone mapping lays over the scene.
at_least "the store lamp's pole" 12 686 355 691 396 95 88 84 30
# The store's second workbench, still a kit, between the lamp and the
# ladder: its station shows the not-built look, the tied bundle of boards
# (the "~Base" mesh's "Kit" preset) with the box of fittings on it, and
# hides the finished bench's top and its box of tools, which its template
# alone would draw above the bundle.
at_least "the workbench kit's bundle of boards" 15 700 399 734 403 22 17 13 12
at_least "the kit's box of fittings on the bundle" 25 716 391 728 397 22 17 13 12
at_most "the built bench's top and tools over the kit" 0 700 366 735 385 22 17 13 14
# The guard is outlined in the friendly green; nothing else is.
at_least "the guard's green outline" 1 145 335 190 425 60 140 48 40
at_most "a green outline around the resident" 0 500 340 560 425 60 140 48 40
# Smoke rises by the hall lamp under the stair run: a grey plume over the
# back wall, whose own colours lie far from it (4% of the place without
# smoke); sparks leap beside it, hot orange.
at_least "the smoke's grey by the hall lamp" 25 345 320 385 395 152 144 132 12
at_least "sparks by the hall lamp" 3 395 345 440 405 230 180 130 25
# The stove fire by the hall's back wall: its flame, a tongue of yellow and
# orange over the wall (which shows none of it without the fire).
at_least "the stove fire's flame" 20 212 320 248 395 240 210 150 14

# The particles differ from run to run (each start seeds their generator),
# and so do the stove's flame frame and flickering light: both places are
# left out of the comparison, which the checks above cover. The flame's
# tallest frames reach up to the porch roof.
scaled_rect() { echo $(($1 * width / 888)) $(($2 * height / 500)) $(($3 * width / 888)) $(($4 * height / 500)); }
"$picture_tool" compare "$work/window.png" "$golden" 8 2000 \
  $(scaled_rect 335 290 450 415) $(scaled_rect 140 225 260 415) \
  || fail "the presented frame differs from the golden"
echo "presented frame test passed"
