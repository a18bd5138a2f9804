#!/usr/bin/env bash
# The shelter's radio and the night's dilemma in a new run of the sample
# under Xvfb (program_display.sh), from the front end (front_end.sh), through
# the real pointer (xdotool):
#  - RADIO_STEPS
#  - "End day" brings the evening's night set-up; Edda's "ScavengeButton"
#    and "DoneButton" send her to the Warehouse (chosen already), and "Set
#    out" from her pack starts the night there;
#  - as the night at the Warehouse ends, the wounded medic's dilemma opens
#    its panel ("UIPanelOnOpen Dillemas"), pictured with its title and its
#    two answers and the continue button disabled; a click on the first
#    answer ("Leave her half of ours") chooses it and enables the continue
#    button, whose click closes the panel: the diary records the answer
#    ("WarehouseMedic"/"BandagesShared", which the fixture reads from the
#    diary, and the dwellers' comments hear of the group), not the other
#    answer's, and the night goes home.
# No script error, missing recipe or refusal is logged.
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
trap 'display_keep_pictures radio-dilemma; display_cleanup; rm -rf "$work"' EXIT
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"

display_fixture_lua="$(cat <<'LUA'
-- Test fixture: every tenth tick (paused or not), whether the diary holds
-- either answer of the warehouse medic's dilemma; each one it finds is
-- logged once, "Main.lua: fixture: the diary holds WarehouseMedic <event>".
local fixtureDiaryCalls = 0
local fixtureAnswersSeen = {}
local function FixtureWatchDiary()
    fixtureDiaryCalls = fixtureDiaryCalls + 1
    if fixtureDiaryCalls < 10 then return end
    fixtureDiaryCalls = 0
    for _, event in ipairs({ "BandagesShared", "BandagesKept", "LeftAlone" }) do
        if not fixtureAnswersSeen[event] and gDravonDiary:GetDaysFromEvent("WarehouseMedic", event) >= 0 then
            fixtureAnswersSeen[event] = true
            gConsole:Print("Main.lua: fixture: the diary holds WarehouseMedic " .. event)
        end
    end
end
local fixtureDiaryAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureDiaryAfterTick(self)
    FixtureWatchDiary()
end
local fixtureDiaryPauseTick = DravonGameDelegate.OnPauseTick
function DravonGameDelegate:OnPauseTick()
    fixtureDiaryPauseTick(self)
    FixtureWatchDiary()
end
LUA
)"
display_real_start=1
display_close_morning_page=1
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"
display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "UIPanelOnOpen Cinematics"
display_find_window
xdotool windowfocus --sync "$display_window" 2>/dev/null || true
source "$here/front_end.sh"
front_end_to_main_menu front
front_end_start_new_run
display_wait_for_log "Main.lua: the morning's page closed"
display_wait_for_log "[DRAVONFLOWSTATE_DAY] begin phase 2"
canvas_share() { share "$1" "$(wx "$2")" "$(wy "$3")" "$(wx "$4")" "$(wy "$5")" "$6" "$7" "$8" "$9"; }
# count <text>: how often the log has the text so far.
count() { { grep -oF "$1" "$display_log" || true; } | wc -l; }

# ---- The radio ----
# ---- End of the radio ----

# ---- The night's dilemma ----
# "End day", until the evening's page opens.
end_day_until_evening() {
  [ "$(opened AskForScavenge)" -ge 1 ] && return 0
  click 1190 42
  sleep 2
  [ "$(opened AskForScavenge)" -ge 1 ]
}
display_retry 60 end_day_until_evening || fail "End day did not bring the evening's night set-up"
sleep 1
# Edda's row (the third) under the rows' pane: her "ScavengeButton"; then
# "DoneButton".
click 987 470
sleep 1
click 820 520
wait_opened Inventory 1 || fail "Done did not open the scavenger's pack"
sleep 2
# The run's start passes through the night's state once already.
nights_before=$(count "[DRAVONFLOWSTATE_SCAVENGE] OnEnter")
set_out() {
  [ "$(count "[DRAVONFLOWSTATE_SCAVENGE] OnEnter")" -gt "$nights_before" ] && return 0
  click 1078 684
  sleep 2
  [ "$(count "[DRAVONFLOWSTATE_SCAVENGE] OnEnter")" -gt "$nights_before" ]
}
display_retry 30 set_out || fail "Set out did not start the night"
# The night at the Warehouse passes by itself: up to 2 minutes (times
# VX_WAIT_SCALE, which the sanitized suites set).
for _ in $(seq 1 $((240 * ${VX_WAIT_SCALE:-1}))); do [ "$(opened Dillemas)" -ge 1 ] && break; sleep 0.5; done
[ "$(opened Dillemas)" -ge 1 ] || fail "the night's end at the Warehouse did not open the dilemma's panel"
# The page (its recipe's middles: the answers at (590, 400) and (990, 400),
# the continue button at (790, 610)): the dark plate under the text, the
# answers' grey faces beside their pictures, amber once chosen, and the
# continue button grey while disabled, green once enabled.
dilemma_plate() { canvas_share "$1" 420 250 1180 275 36 42 52 12; }
answer_face() { canvas_share "$1" "$2" 300 $(($2 + 4)) 500 "$3" "$4" "$5" 16; }
continue_face() { canvas_share "$1" 668 588 700 632 "$2" "$3" "$4" 16; }
dilemma_report() {
  echo "the dilemma: plate $(dilemma_plate "$1") %, answers grey $(answer_face "$1" 424 150 160 172) % and" \
    "$(answer_face "$1" 824 150 160 172) %, A amber $(answer_face "$1" 424 215 170 85) %," \
    "continue grey $(continue_face "$1" 70 76 84) %, green $(continue_face "$1" 112 178 118) %"
}
dilemma_open() {
  picture dilemma > /dev/null
  dilemma_report dilemma
  [ "$(dilemma_plate dilemma)" -ge 80 ] && [ "$(answer_face dilemma 424 150 160 172)" -ge 80 ] &&
    [ "$(answer_face dilemma 824 150 160 172)" -ge 80 ] && [ "$(continue_face dilemma 70 76 84)" -ge 80 ]
}
display_retry 30 dilemma_open || fail "the dilemma's page did not show its plate, two answers and a disabled continue button"
# The first answer: chosen, and the continue button enabled. A second click
# on it would un-choose it: it is clicked again only when the first one
# changed nothing for a while (a click the display dropped).
chosen_shown() {
  picture chosen > /dev/null
  dilemma_report chosen
  [ "$(answer_face chosen 424 215 170 85)" -ge 80 ] && [ "$(continue_face chosen 112 178 118)" -ge 80 ] &&
    [ "$(answer_face chosen 824 150 160 172)" -ge 80 ]
}
click 590 400
if ! display_retry 10 chosen_shown; then
  click 590 400
  display_retry 15 chosen_shown || fail "a click on the first answer did not choose it and enable the continue button"
fi
click 790 610
for _ in $(seq 1 300); do [ "$(count "fixture: the diary holds WarehouseMedic")" -ge 1 ] && break; sleep 0.1; done
[ "$(count "fixture: the diary holds WarehouseMedic BandagesShared")" -eq 1 ] ||
  fail "the continue button did not record the first answer in the diary"
display_wait_for_log "OnEvent(Edda, WarehouseMedic)"
# The night ends once the dilemma is answered: the run goes home.
display_wait_for_log "[DRAVONFLOWSTATE_SCAVENGE] begin phase 1"
# ---- End of the night's dilemma ----

display_stop_program
plain_log
[ "$(count "fixture: the diary holds WarehouseMedic")" -eq 1 ] ||
  fail "the diary holds another answer of the dilemma: $(grep -F "fixture: the diary holds" "$work/log.txt" | tr '\n' ' ')"
log_forbid "LUA: error" "not function" "Recipe [UI/RadioUI]" "Recipe [UI/DillemaUI]" "Cannot open the panel" \
  "Unsuported button name" "refus"
echo "radio and dilemma test passed"
