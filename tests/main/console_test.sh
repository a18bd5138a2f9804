#!/usr/bin/env bash
# The developer console in the running program, used as a developer would:
# started with "-devconsole" on the sample data in a window under Xvfb
# (program_display.sh), xdotool presses the backquote, types a script line
# and Return, then one with characters beyond ASCII. The log must hold the
# lines' output and the window's picture
# the console's panel colour drawn over the scene across the top (against a
# picture of the same window before the console opened), with the output
# line in grey; a second backquote folds the panel away. The English pack
# carries the console's font (DejaVu Sans Mono).
# Arguments: the program, the data build tool, the sample data folder, the
# picture tool (vx_window_picture), the language-pack tool, DejaVu Sans,
# DejaVu Sans Mono.
set -euo pipefail
program="$1"
databuild="$2"
sample="$3"
picture_tool="$4"
langpack="$5"
dejavu="$6"
dejavu_mono="$7"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/program_display.sh"

work="$(mktemp -d)"
trap 'display_cleanup; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; tail -n 40 "$work/home/Documents/Kelderwick/ConsoleOutput.html" >&2 || true; exit 1; }
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"
command -v setxkbmap > /dev/null || fail "setxkbmap is missing (run scripts/setup)"

display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu" "$dejavu_mono"

display_start
display_start_program "$work/install" "$work/home" -devconsole
display_wait_for_first_scene
display_find_window
# Keys go to the focused window.
xdotool mousemove --window "$display_window" 400 450
xdotool windowfocus --sync "$display_window" 2>/dev/null || true

# picture <name>: the window's picture as <name>.png; prints its size.
picture() {
  xwd -silent -id "$display_window" -out "$work/$1.xwd" || fail "xwd could not take the window's picture"
  "$picture_tool" convert "$work/$1.xwd" "$work/$1.png" || fail "the picture could not be converted"
}
# count <name> <x0> <y0> <x1> <y1> <r> <g> <b>: matching pixels, 40 per channel.
count() { "$picture_tool" count "$work/$1.png" "$2" "$3" "$4" "$5" "$6" "$7" "$8" 40; }
# panel_over_scene <name> <x0> <y0> <x1> <y1>: pixels showing the settled
# panel's colour (0.3, 0, 0.3) at 0.95 drawn over the picture taken before
# the console opened (the scene under it), where that changed the pixel.
panel_over_scene() { "$picture_tool" count "$work/$1.png" "$2" "$3" "$4" "$5" 77 0 77 40 "$work/before.png" 0.95; }

picture before > /dev/null
xdotool key grave
xdotool type --delay 20 'gConsole:Print("console works")'
xdotool key Return
display_wait_for_log "console works"
# Characters beyond ASCII, typed on a keyboard layout that has them (the US
# international one: AltGr gives é, ü and €), reach the line whole as the
# window system composes them. xdotool needs a UTF-8 locale to read them;
# the program takes SDL's UTF-8 text whatever its own. (Without the layout
# xdotool maps a spare key to each such character just before pressing it,
# and the first press after such a change can be lost on its way to any
# program.)
setxkbmap -layout us -variant intl || fail "setxkbmap could not set the keyboard layout"
LC_ALL=C.UTF-8 xdotool type --delay 50 'gConsole:Print("typed é, ü and €")'
xdotool key Return
display_wait_for_log "typed é, ü and €"
# The panel slides in over 0.4 s on the hardware clock; the picture is taken
# again until the panel covers the top and shows the printed line, for up to
# 30 s. The panel is 250 pixels of the client area high; the output's newest
# line (above the input line) shows the printed text in grey.
open_panel_shown() {
  size=$(picture open)
  width="${size%x*}"
  height="${size#*x}"
  band=$((width * 100))
  panel=$(panel_over_scene open 0 10 $((width - 1)) 109)
  grey=$(count open 0 195 400 225 128 128 128)
  [ "$panel" -ge $((band * 9 / 10)) ] && [ "$grey" -ge 20 ]
}
display_retry 30 open_panel_shown || true
echo "the window's picture is $size"
echo "panel colour at the top: $panel of $band pixels"
[ "$panel" -ge $((band * 9 / 10)) ] || fail "the open console's panel does not cover the top"
below=$(panel_over_scene open 0 $((height - 20)) $((width - 1)) $((height - 1)))
[ "$below" -le $((width * 2)) ] || fail "the panel reaches the bottom ($below pixels)"
echo "grey output text: $grey pixels"
[ "$grey" -ge 20 ] || fail "the printed line is not shown in the console"

xdotool key grave
panel_closed() {
  picture closed > /dev/null
  closed=$(panel_over_scene closed 0 10 $((width - 1)) 109)
  [ "$closed" -le $((band / 20)) ]
}
display_retry 30 panel_closed || true
echo "panel colour after closing: $closed pixels"
[ "$closed" -le $((band / 20)) ] || fail "the closed console still shows its panel"

display_stop_program
echo "console test passed"
