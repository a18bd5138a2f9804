#!/usr/bin/env bash
# The frame the game presents, seen as a player would: a picture of the
# program's window on the sample data (default scene "Shelter" seen through
# the game's camera, without the start menu that the main script shows),
# taken with window_picture.sh in a window whose back buffer has the
# window's size (as program_display.sh's display_install_sample sets it up).
# The picture must show what the room holds where the camera sees it: the
# back wall, the floor's two tiles, the two red barrels, the hall light's
# warm glow, the store spot's light on the floor, the west wall's sun shadow
# (the same tile darker there than in the open) and the guard's outline,
# all as the post-processing chain grades them, smoke and sparks rising by
# the hall lamp and the stove fire's flame by the west wall, lighting the
# wall beside it, frozen where 3 s of game time left them (the fixture
# pauses the game then); then it is compared with the golden under a
# tolerance for the software rasteriser. With
# VX_UPDATE_GOLDENS=1 the golden is written instead.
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
cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: the scene alone, in a window whose back buffer is the
-- window's own size.
ShowSampleMenuAtStart = false
PlayIntroVideoAtStart = false
gConfigHelper:SetFullScreen(false)
gConfigHelper:SetScreenResolutionScale(0.5)
gConfigHelper:ApplySeriousGFXSettings()
-- The frame is pinned once the scene's look has settled.
fixturePauseWhenSettled = true
LUA
printf '%s\n' "$display_look_settled_lua" >> "$work/source/common/scripts/Main.lua"
"$databuild" "$work/source" "$work/install" > "$work/databuild.txt" 2>&1 || { cat "$work/databuild.txt"; exit 1; }
# The program looks for its data in its folder's parent.
cp "$program" "$work/install/bin/kelderwick"

VX_PICTURE_AFTER_LOG="Main.lua: the scene's look has settled" bash "$here/window_picture.sh" "$work/install" "$work/home" "$work/window.xwd" || fail "no picture of the window"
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
at_least "the back wall in the sun" 90 300 110 600 125 147 138 122 12
at_least "the floor's light tiles in the open" 30 400 320 600 380 173 159 140 12
at_least "the floor's dark tiles in the open" 30 400 320 600 380 47 44 44 12
at_most "shadowed light tiles in the open" 2 400 320 600 380 144 128 110 10
# The strip of floor beside the west wall lies in the wall's sun shadow.
at_least "light tiles in the west wall's shadow" 10 190 290 215 320 144 128 110 10
at_least "the barrel behind the sentry" 20 440 185 460 210 101 5 9 40
at_least "the barrel on the supply crate" 10 555 200 585 235 140 29 24 40
# The hall light's warm glow on the floor by the hall lamp, and the store
# spot's cooler white around the crate, both brighter than the light tiles.
at_least "the hall light's glow" 3 270 265 340 305 232 208 176 12
at_least "the store spot's light" 2 500 200 640 300 234 224 209 8
at_most "the store spot's white away from the store" 0 250 320 420 400 234 224 209 8
# The guard is outlined in the friendly green; nothing else is.
at_least "the guard's green outline" 4 318 154 342 211 60 140 48 40
at_most "a green outline around the resident" 0 360 225 400 275 60 140 48 40
# Smoke rises by the hall lamp: a grey plume over the floor's tiles, whose
# own greys lie far from it (under 1% of the place without smoke); sparks
# leap beside it, hot orange.
at_least "the smoke's grey by the hall lamp" 3 310 200 360 270 115 112 108 30
at_least "sparks by the hall lamp" 1 265 225 320 295 255 150 70 70
# The stove fire by the west wall: its flame, a tongue of orange-red over the
# floor, and the warm light it casts on the wall beside it (the wall shows
# neither without it).
at_least "the stove fire's flame" 6 240 130 262 182 220 100 55 30
at_least "the stove fire's light on the west wall" 25 195 140 235 200 215 140 85 25

# The particles differ from run to run (each start seeds their generator),
# and so do the stove's flame frame and flickering light: both places are
# left out of the comparison, which the checks above cover.
scaled_rect() { echo $(($1 * width / 888)) $(($2 * height / 500)) $(($3 * width / 888)) $(($4 * height / 500)); }
"$picture_tool" compare "$work/window.png" "$golden" 8 2000 \
  $(scaled_rect 255 185 375 300) $(scaled_rect 180 95 300 240) \
  || fail "the presented frame differs from the golden"
echo "presented frame test passed"
