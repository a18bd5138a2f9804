#!/usr/bin/env bash
# The pointer and the keys in a run of the sample under Xvfb
# (program_display.sh), from its front end:
#  - through the front end (front_end.sh): the intro skipped, "Classic",
#    then "Survive" of a fresh profile starts a run in the Shelter;
#  - once the Shelter's look has settled the test's main script logs where
#    the two dwellers (the Guard and the Resident) and two floor points lie
#    on the screen;
#  - the window's picture shows the HUD: the clock at the top, the dwellers'
#    portraits at the bottom right, no character card;
#  - xdotool clicks the Resident: she takes the focus and her card shows
#    (pictured); clicks the temperature's unit button: the temperature
#    shows in Fahrenheit, the settings are saved, and nobody is ordered;
#    clicks the floor beside her: she is ordered to walk there, and walks
#    there (her movement logs the go-to and her arrival near the point);
#    right-clicks the floor further on: she is ordered to run; presses Tab:
#    the next dweller after her takes the focus (the one the new run's
#    first morning brought into the Shelter);
#    presses Escape: the in-game menu opens (pictured); clicks Resume: it
#    closes, so that Escape opens it once more; the program ends cleanly.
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
trap 'display_keep_pictures hud-input; display_cleanup; rm -rf "$work"' EXIT
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"

display_fixture_lua="$(cat <<'LUA'
-- Test fixture: once the Shelter's look has settled, where the dwellers'
-- bodies and two floor points beside the Resident lie on the screen (points
-- on the 1280x720 canvas), once.
local fixtureInputLogged = false
local fixtureInputAfterTick = DravonGameDelegate.OnAfterTick
local function fixtureScreenPoint(label, x, y, z)
    local world = Vector.Instance()
    world.x = x
    world.y = y
    world.z = z
    world.w = 1
    local canvas = Vector.Instance()
    if gGame:WorldPositionToUIPoint(world, canvas) then
        gConsole:Print(string.format("Main.lua: fixture: %s on the canvas %d %d", label, canvas.x, canvas.y))
    end
    gConsole:Print(string.format("Main.lua: fixture: %s at %s %s %s", label, tostring(x), tostring(y), tostring(z)))
end
function DravonGameDelegate:OnAfterTick()
    fixtureInputAfterTick(self)
    if fixtureInputLogged or fixtureLookTime == nil or fixtureLookTime < 3 then return end
    fixtureInputLogged = true
    local guard = gEntityManager:FindEntityByName("Guard"):GetGlobalPosition()
    local resident = gEntityManager:FindEntityByName("Resident"):GetGlobalPosition()
    fixtureScreenPoint("Guard", guard.x, guard.y, guard.z + 0.3)
    fixtureScreenPoint("Resident", resident.x, resident.y, resident.z + 0.3)
    fixtureScreenPoint("walk", resident.x - 2.0, resident.y, resident.z + 1.5)
    fixtureScreenPoint("run", resident.x - 4.0, resident.y, resident.z + 1.5)
end
LUA
)"
# The settled-look time of program_display.sh is read above: make it a
# global the fixture sees.
display_fixture_lua="$(sed -e 's/^local fixtureLookTime = 0$/fixtureLookTime = 0/' <<< "$display_look_settled_lua")
$display_fixture_lua"
display_real_start=1
display_close_morning_page=1
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"

display_start_front_end "$work"
source "$here/front_end.sh"
front_end_to_main_menu front
# "Survive" in the start-new button's place; the pointer then rests in the
# middle of the window, away from the edges that scroll the camera.
xdotool mousemove --window "$display_window" "$(wx 320)" "$(wy 220)"
sleep 0.3
xdotool mousedown 1
sleep 0.6
xdotool mouseup 1
sleep 0.2
xdotool mousemove --window "$display_window" "$(wx 640)" "$(wy 360)"
display_wait_for_log "Main.lua: Game:OnSwitchScene Shelter"
display_wait_for_log "Main.lua: fixture: run at"

# canvas_point <label>: the logged canvas point (1280x720) of the label,
# as "x y"; empty when none was logged.
canvas_point() {
  { grep -oE "fixture: $1 on the canvas [0-9-]+ [0-9-]+" "$display_log" || true; } | head -1 | awk '{ print $6, $7 }'
}
# world_click <button> <canvas x> <canvas y>: a press that stays put, as a player's
# click on the scene; the pointer stays where it clicked.
world_click() {
  xdotool mousemove --window "$display_window" "$(wx "$2")" "$(wy "$3")"
  sleep 0.3
  xdotool mousedown "$1"
  sleep 0.3
  xdotool mouseup "$1"
}
# count <text>: how often the log has the text so far.
count() { { grep -oF "$1" "$display_log" || true; } | wc -l; }
wait_count() {
  for _ in $(seq 1 "${3:-300}"); do [ "$(count "$1")" -ge "$2" ] && return 0; sleep 0.1; done
  return 1
}
# click_until <button> <canvas x> <canvas y> <log text>: clicks until the
# log has the text (a click the display drops is clicked again, as a
# player would), three times at most, 5 s apart.
click_until() {
  local before
  before=$(count "$4")
  for _ in 1 2 3; do
    world_click "$1" "$2" "$3"
    wait_count "$4" $((before + 1)) 50 && return 0
  done
  return 1
}

# ordered_walk: from the log, after the first walk order of the Resident,
# her movement's first go-to and the first arrival after it: "go <x> <z>
# at <x> <z>", "go <x> <z> walking" while she is still on her way, or
# "waiting" before the go-to; "replaced" when another go-to of hers came
# before the arrival (the order's walk cut short).
ordered_walk() {
  sed -e 's/<[^>]*>//g' -e 's/&gt;/>/g' -e 's/&lt;/</g' -e 's/&quot;/"/g' -e 's/&amp;/\&/g' -e 's/\r$//' "$display_log" |
    awk '
      /\[Input\] Resident ordered to walk/ { ordered = 1; next }
      !ordered { next }
      /^\[DravonNewMovementComponent\] Resident received a go-to to / {
        if (going) { print "replaced"; done = 1; exit }
        going = 1; goX = $7; goZ = $9; next
      }
      going && /^\[DravonNewMovementComponent\] Resident arrived at / {
        print "go " goX " " goZ " at " $5 " " $7; done = 1; exit
      }
      END { if (!done) print (going ? "go " goX " " goZ " walking" : "waiting") }'
}
# ordered_walk_arrived: she arrived within 1 in x of where the go-to sent
# her and of the clicked floor point (as the fixture logged it), on the
# floor she stood on (status only: she may still be walking).
ordered_walk_arrived() {
  local report
  report=$(ordered_walk)
  echo "$report"
  read -r word goX goZ at atX atZ <<< "$report"
  [ "$word" = "go" ] && [ "${at:-}" = "at" ] || return 1
  awk -v gx="$goX" -v ax="$atX" -v az="$atZ" -v wx="$walk_world_x" -v wz="$walk_world_z" '
    function abs(v) { return v < 0 ? -v : v }
    BEGIN { exit !(abs(ax - gx) <= 1.0 && abs(gx - wx) <= 1.0 && abs(az - wz) <= 2.0) }'
}

# What the pictures must show (canvas rectangles of the 1280x720 window).
canvas_share() { share "$1" "$(wx "$2")" "$(wy "$3")" "$(wx "$4")" "$(wy "$5")" "$6" "$7" "$8" "$9"; }
# The card's dark plate right of its photo, below the state list.
card_plate() { canvas_share "$1" 505 642 713 706 28 30 34 16; }
# hud_shown <picture>: the clock's plate at the top, the grey faces of the
# portrait row at the bottom right, and no card while nobody is chosen.
hud_shown() {
  local clock row card
  clock=$(canvas_share "$1" 570 16 710 68 34 40 50 24)
  row=$(canvas_share "$1" 1196 605 1261 699 120 120 120 40)
  card=$(card_plate "$1")
  echo "the HUD: clock plate $clock %, portraits $row %, card plate $card %"
  [ "$clock" -ge 60 ] || fail "the HUD's clock does not show at the top"
  [ "$row" -ge 30 ] || fail "the HUD's portrait row does not show at the bottom right"
  [ "$card" -le 30 ] || fail "the character card shows while nobody is chosen"
}
# card_drawn <picture>: the chosen dweller's card shows (status only: a
# loaded machine may take seconds to draw it).
card_drawn() {
  picture "$1" > /dev/null
  [ "$(card_plate "$1")" -ge 80 ]
}
# The in-game menu's card, its left and right edges beside the buttons.
menu_report() {
  echo "card $(canvas_share "$1" 418 130 450 600 34 40 50 24) % left, $(canvas_share "$1" 830 130 862 600 34 40 50 24) % right"
}
# menu_drawn <picture>: the menu's card shows left and right of its buttons
# (status only: a loaded machine may take seconds to draw it).
menu_drawn() {
  picture "$1" > /dev/null
  [ "$(canvas_share "$1" 418 130 450 600 34 40 50 24)" -ge 80 ] &&
    [ "$(canvas_share "$1" 830 130 862 600 34 40 50 24)" -ge 80 ]
}

for label in Resident walk run; do
  [ -n "$(canvas_point "$label")" ] || fail "the fixture logged no canvas point for $label"
done
read -r resident_x resident_y <<< "$(canvas_point Resident)"
read -r walk_x walk_y <<< "$(canvas_point walk)"
read -r run_x run_y <<< "$(canvas_point run)"
# The floor point of the walk in the world (its x, and its height 1.5 above
# her feet).
read -r walk_world_x walk_world_z <<< "$({ grep -oE "fixture: walk at [-0-9.e]+ [-0-9.e]+ [-0-9.e]+" "$display_log" || true; } | head -1 | awk '{ print $4, $6 - 1.5 }')"
[ -n "$walk_world_x" ] || fail "the fixture logged no world point for the walk"
echo "the Resident at $resident_x,$resident_y; the floor at $walk_x,$walk_y and $run_x,$run_y"
xdotool windowfocus --sync "$display_window" 2>/dev/null || true

# The HUD over the run: the clock and the temperature along the top, the
# dwellers' portraits at the bottom right, no card while nobody is chosen.
picture hud > /dev/null
hud_shown hud
click_until 1 "$resident_x" "$resident_y" "[Input] Resident took the focus" || fail "a click on the Resident did not focus her"
# Her card, filled, beside the row.
display_retry 30 card_drawn card || fail "the chosen dweller's card does not show (plate $(card_plate card) %)"
echo "the card: plate $(card_plate card) %"
# The temperature's unit button: Fahrenheit, kept in the settings; a click
# on the HUD orders nobody.
orders_before=$(count "ordered to")
click_until 1 890 40 "HUD: the temperature shows in Fahrenheit; the settings are saved" ||
  fail "the temperature button did not switch to Fahrenheit and save it"
sleep 0.5
[ "$(count "ordered to")" -eq "$orders_before" ] || fail "a click on the HUD ordered a dweller"
click_until 1 "$walk_x" "$walk_y" "[Input] Resident ordered to walk" || fail "a click on the floor did not order the Resident to walk"
# She walks there: her tree hands the order to her movement, which logs the
# go-to it received and then her arrival at its end, near the clicked point.
display_retry 60 ordered_walk_arrived > /dev/null || fail "the Resident did not walk where she was ordered ($(ordered_walk))"
echo "the walk: $(ordered_walk)"
click_until 3 "$run_x" "$run_y" "[Input] Resident ordered to run" || fail "a right click on the floor did not order the Resident to run"
sleep 0.5
focus_before=$(count "took the focus")
press_key Tab
wait_count "took the focus" $((focus_before + 1)) || fail "Tab did not focus the next dweller"
next_focus=$(grep -oE "\[Input\] [^<]* took the focus" "$display_log" | tail -1)
echo "Tab: $next_focus"
[ "$next_focus" != "[Input] Resident took the focus" ] || fail "Tab left the focus on the Resident"
press_escape
wait_count "UIPanelOnOpen InGameMenu" 1 || fail "Escape did not open the in-game menu"
display_retry 30 menu_drawn menu || fail "the in-game menu's card does not show ($(menu_report menu))"
echo "the menu: $(menu_report menu)"
# Resume: the menu's first button (360x56 from y 210).
click 640 238
# Closed: Escape reaches the run again and opens it a second time.
sleep 1
press_escape
wait_count "UIPanelOnOpen InGameMenu" 2 || fail "Resume did not close the in-game menu"
sleep 0.5
display_stop_program
plain_log
if [ -n "${VX_KEEP_PICTURES:-}" ]; then
  cp "$work/log.txt" "$VX_KEEP_PICTURES/hud-input-log.txt"
  for name in hud card menu; do cp "$work/$name.png" "$VX_KEEP_PICTURES/hud-input-$name.png"; done
fi

[ "$(grep -c "UIPanelOnOpen InGameMenu" "$work/log.txt")" -eq 2 ] || fail "the in-game menu did not open exactly twice"
for error in "LUA: error" "not function"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
echo "HUD and input test passed"
