#!/usr/bin/env bash
# Takes a picture of the game's window: starts the program on a display of
# its own (program_display.sh) with a temporary home, waits until the log says
# the first scene is in and the device has not been reset for a while (the
# frames after it have then reached the window), and for the log line that
# VX_PICTURE_AFTER_LOG names when it is set, writes the window's picture
# with xwd, then ends the program with SIGTERM, which must end it cleanly.
#
#   window_picture.sh <install folder> <home folder> <picture.xwd>
#
# The install folder holds bin/kelderwick and the built data beside bin/ (as
# program_test.sh lays them out); the home folder receives the program's user
# files and its log (Documents/Kelderwick/ConsoleOutput.html).
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: window_picture.sh <install folder> <home folder> <picture.xwd>" >&2; exit 2; }
source "$(cd "$(dirname "$0")" && pwd)/program_display.sh"

trap display_cleanup EXIT
display_start
display_start_program "$1" "$2" -console
display_wait_for_first_scene
# A caller whose picture must wait for more than the first scene names the
# log line to wait for (up to 60 s).
if [ -n "${VX_PICTURE_AFTER_LOG:-}" ]; then display_wait_for_log "$VX_PICTURE_AFTER_LOG"; fi
display_find_window
xwd -silent -id "$display_window" -out "$3" || display_fail "xwd could not take the window's picture"
display_stop_program
