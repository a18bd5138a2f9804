#!/usr/bin/env bash
# A whole turn of the sample under Xvfb (program_display.sh), from the
# front end: "Classic", then "Survive" of a fresh profile starts a new run;
#  - the morning hands over to the day ("[DRAVONFLOWSTATE_DAY] begin phase
#    2", the player's part of the day) and its introduction page closes on
#    its OK; two pictures some seconds apart show
#    the HUD's clock moved on (its time, its hand);
#  - xdotool clicks "EndDayButton" at the top right: the day's end phases
#    follow in order (3 to 6), at a quarter of the pace (the fixture's Lua),
#    and the picture shows the dark card with "Night is coming"; the evening
#    begins ("[DRAVONFLOWSTATE_ASKFORSCAVENGE] OnEnter") at the normal pace
#    and, a second later, the night set-up page is pictured with its two
#    buttons (staying home refused: the first dweller is proposed to go);
#  - xdotool clicks the top rows' "SleepButton"s, then "NoScavengeButton":
#    the night passes at home, the
#    before-day sequence begins a second time and day 2's card is pictured
#    in phase 3 of the morning, and the morning's events log closes on its
#    OK;
#  - day 2 is the tinker's, the sample's trader fixed to it: once the day
#    begins the game runs four times as fast (the fixture's Lua) until he
#    comes to the door at the hour drawn on day 1 and knocks, and the HUD's
#    notice "Someone is knocking at the door" is pictured;
#  - the visits system's mornings on the log: "DravonVisitsSystem::
#    OnDayBegin(): 1" with its buckets (day 1 starts no visit), then
#    "OnDayBegin(): 2" with no buckets and "ActiveVisits: " naming the
#    tinker.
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
# The fixture's Lua reads what the log has gained since its last step and
# sets the game's pace from it:
#  - from the day's end (the log's "[DRAVONFLOWSTATE_DAY] begin phase 3")
#    until the evening begins, the game runs at a quarter of its pace, so
#    that "Night is coming", whole for half a second of game time, stays up
#    for seconds on a loaded machine whose pictures come late;
#  - the evening and the night at the normal pace;
#  - from the second day's beginning on (the second "[DRAVONFLOWSTATE_DAY]
#    OnEnter") four times as fast, so that the day's caller comes within
#    seconds.
# The first day and both mornings keep their pace for the pictures above.
display_fixture_lua="$(cat <<'LUA'
local fixturePaceRead = 0
local fixturePacePending = ""
local fixturePaceDays = 0
local fixturePaceEndOfDay = false
local fixturePaceAfterTick = DravonGameDelegate.OnAfterTick
local function fixturePaceSet(multiplier, line)
    gGame:SetTimeMultiplier(multiplier, 0)
    gConsole:Print(line)
end
-- One whole line of the log, in order.
local function fixturePaceLine(line)
    if string.find(line, "[DRAVONFLOWSTATE_DAY] OnEnter", 1, true) then
        fixturePaceDays = fixturePaceDays + 1
        if fixturePaceDays == 2 then fixturePaceSet(4, "Main.lua: the second day runs fast") end
    elseif fixturePaceDays == 1 and not fixturePaceEndOfDay
        and string.find(line, "[DRAVONFLOWSTATE_DAY] begin phase 3", 1, true) then
        fixturePaceEndOfDay = true
        fixturePaceSet(0.25, "Main.lua: the day's end runs slow")
    elseif fixturePaceEndOfDay and string.find(line, "[DRAVONFLOWSTATE_ASKFORSCAVENGE] OnEnter", 1, true) then
        fixturePaceEndOfDay = false
        fixturePaceSet(1, "Main.lua: the evening runs at its pace")
    end
end
function DravonGameDelegate:OnAfterTick()
    fixturePaceAfterTick(self)
    if fixturePaceDays >= 2 then return end
    local file = io.open("locals/ConsoleOutput.html", "r")
    if file == nil then return end
    file:seek("set", fixturePaceRead)
    local gained = file:read("*a") or ""
    file:close()
    fixturePaceRead = fixturePaceRead + #gained
    -- The console thread may be half-way through a line: it waits for the
    -- rest in the next step.
    local text = fixturePacePending .. gained
    local last = 0
    for line, finish in string.gmatch(text, "([^\n]*)\n()") do
        fixturePaceLine(line)
        last = finish
        if fixturePaceDays >= 2 then break end
    end
    fixturePacePending = string.sub(text, last > 0 and last or 1)
end
LUA
)"
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"

display_start_front_end "$work"
source "$here/front_end.sh"
front_end_to_main_menu front
front_end_start_new_run
keep() { if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/$1.png" "$VX_KEEP_PICTURES/$2.png"; fi; }
# click_until <canvas x> <canvas y> <log text>: the pointer comes onto the
# button from outside it, as a player's does, and clicks, until the log has
# the text once more (a click the display drops is clicked again), three
# times at most.
click_until() {
  local before
  before=$(count "$3")
  for _ in 1 2 3; do
    xdotool mousemove --window "$display_window" "$(wx 640)" "$(wy 700)"
    sleep 0.3
    xdotool mousemove --window "$display_window" "$(wx "$1")" "$(wy "$2")"
    sleep 0.3
    xdotool click --window "$display_window" 1
    wait_count "$3" $((before + 1)) 50 && return 0
  done
  return 1
}

# The day: the clock runs in phase 2. The second picture is taken again
# until the clock has moved on (a loaded machine draws few frames, and a
# game minute is most of a second of game time), at most for a minute.
# The morning comes first: its walk-in and fades are game time, which a
# loaded machine stretches.
display_wait_for_log "[DRAVONFLOWSTATE_DAYBEGIN] begin phase 3"
display_wait_for_log "[DRAVONFLOWSTATE_DAY] OnEnter"
display_wait_for_log "[DRAVONFLOWSTATE_DAY] begin phase 2"
# The first morning's introduction page holds the game until its OK.
front_end_close_morning_page Intro 1 "$morning_intro_ok_x" "$morning_intro_ok_y"
sleep 2
picture clock_before > /dev/null
keep clock_before day-clock-before
# The clock's plate (its time, its hand and the day's bar) differs between
# the two pictures; the rest of the window is left out of the comparison.
clock_moved() {
  local x0 y0 x1 y1 result
  picture clock_after > /dev/null
  x0=$(wx 545); y0=$(wy 8); x1=$(wx 725); y1=$(wy 80)
  if result=$("$display_picture_tool" compare "$work/clock_after.png" "$work/clock_before.png" 8 20 \
    0 0 $((width - 1)) $((y0 - 1)) 0 $((y1 + 1)) $((width - 1)) $((height - 1)) \
    0 "$y0" $((x0 - 1)) "$y1" $((x1 + 1)) "$y0" $((width - 1)) "$y1"); then
    echo "the clock: $result"
    return 1
  fi
  echo "the clock moved on: $result"
}
sleep 3
display_retry 60 clock_moved || fail "the day's clock did not move on in a minute"
keep clock_after day-clock-after

# "End day" at the top right ends the day: its end phases in order.
xdotool windowfocus --sync "$display_window" 2>/dev/null || true
click_until 1190 42 "[DRAVONFLOWSTATE_DAY] begin phase 3" || fail "a click on End day did not end the day"
display_wait_for_log "[DRAVONFLOWSTATE_DAY] begin phase 5"
# "Night is coming" on the dark card: black over the window and the
# message's light letters in the middle.
night_card_shown() {
  local black above letters
  black=$(canvas_share "$1" 20 600 200 700 0 0 0 12)
  above=$(canvas_share "$1" 300 150 980 250 0 0 0 12)
  letters=$(canvas_share "$1" 340 335 940 385 240 230 200 40)
  echo "the night card: black $black % below, $above % above the message, letters $letters %"
  [ "$black" -ge 90 ] && [ "$above" -ge 90 ] && [ "$letters" -ge 2 ] && [ "$letters" -le 60 ]
}
# The card is whole for about half a second of game time (it blends in
# over half a second from phase 5 and out a second later), shorter than
# taking and converting one picture on a loaded machine: the window's raw
# pictures are taken back to back until the evening begins, then checked.
night_card_seen() {
  local shots=0 i deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    shots=$((shots + 1))
    xwd -silent -id "$display_window" -out "$work/night_card_$shots.xwd" ||
      fail "xwd could not take the window's picture"
    grep -qF "[DRAVONFLOWSTATE_ASKFORSCAVENGE] OnEnter" "$display_log" && break
    sleep 0.1
  done
  for i in $(seq 1 "$shots"); do
    "$display_picture_tool" convert "$work/night_card_$i.xwd" "$work/night_card_$i.png" ||
      fail "the picture could not be converted"
    rm -f "$work/night_card_$i.xwd"
    if night_card_shown "night_card_$i"; then
      cp "$work/night_card_$i.png" "$work/night_card.png"
      return 0
    fi
  done
  return 1
}
night_card_seen || fail "the end of the day showed no \"Night is coming\""
keep night_card night-is-coming

# The evening: the night set-up page a second after it begins, with the
# first dweller proposed as the scavenger: "DoneButton" in its pale face,
# "NoScavengeButton" dark (nobody may stay home while someone is set to go).
display_wait_for_log "[DRAVONFLOWSTATE_ASKFORSCAVENGE] OnEnter"
display_wait_for_log "UIPanelOnOpen AskForScavenge"
night_setup_shown() {
  local page no done
  page=$(canvas_share "$1" 250 130 1030 160 34 38 44 24)
  no=$(canvas_share "$1" 320 495 350 545 80 88 96 24)
  done=$(canvas_share "$1" 680 495 710 545 150 170 190 30)
  echo "the night set-up: page $page %, no scavenging (refused) $no %, done $done %"
  [ "$page" -ge 80 ] && [ "$no" -ge 80 ] && [ "$done" -ge 80 ]
}
night_setup_check() { picture night_setup > /dev/null; night_setup_shown night_setup; }
display_retry 30 night_setup_check || fail "the night set-up page with its two buttons did not show"
keep night_setup night-setup

# Nobody goes out: the proposed scavenger is sent to sleep on the floor
# (its row's "SleepButton"), then "NoScavengeButton" passes the night
# at home and day 2's morning begins.
no_scavenging_enabled() {
  picture night_setup_sleep > /dev/null
  [ "$(canvas_share night_setup_sleep 320 495 350 545 150 170 190 30)" -ge 80 ]
}
# The scavenger is the first row that may go out (the sample's first row
# may be a child): both top rows' "SleepButton"s are clicked.
send_scavenger_to_sleep() {
  local y
  for y in 360 418; do
    xdotool mousemove --window "$display_window" "$(wx 640)" "$(wy 700)"
    sleep 0.3
    xdotool mousemove --window "$display_window" "$(wx 756)" "$(wy "$y")"
    sleep 0.3
    xdotool click --window "$display_window" 1
    sleep 0.5
  done
  no_scavenging_enabled
}
display_retry 10 send_scavenger_to_sleep || fail "clicks on the top rows' Floor buttons did not free No scavenging"
click_until 460 520 "[DRAVONFLOWSTATE_INTROMOCKUP] OnEnter" || fail "a click on No scavenging did not pass the night at home"
wait_count "[DRAVONFLOWSTATE_DAYBEGIN] begin phase 3" 2 1200 || fail "day 2's morning did not reach its day card"
# Day 2's card: the black fade, the card's frame beside the number, and no
# major event's picture above it (the war's first comes later).
day_card_shown() {
  local black frame picture
  black=$(canvas_share "$1" 20 600 200 700 0 0 0 12)
  frame=$(canvas_share "$1" 715 405 760 428 70 60 45 24)
  picture=$(canvas_share "$1" 660 215 940 345 0 0 0 12)
  echo "the day card: black $black %, frame $frame %, black where a picture would be $picture %"
  [ "$black" -ge 90 ] && [ "$frame" -ge 60 ] && [ "$picture" -ge 90 ]
}
day_card_check() { picture day_card > /dev/null; day_card_shown day_card; }
display_retry 2 day_card_check || fail "phase 3 of day 2's morning showed no day card"
keep day_card day-2-card
wait_count "[DRAVONFLOWSTATE_DAY] OnEnter" 2 1200 || fail "day 2 did not begin"
# Day 2's events log (the quiet night at home) holds the game until its OK.
front_end_close_morning_page EventsLog 1 "$morning_log_ok_x" "$morning_log_ok_y"
display_wait_for_log "Main.lua: the second day runs fast"
# The tinker knocks: the HUD's notice in its light letters, at the top left
# below the clock's row. The caller comes at the hour drawn on day 1, one to
# two game hours into the day, after the morning's story: a game hour is
# about eleven seconds at four times the pace, and several times that on a
# loaded machine, whose frames each run the longest step. The letters are
# the notice's own colour, near enough to tell them from the morning story's
# paler message in the same place, and whole: a HUD left part-way through
# its fade-in shows them faint.
visitor_notice_shown() {
  local letters
  letters=$(canvas_share "$1" 200 110 560 138 240 220 150 20)
  echo "the visitor notice: letters $letters %"
  [ "$letters" -ge 2 ] && [ "$letters" -le 60 ]
}
visitor_notice_check() { picture visitor_notice > /dev/null; visitor_notice_shown visitor_notice; }
display_retry 90 visitor_notice_check || fail "the tinker's knock showed no visitor notice on the HUD"
keep visitor_notice visitor-notice
display_stop_program
plain_log
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/log.txt" "$VX_KEEP_PICTURES/day-and-night-log.txt"; fi

# The turn on the log: the states in order, the day's phases 1 to 6 on
# day 1, the night at home.
entered=$(grep -oE "^\[DRAVONFLOWSTATE_[A-Z]+\] OnEnter" "$work/log.txt" | sed -e 's/^\[DRAVONFLOWSTATE_//' -e 's/\] OnEnter$//' | tr '\n' ' ' || true)
echo "the flow states entered: $entered"
[ "$entered" = "SCAVENGE INTROMOCKUP DAYBEGIN DAY ASKFORSCAVENGE INTROMOCKUP DAYBEGIN DAY " ] ||
  fail "the flow states entered were \"$entered\""
phases=$(awk '/^\[DRAVONFLOWSTATE_ASKFORSCAVENGE\] OnEnter/ { exit } day { print } /^\[DRAVONFLOWSTATE_DAY\] OnEnter/ { day = 1 }' "$work/log.txt" |
  grep -oE "^\[DRAVONFLOWSTATE_DAY\] begin phase [0-9]+" | grep -oE "[0-9]+$" | tr '\n' ' ' || true)
[ "$phases" = "2 3 4 5 6 " ] || fail "the first day's phases were \"$phases\", not 2 to 6"
# The visits system's mornings: day 1 fills the buckets and starts no
# visit; day 2 starts the tinker's fixed visit, so no bucket is filled.
first=$(log_line_of "DravonVisitsSystem::OnDayBegin(): 1")
second=$(log_line_of "DravonVisitsSystem::OnDayBegin(): 2")
[ -n "$first" ] && [ -n "$second" ] || fail "the visits system's mornings were not logged"
morning_one=$(sed -n "${first},${second}p" "$work/log.txt")
morning_two=$(awk -v from="$second" 'NR < from { next } /\[DRAVONFLOWSTATE_DAY\] OnEnter/ { exit } { print }' \
  "$work/log.txt")
for line in "::: VISIT SYSTEM BUCKETS: :::" "VISIT SYSTEM::VisitType=[Trader], bucket val =[" \
  "VISIT SYSTEM::VisitType=[Quest], bucket val =["; do
  grep -qF "$line" <<< "$morning_one" || fail "day 1's morning logged no \"$line\""
done
! grep -qF "ActiveVisits: TinkerBringsScraps" <<< "$morning_one" || fail "the tinker came on day 1"
! grep -qF "::: VISIT SYSTEM BUCKETS: :::" <<< "$morning_two" || fail "day 2's fixed visit still filled the buckets"
grep -qF "ActiveVisits: TinkerBringsScraps" <<< "$morning_two" || fail "day 2's morning did not name the tinker active"
for error in "LUA: error" "not function" "Recipe [UI/EndDayUI]" "Subrecipe [CharacterSelectMenu]"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
echo "day and night test passed"
