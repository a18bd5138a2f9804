#!/usr/bin/env bash
# The frame the game presents, seen as a player would: a picture of the
# program's window on the sample data (default scene "Shelter", without the
# start menu that the main script shows), taken with
# window_picture.sh, turned into a PNG and compared with the golden under a
# small tolerance. With VX_UPDATE_GOLDENS=1 the golden is written instead.
# Arguments: the program, the data build tool, the sample data folder, the
# picture tool (vx_window_picture), the golden.
set -euo pipefail
program="$1"
databuild="$2"
sample="$3"
picture_tool="$4"
golden="$5"
here="$(cd "$(dirname "$0")" && pwd)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/install/bin" "$work/home" "$work/source"
# The cleared frame alone: the sample data without its start menu.
cp -r "$sample/." "$work/source/"
cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: no sample menu over the frame.
ShowSampleMenuAtStart = false
LUA
"$databuild" "$work/source" "$work/install" > "$work/databuild.txt" 2>&1 || { cat "$work/databuild.txt"; exit 1; }
# The program looks for its data in its folder's parent.
cp "$program" "$work/install/bin/kelderwick"

bash "$here/window_picture.sh" "$work/install" "$work/home" "$work/window.xwd" || fail "no picture of the window"
size=$("$picture_tool" convert "$work/window.xwd" "$work/window.png") || fail "the picture could not be converted"
echo "the window's picture is $size"
# Differences beyond 2 per channel are not rasteriser noise in a cleared frame.
"$picture_tool" compare "$work/window.png" "$golden" 2 0 || fail "the presented frame differs from the golden"
echo "presented frame test passed"
