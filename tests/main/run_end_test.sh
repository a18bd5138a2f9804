#!/usr/bin/env bash
# The end of a run and the end screens in the running sample under Xvfb
# (program_display.sh), in one of two ways (the last argument):
#
# victory: the sample starts in the Shelter in the state "Game"; once the
#  scene's look has settled the test's main script ends the run with
#  gGameDelegate:EndGame(1), the war survived. The log then holds, in this
#  order, the unlock of "SURVIVED_THE_WAR", "[DRAVONFLOWSTATE_VICTORY]
#  OnEnter" and, a second of game time later, the state line "Ending",
#  whose closing panel "TheEnd" opens; the end screens follow one after
#  another, each once: the end log, the character summary, and "TheEnd"
#  leaves for the main configuration's menu scene "MainMenu" in the state
#  "Menu". Return passes the end log and the summary once their first
#  seconds are over. The Shelter's start plays no war of the scenarios: it
#  has no heritage data, and no heritage log opens.
#
# defeat: the sample's own start, played as a player would (front_end.sh):
#  the intro skipped, "Classic", "Survive" on a fresh profile, and once the
#  Shelter's look has settled, a line typed into the developer console
#  ("-devconsole") shoots the Resident (the diary's death entry) and ends
#  the run lost: gGameDelegate:EndGame(0), game time back to real time
#  first so that the pictures see each screen for its own seconds.
#  Pictured:
#  - "TheEnd": the black card over the whole window, the defeat's red
#    headline and rule, and its summary lines fading in one after another;
#  - the end log a few seconds after it opened, the diary's photographs
#    scrolling up the window, and again two seconds later, higher up; it
#    closes by itself once they have scrolled by;
#  - the heritage log's page of the family clock, whose holds Escape then
#    cuts short;
#  - the character summary: the Resident's portrait and sentence in the
#    summary's row; its OK leaves the end screens for the menu scene.
#  Back on the front end (the mode selection, "Classic"), "Survive" opens
#  the scenario selector now that the profile has played a game: pictured
#  with the sample's three scenarios by tier (the first pin's photograph
#  available, the second's stamped, the third's place empty); a click on
#  the first starts a new run of that scenario (its set-up in the log) in
#  the Shelter.
#
# No script error, missing recipe or refusal is logged in either.
# Arguments: the program, the data build tool, the sample data folder, the
# picture tool (vx_window_picture), the language-pack tool, DejaVu Sans,
# DejaVu Sans Mono (the console's font), the way (victory or defeat).
set -euo pipefail
program="$1"
databuild="$2"
sample="$3"
picture_tool="$4"
langpack="$5"
dejavu="$6"
dejavu_mono="$7"
way="$8"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/program_display.sh"
source "$here/front_end.sh"

work="$(mktemp -d)"
display_test_dir="$work"
display_picture_tool="$picture_tool"
trap 'display_keep_pictures "run-end-$way"; display_cleanup; rm -rf "$work"' EXIT
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"
case "$way" in
victory | defeat) ;;
*) fail "the way is \"$way\", not victory or defeat" ;;
esac

# The settled-look time of program_display.sh is read by the victory's
# fixture: make it a global the fixture sees.
display_fixture_lua="$(sed -e 's/^local fixtureLookTime = 0$/fixtureLookTime = 0/' <<< "$display_look_settled_lua")"
if [ "$way" = victory ]; then
  display_fixture_lua="$display_fixture_lua
$(cat <<'LUA'
-- Test fixture: the Shelter without the sample menu in front of it; once
-- its look has settled, the run ends with the war survived, once.
ShowSampleMenuAtStart = false
local fixtureEnded = false
local fixtureEndAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureEndAfterTick(self)
    if not fixtureEnded and fixtureLookTime ~= nil and fixtureLookTime >= 3 then
        fixtureEnded = true
        gConsole:Print("Main.lua: fixture: the run ends")
        gGameDelegate:EndGame(1)
    end
end
LUA
)"
else
  display_real_start=1
  display_close_morning_page=1
fi
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu" "$dejavu_mono"

display_start
if [ "$way" = victory ]; then
  display_start_program "$work/install" "$work/home" -console
  display_wait_for_first_scene
  display_wait_for_log "Main.lua: fixture: the run ends"
else
  display_start_program "$work/install" "$work/home" -devconsole
  display_wait_for_first_scene
  display_wait_for_log "UIPanelOnOpen Cinematics"
fi
display_find_window
xdotool windowfocus --sync "$display_window" 2>/dev/null || true

# ---- The end screens ----
opening_end_log="[DravonUIPanelTheEnd] Opening EndLog panel"
opening_heritage_log="[DravonUIPanelTheEnd] Opening HeritageLog panel"
opening_summary="[DravonUIPanelTheEnd] Opening EndLog character summary panel"
closing="[DravonUIPanelTheEnd] Closing, nothing to do here"
# repeat_until <text> <count> <seconds> <command>...: the command (a key
# pressed, a click), every two seconds, until the log holds the text that
# often.
repeat_until() {
  local text="$1" times="$2" deadline=$((SECONDS + $3))
  shift 3
  until [ "$(count "$text")" -ge "$times" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    "$@"
    sleep 1.4
  done
}
# The heritage log of the sample's war: its page of unique keepsakes (the
# family clock) pictured once its slide has come in (2 s of black, a 2 s
# blend): the page's line along the top (y 96 to 136) and the item's amber
# title right of the pins (440 by 40 at (720, 196)). Then Escape, every two
# seconds, cuts its holds short (outside a hold it does nothing) until
# "TheEnd" goes on to the character summary.
heritage_report() {
  echo "the heritage log: its line $(canvas_share "$1" 120 96 1160 136 236 226 200 50) %," \
    "the item's title $(canvas_share "$1" 720 196 1160 236 240 196 112 50) %"
}
heritage_shown() {
  picture heritage_log > /dev/null
  heritage_report heritage_log
  [ "$(count "$opening_summary")" -eq 0 ] && [ "$(canvas_share heritage_log 120 96 1160 136 236 226 200 50)" -ge 1 ] &&
    [ "$(canvas_share heritage_log 720 196 1160 236 240 196 112 50)" -ge 2 ]
}
pass_heritage_log() {
  wait_count "$opening_heritage_log" 1 600 || fail "the end log's close did not open the heritage log"
  wait_opened HeritageLog 1 || fail "the heritage log did not open"
  display_retry 30 heritage_shown || fail "the heritage log did not show the family clock's page"
  repeat_until "$opening_summary" 1 120 press_key Escape || fail "the heritage log did not give way to the character summary"
}
# ---- End of the end screens ----

if [ "$way" = victory ]; then
  display_wait_for_log "UIPanelOnOpen TheEnd"
  wait_count "$opening_end_log" 1 600 || fail "\"TheEnd\" did not open the end log after its seconds"
  wait_opened EndLog 1 || fail "the end log did not open"
  repeat_until "$opening_summary" 1 90 press_key Return || fail "Return did not close the end log"
  wait_opened EndLog 2 || fail "the character summary did not open"
  repeat_until "$closing" 1 60 press_key Return || fail "Return did not close the character summary"
  display_wait_for_log "MainMenu.lua: the menu's storeroom is set up"
  display_wait_for_log "UIPanelOnOpen Cinematics"
  display_stop_program
  plain_log

  states=$(grep -xE "(Game|Menu|Ending)" "$work/log.txt" | tr '\n' ' ' || true)
  echo "the state lines: $states"
  [ "$states" = "Game Ending Menu " ] || fail "the state lines are \"$states\", not \"Game Ending Menu \""
  end_line=$(log_line_of "Main.lua: fixture: the run ends")
  unlock_line=$(log_line_of "Achievement SURVIVED_THE_WAR unlocked!")
  victory_line=$(log_line_of "[DRAVONFLOWSTATE_VICTORY] OnEnter")
  ending_line=$(grep -nx "Ending" "$work/log.txt" | head -1 | cut -d: -f1)
  panel_line=$(log_line_of "UIPanelOnOpen TheEnd")
  end_log_line=$(log_line_of "$opening_end_log")
  summary_line=$(log_line_of "$opening_summary")
  closing_line=$(log_line_of "$closing")
  menu_line=$(grep -nx "Menu" "$work/log.txt" | head -1 | cut -d: -f1)
  echo "lines: end $end_line, unlock $unlock_line, victory $victory_line, Ending $ending_line, TheEnd $panel_line," \
    "end log $end_log_line, summary $summary_line, closing $closing_line, Menu $menu_line"
  [ -n "$unlock_line" ] && [ -n "$victory_line" ] || fail "no unlock of SURVIVED_THE_WAR or no victory state"
  [ "$end_line" -lt "$unlock_line" ] && [ "$unlock_line" -lt "$victory_line" ] &&
    [ "$victory_line" -lt "$ending_line" ] && [ "$ending_line" -lt "$panel_line" ] &&
    [ "$panel_line" -lt "$end_log_line" ] && [ "$end_log_line" -lt "$summary_line" ] &&
    [ "$summary_line" -lt "$closing_line" ] && [ "$closing_line" -lt "$menu_line" ] ||
    fail "not EndGame, the unlock, the victory state, \"Ending\", TheEnd, the end log, the summary, the close, then \"Menu\""
  # The Shelter's start runs no war of the scenarios: no heritage data, no
  # heritage log.
  log_forbid "$opening_heritage_log" "UIPanelOnOpen HeritageLog"
  for once in "[DRAVONFLOWSTATE_VICTORY] OnEnter" "UIPanelOnOpen TheEnd" "$opening_end_log" "$opening_summary" "$closing"; do
    [ "$(grep -cF "$once" "$work/log.txt")" -eq 1 ] || fail "the log holds \"$once\" more than once"
  done
  [ "$(grep -cF "UIPanelOnOpen EndLog" "$work/log.txt")" -eq 2 ] ||
    fail "the end log did not open twice (the diary, then the character summary)"
  log_forbid "Recipe [UI/EndingUI]" "LUA: error" "not function" "Subrecipe [BLACK]" "Subrecipe [THE_END]" \
    "Subrecipe [END_LOG]" "Subrecipe [HERITAGE]" "Error, can't find element" "refus"
  echo "run end test (victory) passed"
  exit 0
fi

# ---- A lost run from the front end ----
front_end_to_main_menu front
front_end_start_new_run
display_wait_for_log "Main.lua: the scene's look has settled"
# The console's lines, typed with the pointer in the window's middle: the
# Resident shot first (the diary's death entry gives the character summary
# its one dweller), then the run ended lost; a second backquote folds the
# console away before the pictures.
xdotool mousemove --window "$display_window" "$(wx 640)" "$(wy 360)"
xdotool key grave
sleep 1
xdotool type --delay 30 'gEntityManager:FindEntityByName("Resident"):Die("Shot")'
xdotool key Return
display_wait_for_log "NEW DIARY ENTRY: [DwellerDied]"
xdotool type --delay 30 'gGame:SetTimeMultiplier(1, 0) gGameDelegate:EndGame(0)'
xdotool key Return
sleep 1
xdotool key grave
display_wait_for_log "[DRAVONFLOWSTATE_DEFEAT] OnEnter"
display_wait_for_log "UIPanelOnOpen TheEnd"
# The mode selection of the way back may open its advertisement box again.
adverts_before=$(opened InfoBoxHFSequel)

# "TheEnd" (the recipe's "DEFEAT"): the black card above and below, the red
# rule under the headline (480 by 4 at (400, 214)) and the red headline's
# letters, and the summary lines (pale, from y 300 down) fading in one
# after another: each shows for about two of its four seconds, so the
# picture is taken until one does.
red="200 56 44"
the_end_lines() { canvas_share "$1" 90 300 1190 452 236 230 214 60; }
the_end_report() {
  echo "the end: black $(canvas_share "$1" 0 0 1279 100 0 0 0 8) % above, $(canvas_share "$1" 0 640 1279 719 0 0 0 8) % below," \
    "rule $(canvas_share "$1" 404 215 876 216 $red 40) %, headline $(canvas_share "$1" 140 172 1140 232 $red 60) %," \
    "lines $(the_end_lines "$1") %"
}
the_end_shown() {
  picture the_end > /dev/null
  the_end_report the_end
  [ "$(canvas_share the_end 0 0 1279 100 0 0 0 8)" -ge 98 ] && [ "$(canvas_share the_end 0 640 1279 719 0 0 0 8)" -ge 98 ] &&
    [ "$(canvas_share the_end 404 215 876 216 $red 40)" -ge 80 ] &&
    [ "$(canvas_share the_end 140 172 1140 232 $red 60)" -ge 2 ] && [ "$(the_end_lines the_end)" -ge 1 ]
}
front_end_measure the_end_first > /dev/null
display_retry 20 the_end_shown || fail "\"TheEnd\" did not show the black card with the defeat's headline and lines"
wait_count "$opening_end_log" 1 600 || fail "\"TheEnd\" did not open the end log after its seconds"
wait_opened EndLog 1 || fail "the end log did not open"

# The end log: the diary's photographs (cream cards 320 by 260, either
# side of the middle, x 250 to 1030) come up from below the window over the
# brown background as the slide scrolls, under the warm photo filter (its
# tint swells and eases, so the background's brown is read loosely). Its
# black fade lifts over its first 5 s; the first card comes into the window
# a few seconds after the opening. The topmost of the window's 60-high
# bands below the page's title (cream too, y 64 to 112, standing still)
# holding a card's cream: two pictures two seconds apart find it higher
# the second time. Each picture counts only while the
# heritage log has not opened yet (its board is brown too).
cream="238 228 204"
top_card_band() {
  local band
  for band in $(seq 2 11); do
    if [ "$(canvas_share "$1" 250 $((band * 60)) 1030 $((band * 60 + 59)) $cream 40)" -ge 3 ]; then
      echo "$band"
      return
    fi
  done
  echo none
}
card_band=""
end_log_shown() {
  picture "$1" > /dev/null
  card_band=$(top_card_band "$1")
  echo "the end log: the background $(canvas_share "$1" 0 0 200 719 134 98 60 24) % on the left, the top card in band $card_band"
  [ "$(count "$opening_heritage_log")" -eq 0 ] && [ "$(canvas_share "$1" 0 0 200 719 134 98 60 24)" -ge 80 ] && [ "$card_band" != none ]
}
sleep 5
display_retry 30 end_log_shown end_log_first || fail "the end log did not show the diary's photographs over its background"
first_band=$card_band
sleep 2
end_log_shown end_log_later || fail "the end log did not show its photographs two seconds later"
echo "the top card from band $first_band to $card_band"
[ "$card_band" -lt "$first_band" ] || fail "the end log's photographs did not scroll up (band $first_band, then $card_band)"
# The diary's end log closes by itself once its photographs have scrolled by.
wait_count "$opening_heritage_log" 1 900 || fail "the end log did not close by itself after its scroll"
pass_heritage_log

# The character summary: the dark blue page with the Resident's framed
# portrait and sentence in its row (one 240-wide module under the title,
# centred, its content shifted by a random 10 to 59: within x 400 to 880;
# the frame y 210 to 382, the sentence below it), the slide gone.
blue="30 46 74"
summary_report() {
  echo "the summary: page $(canvas_share "$1" 0 600 1000 719 $blue 12) % below, $(canvas_share "$1" 0 200 200 580 $blue 12) % left," \
    "portrait frame $(canvas_share "$1" 400 210 880 382 214 222 236 30) %, sentence $(canvas_share "$1" 400 394 880 564 220 228 240 60) %"
}
summary_shown() {
  picture summary > /dev/null
  summary_report summary
  [ "$(canvas_share summary 0 600 1000 719 $blue 12)" -ge 95 ] && [ "$(canvas_share summary 0 200 200 580 $blue 12)" -ge 95 ] &&
    [ "$(canvas_share summary 400 210 880 382 214 222 236 30)" -ge 2 ] &&
    [ "$(canvas_share summary 400 394 880 564 220 228 240 60)" -ge 1 ]
}
wait_opened EndLog 2 || fail "the character summary did not open"
sleep 4
display_retry 30 summary_shown || fail "the character summary did not show its portraits and sentences"
repeat_until "$closing" 1 30 click 1150 664 || fail "the character summary's OK did not close it"
display_wait_for_log "MainMenu.lua: the menu's storeroom is set up"
# ---- End of a lost run from the front end ----

# ---- The next run from the scenario selector ----
# The way back opens the mode selection at once (no intro the second time).
wait_opened ModeSelection 2 || fail "the menu scene did not open the mode selection"
sleep 1
advert_seen_at=""
advert_pressed_at=""
display_retry 60 mode_selection_answered mode_selection_again ||
  fail "the mode selection did not show its two buttons again ($(mode_selection_report mode_selection_again))"
click 440 380
wait_opened ClassicModeMainMenu 2 || fail "Classic did not open the main menu again"
sleep 1
# No saved game and a game played: "Survive", in the start-new button's
# place, opens the selector.
# (Clicked again only after a while: a second click once the selector is
# open would land on its first pin.)
selector_opened() {
  [ "$(opened ScenarioSelector)" -ge 1 ] && return 0
  click 320 220
  wait_count "UIPanelOnOpen ScenarioSelector" 1 80
}
display_retry 30 selector_opened || fail "Survive did not open the scenario selector after a game"
# The board (its brown, 96 72 48) with the sample's three classic
# scenarios of tiers 0, 1 and 2 on the first three pins, a profile of tier
# 0: each card 240 by 220 around its pin (320, 250), (640, 250) and
# (960, 250). The first one available: its paper face (236 228 208) and no
# stamp over its photograph; the second disabled: its face greyed
# (120 116 108) and the red stamp (196 32 28, 200 by 70 at (20, 52) in the
# card) across its photograph; the third hidden: only the board where it
# would be.
board="96 72 48"
selector_report() {
  echo "the selector: first card's face $(canvas_share "$1" 202 150 210 350 236 228 208 30) %, its stamp" \
    "$(canvas_share "$1" 225 196 415 258 196 32 28 40) %; second card's face $(canvas_share "$1" 522 150 530 350 120 116 108 20) %," \
    "its stamp $(canvas_share "$1" 545 196 735 258 196 32 28 40) %; the third's place $(canvas_share "$1" 840 140 1080 360 $board 16) % board"
}
selector_shown() {
  picture selector > /dev/null
  selector_report selector
  [ "$(canvas_share selector 202 150 210 350 236 228 208 30)" -ge 80 ] &&
    [ "$(canvas_share selector 225 196 415 258 196 32 28 40)" -le 2 ] &&
    [ "$(canvas_share selector 522 150 530 350 120 116 108 20)" -ge 80 ] &&
    [ "$(canvas_share selector 545 196 735 258 196 32 28 40)" -ge 50 ] &&
    [ "$(canvas_share selector 840 140 1080 360 $board 16)" -ge 95 ]
}
display_retry 30 selector_shown || fail "the selector did not show the first scenario available, the second stamped, the third hidden"
# A click on the first card's photograph starts a new run of it.
setups_before=$(count "INITIAL SETUP Scenario:")
click 320 230
wait_count "INITIAL SETUP Scenario:" $((setups_before + 1)) 300 || fail "the first card did not start a run"
wait_count "Main.lua: Game:OnSwitchScene Shelter" 2 600 || fail "the selector's run did not enter the Shelter"
# ---- End of the next run from the scenario selector ----

display_stop_program
plain_log
defeat_line=$(log_line_of "[DRAVONFLOWSTATE_DEFEAT] OnEnter")
ending_line=$(grep -nx "Ending" "$work/log.txt" | head -1 | cut -d: -f1)
panel_line=$(log_line_of "UIPanelOnOpen TheEnd")
end_log_line=$(log_line_of "$opening_end_log")
heritage_line=$(log_line_of "$opening_heritage_log")
summary_line=$(log_line_of "$opening_summary")
closing_line=$(log_line_of "$closing")
selector_line=$(log_line_of "UIPanelOnOpen ScenarioSelector")
setup_line=$(log_line_of "INITIAL SETUP Scenario:" "$selector_line")
echo "lines: defeat $defeat_line, Ending $ending_line, TheEnd $panel_line, end log $end_log_line, heritage log $heritage_line," \
  "summary $summary_line, closing $closing_line, selector $selector_line, the next set-up $setup_line"
[ "$defeat_line" -lt "$ending_line" ] && [ "$ending_line" -lt "$panel_line" ] && [ "$panel_line" -lt "$end_log_line" ] &&
  [ "$end_log_line" -lt "$heritage_line" ] && [ "$heritage_line" -lt "$summary_line" ] &&
  [ "$summary_line" -lt "$closing_line" ] && [ "$closing_line" -lt "$selector_line" ] ||
  fail "not the defeat, \"Ending\", TheEnd, the end log, the heritage log, the summary, the close, then the selector"
sed -n "${setup_line}p" "$work/log.txt" | grep -qF "[SampleClassic]" ||
  fail "the first card started \"$(sed -n "${setup_line}p" "$work/log.txt")\", not the sample's first scenario"
grep -qF "Achievement SURVIVED_THE_WAR unlocked!" "$work/log.txt" && fail "the lost run unlocked SURVIVED_THE_WAR"
log_forbid "LUA: error" "not function" "Recipe [UI/EndingUI]" "Recipe [UI/ScenarioSelectorUI]" "Subrecipe [" \
  "Error, can't find element" "is not in the game's data" "Cannot open the panel" "refus"
echo "run end test (defeat) passed"
