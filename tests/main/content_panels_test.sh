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
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/program_display.sh"
source "$here/front_end.sh"

display_open_test content-panels "$@"

display_real_start=1
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"
user="$work/home/Documents/Kelderwick"
mkdir -p "$user/CustomContent"
# The sample mod, built as a player's "Mods" folder holds it (its
# container and the "Mods.list" naming it, enabled), is mounted at start.
"$databuild" --mods "$sample/mods" "$user/Mods" > "$work/mods-build.txt" 2>&1 || { cat "$work/mods-build.txt"; exit 1; }
grep -q "^RiverLights|River Lights|.*|enabled|local$" "$user/Mods/Mods.list" ||
  fail "the sample's \"Mods.list\" does not name its mod, enabled: $(cat "$user/Mods/Mods.list")"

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
# "New character" (820, 334) opens the character editor.
click_until_logged "UIPanelOnOpen ScenarioCharacterEditor" 1 820 334 ||
  fail "the create button did not open the character editor"
# The character editor's card (31 38 49) over the editor, "Man" chosen
# (its face amber, 151 121 68) and "Woman" not (68 85 104).
amber="151 121 68"
unchosen="68 85 104"
gender_face() { canvas_share "$1" $(($2 - 80)) 220 $(($2 - 50)) 240 $3 $4 $5 16; }
character_editor_shown() {
  picture character_editor > /dev/null
  echo "the character editor: card $(canvas_share character_editor 150 460 600 560 31 38 49 8) %," \
    "man $(gender_face character_editor 440 $amber) % amber, woman $(gender_face character_editor 640 $unchosen) % unchosen"
  [ "$(canvas_share character_editor 150 460 600 560 31 38 49 8)" -ge 95 ] &&
    [ "$(gender_face character_editor 440 $amber)" -ge 80 ] && [ "$(gender_face character_editor 640 $unchosen)" -ge 80 ]
}
display_retry 20 character_editor_shown || fail "the character editor did not show its card with \"Man\" chosen"

# The name takes the keys as the editor opens (its caret shown); a file
# name cannot hold the ".", which is dropped.
xdotool type --delay 80 "Mar.ta"
dweller="Marta"
# The typed name's ink (240 238 231) in the input's black field.
name_typed() {
  picture name_typed > /dev/null
  echo "the name: $(canvas_share name_typed 340 145 460 178 240 238 231 20) % ink"
  [ "$(canvas_share name_typed 340 145 460 178 240 238 231 20)" -ge 5 ]
}
display_retry 20 name_typed || fail "the typed name did not show in the name's field"
# "Woman" (640, 230) becomes the chosen gender, and the portrait shows the
# first woman's face of the sample (her red collar, 150 54 48, along the
# frame's foot).
collar() { canvas_share "$1" 910 300 970 320 $2 $3 $4 20; }
woman_chosen() {
  picture woman > /dev/null
  echo "woman: $(gender_face woman 640 $amber) % amber, man $(gender_face woman 440 $unchosen) % unchosen;" \
    "the portrait's collar $(collar woman 150 54 48) % red"
  [ "$(gender_face woman 640 $amber)" -ge 80 ] && [ "$(gender_face woman 440 $unchosen)" -ge 80 ] &&
    [ "$(collar woman 150 54 48)" -ge 60 ]
}
click 640 230
display_retry 20 woman_chosen || fail "\"Woman\" did not become the chosen gender with a woman's face"
# The portrait's right arrow (1064, 245) steps to the next face, the blue
# collar's (58 78 120).
portrait_stepped() {
  picture portrait_stepped > /dev/null
  echo "the stepped portrait's collar: $(collar portrait_stepped 150 54 48) % red, $(collar portrait_stepped 58 78 120) % blue"
  [ "$(collar portrait_stepped 150 54 48)" -le 5 ] && [ "$(collar portrait_stepped 58 78 120)" -ge 60 ]
}
click 1064 245
display_retry 20 portrait_stepped || fail "the portrait's arrow did not step to the next face"
# "Keep" (980, 642) stores the new dweller and closes the character editor.
click 980 642
wait_count "CUSTOM CONTENT:: Storing data to $dweller.chr" 1 100 || fail "\"Keep\" did not store \"$dweller\""
for _ in $(seq 1 100); do [ -s "$user/CustomContent/$dweller.chr" ] && break; sleep 0.1; done
[ -s "$user/CustomContent/$dweller.chr" ] || fail "no \"$dweller.chr\" in the user's content folder"
# The record holds the name as kept, in UTF-16 (little-endian), without
# the dropped ".".
hex_of() { od -An -tx1 -v | tr -d ' \n'; }
utf16_hex() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | hex_of; }
file_hex=$(hex_of < "$user/CustomContent/$dweller.chr")
grep -qF "$(utf16_hex "$dweller")" <<< "$file_hex" || fail "\"$dweller.chr\" does not hold the name \"$dweller\""
! grep -qF "$(utf16_hex "Mar.ta")" <<< "$file_hex" || fail "\"$dweller.chr\" holds the \".\" that the name input should drop"
# The editor again, the new dweller on the fourth character button: a
# face where the button was empty, and her name (pale, 235 235 225) on
# the button's foot.
listed_shown() {
  picture listed > /dev/null
  echo "the editor: page $(canvas_share listed 0 0 40 719 $page 8) %, the fourth slot $(slot_blank listed 3) % blank," \
    "its name $(canvas_share listed 820 682 920 700 235 235 225 60) % ink"
  [ "$(canvas_share listed 0 0 40 719 $page 8)" -ge 95 ] && [ "$(slot_blank listed 3)" -le 30 ] &&
    [ "$(canvas_share listed 820 682 920 700 235 235 225 60)" -ge 3 ]
}
display_retry 30 listed_shown || fail "the editor did not list the new dweller"
# ---- End of the character editor ----

# ---- The mods ----
# The strip's modding button (255, 36) replaces the editor by the mods
# panel.
click_until_logged "UIPanelOnOpen ModdingSelect" 1 255 36 || fail "the strip's modding button did not open the mods panel"
# The sample mod on the list's first row, chosen (amber, 177 141 71),
# its mark green (112 196 112): enabled.
mod_mark() { canvas_share "$1" 94 175 110 191 $2 $3 $4 24; }
mods_shown() {
  picture mods > /dev/null
  echo "the mods: the first row $(canvas_share mods 300 170 560 178 177 141 71 30) % amber, its mark $(mod_mark mods 112 196 112) % green"
  [ "$(canvas_share mods 300 170 560 178 177 141 71 30)" -ge 80 ] && [ "$(mod_mark mods 112 196 112)" -ge 80 ]
}
display_retry 20 mods_shown || fail "the mods panel did not show the sample mod, enabled"
# "Disable" (150, 640) turns the mod off: its mark red (120 56 48), and
# the restart notice (224 184 104) shows at the details' foot.
restart_notice() { canvas_share "$1" 690 560 1170 580 224 184 104 30; }
mod_disabled() {
  picture mod_disabled > /dev/null
  echo "the mod: its mark $(mod_mark mod_disabled 120 56 48) % red; the restart notice $(restart_notice mods) %" \
    "before, $(restart_notice mod_disabled) % now"
  [ "$(mod_mark mod_disabled 120 56 48)" -ge 80 ] && [ "$(restart_notice mods)" -le 1 ] &&
    [ "$(restart_notice mod_disabled)" -ge 5 ]
}
saves_before=$(count "Saving mods list to 'locals/Mods/Mods.list'")
click 150 640
display_retry 20 mod_disabled || fail "\"Disable\" did not turn the sample mod off with the restart notice"
# Only closing writes the list: "Back" (1130, 640) writes it with the mod
# disabled and returns to the main menu (the strip's switch took the
# editor out of the panels' history).
[ "$(count "Saving mods list to 'locals/Mods/Mods.list'")" -eq "$saves_before" ] ||
  fail "the mods list was written before the mods panel closed"
grep -q "|enabled|local$" "$user/Mods/Mods.list" || fail "\"Mods.list\" changed before the mods panel closed"
click_until_logged "Saving mods list to 'locals/Mods/Mods.list'" $((saves_before + 1)) 1130 640 ||
  fail "\"Back\" did not close the mods panel"
wait_count "Done saving mods list (1)" $((saves_before + 1)) || fail "the mods list was not written whole"
mods_list="$(cat "$user/Mods/Mods.list")"
[ "$mods_list" = "RiverLights|River Lights|Lamps along the river bank, and a kinder line in the diary on a quiet day.|disabled|local" ] ||
  fail "\"Mods.list\" reads \"$mods_list\", not the sample mod disabled"
display_retry 30 fresh_main_menu_shown menu_after_mods || fail "closing the mods panel did not return to the main menu"
front_end_open_scenario_editor 2
# ---- End of the mods ----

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

# ---- The gallery ----
# The main menu's "Gallery" (1080, 160) opens the gallery's map of pins.
click_until_logged "UIPanelOnOpen ArdenhallDLC" 1 1080 160 || fail "the main menu's gallery button did not open the gallery"
# The sample's two pictures pinned on the wall (their cards' paper,
# 119 115 106, under the first two pins at (260, 340) and (540, 360)),
# the third pin's place bare (the wall, 62 75 83).
paper="119 115 106"
gallery_shown() {
  picture gallery > /dev/null
  echo "the gallery: the pins' paper $(canvas_share gallery 150 440 220 470 $paper 12) / $(canvas_share gallery 440 460 520 490 $paper 12) %," \
    "the third place $(canvas_share gallery 760 220 880 260 62 75 83 12) % wall"
  [ "$(canvas_share gallery 150 440 220 470 $paper 12)" -ge 80 ] && [ "$(canvas_share gallery 440 460 520 490 $paper 12)" -ge 80 ] &&
    [ "$(canvas_share gallery 760 220 880 260 62 75 83 12)" -ge 80 ]
}
display_retry 20 gallery_shown || fail "the gallery did not pin the sample's two pictures"
# Neither is found in a fresh profile: a click on the first one's photo
# (260, 300) opens no large view. Escape after it closes the gallery back
# to the main menu, which it could not if the click had opened the view
# (Escape would close that instead); the keys and clicks are handled in
# order, so once the menu shows the click has been answered.
# Escape again only while the gallery still shows three seconds after the
# last one (a loaded machine may miss a key; a second Escape on the menu
# would be answered there).
click 260 300
escape_at=-10
gallery_left() {
  fresh_main_menu_shown gallery_left && return 0
  if [ $((SECONDS - escape_at)) -ge 3 ] && [ "$(opened ArdenhallDLCPicture)" -eq 0 ] &&
    [ "$(canvas_share gallery_left 150 440 220 470 $paper 12)" -ge 80 ]; then
    press_escape
    escape_at=$SECONDS
  fi
  return 1
}
display_retry 20 gallery_left || fail "Escape did not close the gallery after the click on a locked pin"
[ "$(opened ArdenhallDLCPicture)" -eq 0 ] || fail "a locked picture's pin opened its large view"
# ---- End of the gallery ----

display_stop_program
plain_log
log_forbid "LUA: error" "not function" "Error, can't find element" "Cannot open the panel" "is not in the game's data" \
  "Unable to open" "refus" "Subrecipe [" "Failed to load custom portrait"
echo "content panels test passed"
