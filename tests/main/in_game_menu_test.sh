#!/usr/bin/env bash
# The in-game menu and its surrender question in the running sample under
# Xvfb (program_display.sh), on the sample's own start:
#  - through the front end (front_end.sh): the intro skipped, "Classic",
#    then "Survive" of a fresh profile starts a new run at once (no scenario
#    selector): the scene switches to the run's home, the Shelter, in the
#    state "Game"; the new run opens its diary with the intro entry ("NEW
#    DIARY ENTRY: [DailyLog/IntroTitle] [DailyLog/IntroMessage]");
#  - once the Shelter's look has settled the test's main script opens the
#    panel "InGameMenu" (gGameDelegate:OpenUIPanel, hiding the panel below,
#    as the game's Escape does);
#  - the window's picture shows the menu's dark card in the middle with its
#    column of slate buttons: Resume, Settings, Surrender (no Skip prologue
#    outside the prologue, no Gamepad in the mouse mode);
#  - xdotool clicks Surrender: the question "MessageBox" opens over the menu,
#    pictured with its card and the Yes and No buttons;
#  - xdotool clicks No: the box goes and the menu stays open (pictured, its
#    buttons where they were); no scene switch is asked for, the state is
#    still "Game" (the states "Game", "Menu", "Game": the start before any
#    scene, the menu scene, the run) and the program ends cleanly;
#  - the new run's morning: the night's state hands over to the before-day
#    sequence ("[DRAVONFLOWSTATE_INTROMOCKUP] OnEnter"), which saves the
#    game ("[Saves] Save before day 0"); the day begin's phases run, the
#    picture of its phase 3 shows the day card (its warm frame on black),
#    and the day begins ("[DRAVONFLOWSTATE_DAY] OnEnter") before the menu
#    opens;
#  - a second start on the same home loads the saved games the morning
#    wrote ("Loaded from savedgames" with a stamp, no reset of the saves).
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

display_fixture_lua="$(cat <<'LUA'
-- Test fixture: once the Shelter's look has settled, the in-game menu
-- opens, once.
local fixtureMenuOpened = false
local fixtureMenuAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureMenuAfterTick(self)
    if not fixtureMenuOpened and fixtureLookTime ~= nil and fixtureLookTime >= 3 then
        fixtureMenuOpened = true
        gConsole:Print("Main.lua: fixture: the in-game menu opens")
        gGameDelegate:OpenUIPanel("InGameMenu", true)
    end
end
LUA
)"
# The settled-look time of program_display.sh is read above: make it a
# global the fixture sees.
display_fixture_lua="$(sed -e 's/^local fixtureLookTime = 0$/fixtureLookTime = 0/' <<< "$display_look_settled_lua")
$display_fixture_lua"
display_real_start=1
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"

display_start_front_end "$work"
source "$here/front_end.sh"
front_end_to_main_menu front
front_end_start_new_run
# The window's size was measured on the front end (front_end.sh's wx and
# wy map the canvas to it).
canvas_share() { share "$1" "$(wx "$2")" "$(wy "$3")" "$(wx "$4")" "$(wy "$5")" "$6" "$7" "$8" "$9"; }
# The day card in phase 3 (its 2.5 s hold): the black fade over the whole
# window and the card's frame (70, 60, 45) beside the number, in the part
# of the frame left clear of "Day 1".
display_wait_for_log "[DRAVONFLOWSTATE_DAYBEGIN] begin phase 3"
day_card_shown() {
  local black frame
  black=$(canvas_share "$1" 20 600 200 700 0 0 0 12)
  frame=$(canvas_share "$1" 715 405 760 428 70 60 45 24)
  echo "the day card: black $black %, frame $frame %"
  [ "$black" -ge 90 ] && [ "$frame" -ge 60 ]
}
day_card_check() { picture day_card > /dev/null; day_card_shown day_card; }
display_retry 2 day_card_check || fail "phase 3 of the morning showed no day card"
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/day_card.png" "$VX_KEEP_PICTURES/day-card.png"; fi
display_wait_for_log "[DRAVONFLOWSTATE_DAY] OnEnter"
display_wait_for_log "Main.lua: fixture: the in-game menu opens"
display_wait_for_log "UIPanelOnOpen InGameMenu"

# A button's face left of its label: its own slate, or lighter while it is
# focused or under the pointer.
face() {
  local plain light
  plain=$(canvas_share "$1" 470 "$2" 500 "$3" 150 170 190 30)
  light=$(canvas_share "$1" 470 "$2" 500 "$3" 196 214 232 30)
  echo $((plain > light ? plain : light))
}
# The menu: its card (460x520 from (410, 100)) left and right of the
# buttons; the three buttons (360x56, the first from y 210, 68 apart) and
# nothing more below the third.
menu_shown() {
  local left right first second third below
  left=$(canvas_share "$1" 418 130 450 600 34 40 50 24)
  right=$(canvas_share "$1" 830 130 862 600 34 40 50 24)
  first=$(face "$1" 220 256)
  second=$(face "$1" 288 324)
  third=$(face "$1" 356 392)
  below=$(face "$1" 424 460)
  echo "the menu: card $left % left, $right % right; buttons $first % $second % $third %, below them $below %"
  [ "$left" -ge 80 ] && [ "$right" -ge 80 ] && [ "$first" -ge 80 ] && [ "$second" -ge 80 ] &&
    [ "$third" -ge 80 ] && [ "$below" -le 5 ]
}
menu_check() { picture menu > /dev/null; menu_shown menu; }
display_retry 30 menu_check || fail "the in-game menu with its three buttons did not show"
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/menu.png" "$VX_KEEP_PICTURES/in-game-menu.png"; fi

# The pointer comes onto a button from outside it, as a player's does, then
# clicks.
click_at() {
  xdotool mousemove --window "$display_window" "$(wx 100)" "$(wy 700)"
  sleep 0.3
  xdotool mousemove --window "$display_window" "$(wx "$1")" "$(wy "$2")"
  sleep 0.3
  xdotool click --window "$display_window" 1
}
xdotool windowfocus --sync "$display_window" 2>/dev/null || true
click_at 640 374
display_wait_for_log "UIPanelOnOpen MessageBox"
# The question: its card (680x340 from (300, 190)) above the message; Yes
# (200x56 about (520, 470)) and No (about (760, 470)) on their faces left of
# their labels.
question_shown() {
  local card yes no
  card=$(canvas_share "$1" 320 200 960 230 36 42 52 24)
  yes=$(canvas_share "$1" 430 450 460 490 150 170 190 30)
  no=$(canvas_share "$1" 670 450 700 490 150 170 190 30)
  echo "the question: card $card %, yes $yes %, no $no %"
  [ "$card" -ge 80 ] && [ "$yes" -ge 80 ] && [ "$no" -ge 80 ]
}
question_check() { picture question > /dev/null; question_shown question; }
display_retry 30 question_check || fail "the surrender question with Yes and No did not show"
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/question.png" "$VX_KEEP_PICTURES/surrender-question.png"; fi

click_at 760 470
# The box goes and the menu stays: the Yes face's place is the menu's card
# again, the menu's buttons are where they were.
answered_shown() {
  local yes
  yes=$(canvas_share "$1" 430 450 460 490 150 170 190 30)
  echo "after No: the Yes face's place $yes %"
  [ "$yes" -le 5 ] && menu_shown "$1"
}
answered_check() { picture answered > /dev/null; answered_shown answered; }
display_retry 30 answered_check || fail "after No the menu did not stay open alone"
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/answered.png" "$VX_KEEP_PICTURES/surrender-no.png"; fi
# A moment more: a surrender would have asked for the menu scene by now.
sleep 1
display_stop_program
plain_log
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/log.txt" "$VX_KEEP_PICTURES/in-game-menu-log.txt"; fi

states=$(grep -xE "(Game|Menu|Ending)" "$work/log.txt" | tr '\n' ' ' || true)
echo "the state lines: $states"
[ "$states" = "Game Menu Game " ] || fail "the state lines are \"$states\", not \"Game Menu Game \""
grep -qF "NEW DIARY ENTRY: [DailyLog/IntroTitle] [DailyLog/IntroMessage]" "$work/log.txt" ||
  fail "the new run logged no intro diary entry"
if grep -qF "UIPanelOnOpen ScenarioSelector" "$work/log.txt"; then fail "Survive of a fresh profile opened the scenario selector"; fi
[ "$(grep -c "UIPanelOnOpen MessageBox" "$work/log.txt")" -eq 1 ] || fail "the question opened more than once"
if grep -qF "Marking 'Skip prologue' button as visible" "$work/log.txt"; then
  fail "Skip prologue was offered outside the prologue"
fi
for error in "LUA: error" "not function" "Recipe [UI/SimpleButtonMenuUI]" "Recipe [UI/MenuElements]" \
  "Recipe [UI/MessageBox]" "Subrecipe [BUTTON_DEFAULT]" "Subrecipe [FRAME]"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
# The morning on the log: the hand-over, the save, the day begin's phases
# in order, the day.
grep -qF "[DRAVONFLOWSTATE_INTROMOCKUP] OnEnter" "$work/log.txt" || fail "the before-day sequence did not begin"
grep -qF "[Saves] Save before day 0" "$work/log.txt" || fail "the morning did not save the game"
phases=$(grep -oE "^\[DRAVONFLOWSTATE_DAYBEGIN\] begin phase [0-9]+" "$work/log.txt" | grep -oE "[0-9]+$" | tr '\n' ' ' || true)
[ "$phases" = "1 2 3 4 5 6 7 8 9 " ] || fail "the day begin's phases were \"$phases\", not 1 to 9"
grep -qF "[DRAVONFLOWSTATE_DAY] OnEnter" "$work/log.txt" || fail "the day did not begin"

# A second start on the same home: the saved games the morning wrote are
# read back (a stamp, not the fresh profile's reset).
cp "$work/log.txt" "$work/first-log.txt"
display_start_program "$work/install" "$work/home" -console
display_wait_for_log "Loaded from savedgames"
sleep 1
display_stop_program
plain_log
loaded=$(grep -F "Loaded from savedgames" "$work/log.txt" | head -1)
echo "the second start: $loaded"
[ -n "$loaded" ] && ! grep -qF "Loaded from savedgames.alt (0 vs 0)" <<< "$loaded" ||
  fail "the second start found no saved games (\"$loaded\")"
if grep -qF "[Saves] Failure reading save file" "$work/log.txt"; then fail "the second start reset the saves the morning wrote"; fi
echo "in-game menu test passed"
