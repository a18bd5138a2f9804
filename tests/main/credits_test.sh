#!/usr/bin/env bash
# The credits from the main menu of the running sample under Xvfb
# (program_display.sh), on the sample's own start played as a player would
# (front_end.sh), in real time:
#  - the intro skipped, "Classic", then the main menu's "Credits" opens the
#    credits panel ("UIPanelOnOpen Credits");
#  - the window's picture shows the near-black card; the credits' first
#    lines come into the text column from its lower border while its upper
#    part is still empty, and later, with nothing pressed, lines stand in
#    the column's upper part: the text has scrolled up;
#  - the panel closes by itself once the scroll is over ("Credits: the
#    scroll has ended; closing"), no sooner than the scroll's time it logged
#    at the opening ("Credits: <n> lines scroll for <t> s"), and the main
#    menu shows again.
# No script error, missing recipe or refusal is logged.
# Arguments: the program, the data build tool, the sample data folder, the
# picture tool (vx_window_picture), the language-pack tool, DejaVu Sans.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/program_display.sh"
source "$here/front_end.sh"

display_open_test credits "$@"

display_real_start=1
display_real_time=1
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"

display_start_front_end "$work"
front_end_to_main_menu front

# The text column ("TEXT_PARENT", 800 by 600 at (240, 40)) on the card's
# near-black (12, 12, 14): a line's pixels are lighter (its amber titles,
# pale names, grey roles), within 110 of (200, 190, 170) in every channel,
# which the card is not. The lines are centred: the column's middle (x 440
# to 840), its upper part (y 40 to 300) and its lower one (y 440 to 640).
lit() { canvas_share "$1" 440 "$2" 840 "$3" 200 190 170 110; }
card() { canvas_share "$1" 0 0 220 719 12 12 14 10; }
credits_report() { echo "the credits: card $(card "$1") %, lines above $(lit "$1" 40 300) %, below $(lit "$1" 440 640) %"; }
first_lines_shown() {
  picture credits_first > /dev/null
  credits_report credits_first
  [ "$(card credits_first)" -ge 95 ] && [ "$(lit credits_first 440 640)" -ge 1 ]
}
later_lines_shown() {
  picture credits_later > /dev/null
  credits_report credits_later
  [ "$(card credits_later)" -ge 95 ] && [ "$(lit credits_later 40 300)" -ge 1 ]
}
click 1080 370
wait_opened Credits 1 || fail "the main menu's Credits did not open the credits"
opened_at=$SECONDS
display_retry 30 first_lines_shown || fail "the credits' first lines did not come into the column"
[ "$(lit credits_first 40 300)" -eq 0 ] || fail "the column's upper part already holds lines as the first ones come in"
display_retry 60 later_lines_shown || fail "the credits' lines did not scroll up into the column's upper part"
wait_count "Credits: the scroll has ended; closing" 1 1200 || fail "the credits did not close by themselves"
closed_after=$((SECONDS - opened_at))
plain_log
opening_line=$(log_line_of "Credits: ")
scroll=$(log_value_at "$opening_line" "scroll for ")
lines=$(log_value_at "$opening_line" "Credits: ")
echo "the credits ($lines lines, a scroll of $scroll s) closed by themselves after $closed_after s"
[ -n "$scroll" ] && [ "${lines:-0}" -ge 10 ] || fail "the credits did not log their lines and scroll time"
# Game time runs no faster than real time: the close comes no sooner than
# two seconds after the scroll's end (a second and a half of the test's own
# polling and whole seconds aside).
awk -v after="$closed_after" -v scroll="$scroll" 'BEGIN { exit !(after + 1.5 >= scroll + 2) }' ||
  fail "the credits closed $closed_after s after opening, before their $scroll s scroll and 2 s were over"
display_retry 30 fresh_main_menu_shown menu_again ||
  fail "the main menu did not show again after the credits ($(fresh_main_menu_report menu_again))"

display_stop_program
plain_log
[ "$(grep -cF "UIPanelOnOpen Credits" "$work/log.txt")" -eq 1 ] || fail "the credits opened more than once"
log_forbid "LUA: error" "not function" "Recipe [UI/CreditsUI]" "Cannot open the panel" "is not in the game's data" \
  "refus"
echo "credits test passed"
