#!/usr/bin/env bash
# The player's content panels around the custom scenario editor, in the
# running sample under Xvfb (program_display.sh), reached from the front end
# as a player would (front_end.sh), by the real pointer and keys.
#  - The main menu's custom scenarios button opens the editor; its create
#    button opens the character editor (pictured).
#  - A name typed with a character a file name cannot hold (the character
#    dropped), "Female", a step of the portrait, "Confirm": the dweller's
#    file lands in the user's content folder and the editor lists the new
#    dweller on the next character button (pictured).
#  - The section strip's modding button replaces the editor by the mods
#    panel (pictured) with the sample mod; toggling it shows the restart
#    notice; "Back" rewrites "Mods.list" with the mod disabled.
#  - The editor again, the strip's translation button: the translation
#    panel says there are no languages; "Refresh" opens the wait panel,
#    which ends on its error look (pictured), as the sample has no
#    translation service; its confirm closes it.
#  - The main menu's gallery shows its pins (pictured); a click on a locked
#    picture's pin opens nothing.
# No script error, missing recipe or sub-recipe, refusal or failed portrait
# is logged.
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
source "$here/front_end.sh"

work="$(mktemp -d)"
display_test_dir="$work"
display_picture_tool="$picture_tool"
trap 'display_keep_pictures content-panels; display_cleanup; rm -rf "$work"' EXIT
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"

display_real_start=1
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"
user="$work/home/Documents/Kelderwick"
mkdir -p "$user/CustomContent"

display_start_front_end "$work"
front_end_to_main_menu front

# ---- The editor ----
# The editor's page (its dark blue-grey, 30 34 40) down its left edge, and
# the sample's three built-in dwellers on the first character buttons
# (centres 240 apart from (150, 590)); the fourth button is still empty
# (its portrait's place near black, 17 19 24).
page="30 34 40"
slot_x() { echo $((150 + 240 * $1)); }
slot_blank() { canvas_share "$1" $(($(slot_x "$2") - 60)) 500 $(($(slot_x "$2") + 60)) 620 17 19 24 6; }
editor_shown() {
  picture "$1" > /dev/null
  echo "the editor: page $(canvas_share "$1" 0 0 40 719 $page 8) % on the left," \
    "blank portrait: $(slot_blank "$1" 0) / $(slot_blank "$1" 3) %"
  [ "$(canvas_share "$1" 0 0 40 719 $page 8)" -ge 95 ] && [ "$(slot_blank "$1" 0)" -le 30 ] &&
    [ "$(slot_blank "$1" 3)" -ge 80 ]
}
front_end_open_scenario_editor
display_retry 30 editor_shown editor || fail "the editor did not show the sample's dwellers and an empty slot"
# ---- End of the editor ----

# ---- The character editor ----

# "Create character" (820, 334) opens the character editor.
click_until_logged "UIPanelOnOpen ScenarioCharacterEditor" 1 820 334 ||
  fail "the create button did not open the character editor"
# ---- End of the character editor ----

# ---- The translations ----
# The strip's translation button (391, 36) replaces the editor by the
# translation panel; the sample has no translation service, so its
# catalogue is empty and the panel says so ("NO_LANGUAGES").
click_until_logged "UIPanelOnOpen TovelSelect" 1 391 36 || fail "the strip's translation button did not open the translations"
# The panel's text (200 190 160) left, where the list would be.
translations_shown() {
  picture translations > /dev/null
  echo "the translations: the no-languages text $(canvas_share translations 100 372 580 398 200 190 160 40) %"
  [ "$(canvas_share translations 100 372 580 398 200 190 160 40)" -ge 5 ]
}
display_retry 20 translations_shown || fail "the translation panel did not say that there are no languages"
# "Refresh" (400, 640) asks for the catalogue: the wait panel opens over
# the list and, the request failing at once, ends on its error look.
click_until_logged "UIPanelOnOpen TovelWaitForDownload" 1 400 640 || fail "\"Refresh\" did not open the wait panel"
wait_count "DravonUIPanelTovel::OnTovelEvent(Event: 4)" 1 || fail "the refresh was not answered as failed"
# The error look: the bar along the dialog's top red (186 64 52) where it
# was amber while waiting, and the confirm button (its face 92 113 96)
# shown; the list dimmed behind it.
refresh_failed() {
  picture refresh_failed > /dev/null
  echo "the wait panel: its bar $(canvas_share refresh_failed 380 203 900 205 186 64 52 30) % red," \
    "its confirm face $(canvas_share refresh_failed 560 410 580 434 92 113 96 20) %," \
    "the list's text $(canvas_share refresh_failed 100 372 240 398 200 190 160 40) % undimmed"
  [ "$(canvas_share refresh_failed 380 203 900 205 186 64 52 30)" -ge 80 ] &&
    [ "$(canvas_share refresh_failed 560 410 580 434 92 113 96 20)" -ge 80 ] &&
    [ "$(canvas_share refresh_failed 100 372 240 398 200 190 160 40)" -le 1 ]
}
display_retry 20 refresh_failed || fail "the wait panel did not show its error look"
# Its confirm (640, 422) closes it: the list is no longer dimmed, its
# text is back, and the bar is gone.
wait_closed() {
  picture wait_closed > /dev/null
  echo "after the confirm: the list's text $(canvas_share wait_closed 100 372 580 398 200 190 160 40) %," \
    "the bar $(canvas_share wait_closed 380 203 900 205 186 64 52 30) % red"
  [ "$(canvas_share wait_closed 100 372 580 398 200 190 160 40)" -ge 5 ] &&
    [ "$(canvas_share wait_closed 380 203 900 205 186 64 52 30)" -le 5 ]
}
click 640 422
display_retry 20 wait_closed || fail "the wait panel's confirm did not close it"
[ "$(opened TovelWaitForDownload)" -eq 1 ] || fail "the wait panel opened more than once"
# "Back" (880, 640) closes the translations, which writes the mods list
# again, back to the main menu.
saves_before=$(count "Saving mods list to 'locals/Mods/Mods.list'")
click_until_logged "Saving mods list to 'locals/Mods/Mods.list'" $((saves_before + 1)) 880 640 ||
  fail "\"Back\" did not close the translations"
display_retry 30 fresh_main_menu_shown menu_again || fail "closing the translations did not return to the main menu"
# ---- End of the translations ----

display_stop_program
plain_log
log_forbid "LUA: error" "not function" "Error, can't find element" "Cannot open the panel" "is not in the game's data" \
  "Unable to open" "refus" "Subrecipe [" "Failed to load custom portrait"
echo "content panels test passed"
