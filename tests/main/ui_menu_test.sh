#!/usr/bin/env bash
# The front end of the running sample under Xvfb (program_display.sh), on
# the sample's own start, used as a player would (front_end.sh):
#  - the program starts in the menu scene "MainMenu" in the state "Menu",
#    whose first stay opens its intro cinematics; the test skips them with
#    Escape while they show (the log is polled, not timed: an intro of any
#    length is waited for), and the mode selection opens;
#  - once it has faded in from black the window's picture shows its two big
#    slate mode buttons side by side (the advertisement box, when it opens
#    over it, is answered with Escape first);
#  - xdotool clicks "Classic" where the recipe places it (mapped from the
#    1280x720 canvas to the window): the classic main menu opens, and on a
#    fresh profile its picture shows the amber survive button in the
#    start-new button's place, with no button below it where the survive
#    button stands otherwise;
#  - "Settings" opens the settings rows (pictured: the row cards and the
#    apply and cancel buttons); the music volume's right arrow changes the
#    volume at once (the log's line, one step up from the configuration's),
#    and Escape cancels: the volume is restored (logged) and the main menu
#    shows again;
#  - "Credits" opens the scrolling credits (their log line) with every
#    font found, and Escape closes them back to the main menu;
#  - "Quit" of the main menu leads back to the mode selection (pictured
#    again), whose own "Quit" ends the program cleanly.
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
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"

display_real_start=1
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"

display_start_front_end "$work"

source "$here/front_end.sh"

front_end_to_main_menu first
echo "the mode selection showed its buttons; the classic main menu shows the survive button alone"
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/first-selection.png" "$work/first-classic.png" "$VX_KEEP_PICTURES/"; fi

# Settings: the rows' cards down the middle, Apply and Cancel below them.
settings_shown() {
  picture "$1" > /dev/null
  [ "$(share_of "$1" 230 130 330 160 $settings_row)" -ge 60 ] &&
    [ "$(share_of "$1" 420 640 450 672 $settings_button)" -ge 60 ] &&
    [ "$(share_of "$1" 680 640 710 672 $settings_button)" -ge 60 ]
}
settings_report() {
  echo "row $(share_of "$1" 230 130 330 160 $settings_row) %, apply $(share_of "$1" 420 640 450 672 $settings_button) %, cancel $(share_of "$1" 680 640 710 672 $settings_button) %"
}
settings_row="44 52 64"
settings_button="96 112 132"
click 1080 300
wait_opened Settings 1 || fail "Settings did not open"
display_retry 60 settings_shown settings || fail "the settings rows did not show ($(settings_report settings))"
echo "the settings rows show"
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/settings.png" "$VX_KEEP_PICTURES/"; fi
# The music volume's right arrow.
click 1008 148
display_wait_for_log "SETTINGS: music volume set to"
changed=$(grep -oE "SETTINGS: music volume set to [0-9.]+" "$display_log" | tail -1)
echo "after the arrow: $changed"
picture settings-changed > /dev/null
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/settings-changed.png" "$VX_KEEP_PICTURES/"; fi
press_escape
display_wait_for_log "SETTINGS: music volume restored to"
restored=$(grep -oE "SETTINGS: music volume restored to [0-9.]+" "$display_log" | tail -1)
echo "after Escape: $restored"
[ "${changed##* }" != "${restored##* }" ] || fail "the arrow did not change the volume (\"$changed\", \"$restored\")"
wait_opened ClassicModeMainMenu 1
sleep 1
display_retry 60 fresh_main_menu_shown after-settings ||
  fail "the main menu did not show again after the settings ($(fresh_main_menu_report after-settings))"
echo "Escape closed the settings and the main menu shows again"

# "Credits": the credits open over the main menu and start their scroll
# (logged); Escape closes them and the main menu shows again.
click 1080 370
wait_opened Credits 1 || fail "Credits did not open"
display_wait_for_log "lines scroll for"
# Their measuring font is one the English pack maps to the sample's own.
if grep -qiF 'Resource loading failed (okuda$l.ttf)' "$display_log"; then
  fail "the credits' measuring font did not load"
fi
sleep 1
press_escape
display_retry 30 fresh_main_menu_shown after-credits ||
  fail "the main menu did not show again after the credits ($(fresh_main_menu_report after-credits))"
echo "Credits opened and Escape closed them back to the main menu"

advert_before=$(opened InfoBoxHFSequel)
click 1080 580
for _ in $(seq 1 300); do [ "$(opened ModeSelection)" -ge 2 ] && break; sleep 0.1; done
[ "$(opened ModeSelection)" -ge 2 ] || fail "Quit of the main menu did not lead back to the mode selection"
adverts_before=$advert_before
advert_seen_at=""
advert_pressed_at=""
display_retry 60 mode_selection_answered back || fail "the mode selection did not show again"
echo "Quit of the main menu leads back to the mode selection"

# check_log_clean: none of the errors the front end must not cause.
check_log_clean() {
  for error in "LUA: error" "not function" "Unable to find template" "Recipe [UI/MainMenuUI]" \
    "nonexistent sound entry UI_Exit"; do
    if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
  done
}

click 640 560
display_wait_for_log "gGame::Quit"
status=0
for _ in $(seq 1 300); do kill -0 "$display_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$display_pid" 2>/dev/null; then fail "the program did not end after Quit"; fi
wait "$display_pid" || status=$?
display_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status after Quit"

plain_log
# The start before any scene is the state "Game" (the main script's rule for
# a scene that is not the menu's), left for "Menu" with the first scene.
states=$(grep -xE "(Game|Menu|Ending)" "$work/log.txt" | tr '\n' ' ' || true)
[ "$states" = "Game Menu " ] || fail "the state lines are \"$states\", not \"Game Menu \""
check_log_clean
grep -qF "MainMenu.lua: the menu's storeroom is set up" "$work/log.txt" || fail "the menu scene's script did not run"

echo "UI menu test passed"
