#!/usr/bin/env bash
# The game camera's widescreen rule in the running program. The camera reads
# the window's size when the game initialises, so each window is the one the
# program starts with: first the usual one (the fixture's window of the
# default windowed size), whose log says nothing of the rule; then a window
# of 1400x560 (a ratio of 2.5), as a user configuration that the data build
# makes from a readable source sets it, whose log says exactly once that the
# widest view is limited. Each run has a home of its own; the second finds
# the user configuration's place by where the first one saved its own.
# Arguments: the program, the data build tool, the sample data folder, the
# language-pack tool, DejaVu Sans.
set -euo pipefail
program="$1"
databuild="$2"
sample="$3"
langpack="$4"
dejavu="$5"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/program_display.sh"

work="$(mktemp -d)"
trap 'display_cleanup; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; tail -n 40 "$display_log" >&2 || true; exit 1; }

line="Limiting max FOV (max zoom out) for widescreen - ratio is"

display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"
# Wide enough for the wide window: a windowed size is kept to the screen.
display_screen=1600x900
display_start

# The usual window.
display_start_program "$work/install" "$work/usual" -console
display_wait_for_first_scene
display_stop_program
usual=$(grep -cF "$line" "$display_log" || true)
echo "the usual window: the widescreen line $usual times"
[ "$usual" -eq 0 ] || fail "the usual window limits the widest view"
saved="$(find "$work/usual" -name config.bin3 | head -n 1)"
[ -n "$saved" ] || fail "the first run saved no user configuration"
place="${saved#"$work/usual/"}"

# The wide window: the user configuration of a 1400x560 window, built by the
# data build (its one file, compressed, is the common container's part).
mkdir -p "$work/wide-source/common" "$(dirname "$work/wide/$place")"
cat > "$work/wide-source/common/config.bin3.xml" <<'XML'
<GameConfig>
    <Properties ClassName="EngineConfig">
        <Prop Name="Full screen mode" Value="0" />
    </Properties>
    <Properties ClassName="GameConfig">
        <Prop Name="Window width" Value="1400" />
        <Prop Name="Window height" Value="560" />
    </Properties>
</GameConfig>
XML
"$databuild" "$work/wide-source" "$work/wide-build" > "$work/wide-build.txt" 2>&1 || { cat "$work/wide-build.txt"; exit 1; }
if gzip -t < "$work/wide-build/common.dat" 2>/dev/null; then
  gzip -dc < "$work/wide-build/common.dat" > "$work/wide/$place"
else
  cp "$work/wide-build/common.dat" "$work/wide/$place"
fi

display_start_program "$work/install" "$work/wide" -console
display_wait_for_first_scene
# The camera asks for its widest view as it first frames the scene, which a
# loaded machine's first frames after the switch may not have reached yet.
display_wait_for_log "$line"
display_stop_program
grep -qF "AdjustWindowSize 1400x560" "$display_log" || fail "the program did not start in the 1400x560 window"
wide=$(grep -cF "$line" "$display_log" || true)
echo "the wide window: the widescreen line $wide times"
grep -F "$line" "$display_log" || true
[ "$wide" -eq 1 ] || fail "the wide window logs the widescreen line $wide times, not once"
grep -qF "$line 2.500000" "$display_log" || fail "the line does not give the window's ratio"
