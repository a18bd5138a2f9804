#!/usr/bin/env bash
# The Shelter's outside temperature and comfort in the running program,
# under Xvfb (program_display.sh), on a new run started from the front end
# as a player starts one ("Classic", then "Survive" of a fresh profile: the
# sample's scenario on its timeline "SampleTimeline"):
#  - entering the Shelter logs "[DravonScene] OutsideTemperature: " with the
#    timeline's temperature of the day after the run's first (10.00: the
#    sample's curve runs from 11 degrees on day 0 to 8 on day 3), before the
#    first morning's before-day sequence begins;
#  - the Shelter's furniture logs "New Shelter COMFORT: " as it is counted,
#    and once the first morning's day begin has been entered the fixture
#    takes the upper room's chair (comfort 3 in the class "Seating") out of
#    the scene: the next comfort line is 3 lower than the last one before.
# Neither logs a script error or a missing template.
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

# Once the first morning's day begin has been entered (the log read every
# ten steps, fixture_log_reader.lua) the chair goes; "fixture: done" thirty
# steps later, time enough for the tally to log the change.
display_fixture_lua="$(cat "$here/fixture_log_reader.lua")
$(cat <<'LUA'
local fixtureSteps = 0
local fixtureStage = "morning"
local fixtureRemovedAt = 0
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    if fixtureAfterTick then fixtureAfterTick(self) end
    if fixtureStage == "done" then return end
    fixtureSteps = fixtureSteps + 1
    if fixtureStage == "morning" then
        if fixtureSteps % 10 == 0 and fixtureLogHolds("[DRAVONFLOWSTATE_DAYBEGIN] OnEnter") then
            local chair = gEntityManager:FindEntityByName("Chair")
            if chair == nil then
                Log("fixture: the Shelter holds no chair")
                fixtureStage = "done"
                return
            end
            Log("fixture: taking the chair out")
            gEntityManager:DestroyEntity(chair)
            fixtureStage = "removed"
            fixtureRemovedAt = fixtureSteps
        end
    elseif fixtureSteps - fixtureRemovedAt >= 30 then
        fixtureStage = "done"
        Log("fixture: done")
    end
end
LUA
)"

display_real_start=1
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
display_finish_fixture "fixture: the Shelter holds no chair"
log_forbid "LUA: error" "not function" "Unable to find template" "Class factory cannot create"

entered=$(log_line_of "Main.lua: Game:OnSwitchScene Shelter")
[ -n "$entered" ] || fail "the Shelter was never entered"
morning=$(log_line_of "[DRAVONFLOWSTATE_INTROMOCKUP] OnEnter" "$entered")
[ -n "$morning" ] || fail "the first morning's before-day sequence never began"

temperature=$(log_line_of "[DravonScene] OutsideTemperature: " "$entered")
[ -n "$temperature" ] || fail "entering the Shelter logged no outside temperature"
[ "$temperature" -lt "$morning" ] ||
  fail "the outside temperature was first logged after the morning began (line $temperature)"
sed -n "${temperature}p" "$work/log.txt"
degrees=$(log_value_at "$temperature" "[DravonScene] OutsideTemperature: ")
[ "$degrees" = "10.00" ] || fail "the Shelter was entered at $degrees degrees outside, not the timeline's 10.00"

removed=$(log_line_of "fixture: taking the chair out" "$entered")
[ -n "$removed" ] || fail "the fixture never took the chair out"
before=$({ head -n "$removed" "$work/log.txt" | grep -nF "New Shelter COMFORT: " || true; } | tail -1 | cut -d: -f1)
[ -n "$before" ] || fail "the Shelter logged no comfort before the chair was taken out"
after=$(log_line_of "New Shelter COMFORT: " "$removed")
[ -n "$after" ] || fail "taking the chair out logged no new comfort"
sed -n "${before}p;${after}p" "$work/log.txt"
with=$(log_value_at "$before" "New Shelter COMFORT: ")
without=$(log_value_at "$after" "New Shelter COMFORT: ")
awk -v a="$with" -v b="$without" 'BEGIN { d = a - b - 3; exit !(d < 0.001 && d > -0.001) }' ||
  fail "the chair took $with - $without of comfort with it, not its 3"
echo "shelter heat and comfort test passed"
