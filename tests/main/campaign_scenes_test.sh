#!/usr/bin/env bash
# The campaign enters its scenes in the running program, under Xvfb
# (program_display.sh), on a new run started from the front end as a player
# starts one ("Classic", then "Survive" of a fresh profile: the sample's
# scenario with its shelter set-up):
#  - "start": the Shelter's start enters the home scene, whose first visit
#    applies the run's set-up layers: "SETUP SYSTEM:: applying layers from
#    parent Setups:" with its "    SETUP SYSTEM:: Default" line on the next
#    line, before the first morning's before-day sequence, and no missing
#    set-up group. Entering it logs "[DravonScene] OutsideTemperature: "
#    with the timeline's temperature of the day after the run's first
#    (10.00: the sample's curve runs from 11 degrees on day 0 to 8 on day
#    3), also before the first morning; the furniture logs "New Shelter
#    COMFORT: " as it is counted, and once the first morning's day begin
#    has been entered the fixture takes the upper room's chair (comfort 3
#    in the class "Seating") out of the scene: the next comfort line is 3
#    lower than the last one before. That morning's day begin copies the
#    run's story timelines: "Activating comments timeline SampleTimeline",
#    once. Loading the Shelter sets up its two keepsake containers, each
#    logging "Spawned DravonCollectionContainerComponent mode %d with %d
#    heritages" (the hall's shelf, mode 1, and the neighbours' trunk, mode
#    0, one keepsake each) and its script class's "InitCollectionContainer";
#    the first morning's before-day sequence then places the timeline's
#    keepsakes, once each, after both containers spawned: the family clock
#    secure on the shelf, the quilt waiting in the trunk ("[DravonHeritage
#    Manager] Initial heritage state: ..."). Preparing the run plans the sample's
#    raids: the attack rule set's scheduling line "DAY: 0" (the war's first
#    day) after the front end's menu, before the Shelter is entered and the
#    morning begins;
#  - "night": the shared fixture (warehouse_visit.lua) ends day 1 and sends
#    the evening to the Warehouse: the night's location is entered there
#    (the night's state begins after the switch) with its loot placed (the
#    loot lines between the switch and the way home) and its characters
#    spawned without an empty spawn-point group; the Shelter is entered
#    again for the next morning.
# Neither logs a script error, a missing template, a missing entrance or a
# blackboard type clash.
# Arguments: the program, the data build tool, the sample data folder, the
# picture tool (vx_window_picture), the language-pack tool, DejaVu Sans, the
# part ("start" or "night").
set -euo pipefail
program="$1"
databuild="$2"
sample="$3"
picture_tool="$4"
langpack="$5"
dejavu="$6"
part="$7"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/program_display.sh"

work="$(mktemp -d)"
display_test_dir="$work"
display_picture_tool="$picture_tool"
trap 'display_cleanup; rm -rf "$work"' EXIT
command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"

case "$part" in
  start)
    # Once the first morning's day begin has been entered (the log read
    # every ten steps, fixture_log_reader.lua) the chair goes; "fixture:
    # done" thirty steps later, time enough for the tally to log the change.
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
    ;;
  night)
    display_fixture_lua="$(cat "$here/fixture_log_reader.lua" "$here/warehouse_visit.lua")"
    ;;
  *)
    echo "campaign_scenes_test.sh: no part \"$part\" (start or night)" >&2
    exit 2
    ;;
esac

display_real_start=1
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"
display_start_front_end "$work"
source "$here/front_end.sh"
front_end_to_main_menu front
front_end_start_new_run
# The night's visit needs the first day to run on: its morning's
# introduction page holds the game until its OK.
if [ "$part" = "night" ]; then
  front_end_close_morning_page Intro 1 "$morning_intro_ok_x" "$morning_intro_ok_y"
  # The night's end at the Warehouse asks the sample's dilemma.
  front_end_answer_dilemma
fi
display_finish_fixture "fixture: the Shelter holds no chair"
log_forbid "LUA: error" "not function" "Unable to find template" "Class factory cannot create" \
  "Cannot find entitiy named 'Entrance'" "AI blackboard type inconsistency" "[DravonCollectionContainerComponent]" \
  "Duplicate heritage detected" "not found in HeritageConfig" "No configuration for timeline"

morning=$(log_line_of "[DRAVONFLOWSTATE_INTROMOCKUP] OnEnter")
[ -n "$morning" ] || fail "the first morning's before-day sequence never began"
applying=$(log_line_of "SETUP SYSTEM:: applying layers from parent Setups:")
[ -n "$applying" ] || fail "the Shelter's start applied no set-up layers from \"Setups\""
[ "$applying" -lt "$morning" ] || fail "the set-up layers were first applied after the morning began (line $applying)"
next=$(sed -n "$((applying + 1))p" "$work/log.txt")
[ "$next" = "    SETUP SYSTEM:: Default" ] || fail "the line after the set-up parent was \"$next\", not the \"Default\" group"
for warning in "WARNING! Scene Setups parent group" "SETUP SYSTEM - layer"; do
  if grep -qF "$warning" "$work/log.txt"; then fail "the log reports \"$(grep -F "$warning" "$work/log.txt" | head -1)\""; fi
done

if [ "$part" = "start" ]; then
  entered=$(log_line_of "Main.lua: Game:OnSwitchScene Shelter")
  [ -n "$entered" ] || fail "the Shelter was never entered"
  temperature=$(log_line_of "[DravonScene] OutsideTemperature: " "$entered")
  [ -n "$temperature" ] || fail "entering the Shelter logged no outside temperature"
  [ "$temperature" -lt "$morning" ] ||
    fail "the outside temperature was first logged after the morning began (line $temperature)"
  sed -n "${temperature}p" "$work/log.txt"
  degrees=$(log_value_at "$temperature" "[DravonScene] OutsideTemperature: ")
  [ "$degrees" = "10.00" ] || fail "the Shelter was entered at $degrees degrees outside, not the timeline's 10.00"

  # The run's preparation plans the sample's raids (the rule set
  # "SampleRaids"): one scheduling line for the war's day 0, after the front
  # end's menu and before the switch into the Shelter.
  menu=$(log_line_of "Main.lua: Game:OnSwitchScene MainMenu")
  [ -n "$menu" ] || fail "the front end's menu scene was never entered"
  planned=$(log_line_of "DAY: " "$menu")
  [ -n "$planned" ] && [ "$planned" -lt "$morning" ] ||
    fail "the run's start planned no raids before the morning (no \"DAY: \" line after the menu)"
  [ "$planned" -lt "$entered" ] || fail "the raids were first planned after the Shelter was entered (line $planned)"
  sed -n "${planned}p" "$work/log.txt"
  [ "$(sed -n "${planned}p" "$work/log.txt")" = "DAY: $(log_value_at "$planned" "DAY: ")" ] ||
    fail "the planning line \"$(sed -n "${planned}p" "$work/log.txt")\" is not \"DAY: <day>\""
  planned_day=$(log_value_at "$planned" "DAY: ")
  [ "$planned_day" = "0" ] || fail "the raids were planned on day $planned_day, not the run's day 0"

  # The first morning's day begin copies the run's story timelines: the
  # comments name theirs, the sample's "SampleTimeline", once.
  day_begin=$(log_line_of "[DRAVONFLOWSTATE_DAYBEGIN] OnEnter" "$entered")
  [ -n "$day_begin" ] || fail "the first morning's day begin was never entered"
  activated=$(log_line_of "Activating comments timeline " "$day_begin")
  [ -n "$activated" ] || fail "the first morning activated no comments timeline"
  sed -n "${activated}p" "$work/log.txt"
  [ "$(sed -n "${activated}p" "$work/log.txt")" = "Activating comments timeline SampleTimeline" ] ||
    fail "the first morning activated \"$(sed -n "${activated}p" "$work/log.txt")\", not the run's SampleTimeline"
  [ "$(grep -cF "Activating comments timeline " "$work/log.txt")" -eq 1 ] ||
    fail "the comments timeline was activated more than once"

  # The keepsake containers spawn as the Shelter is loaded (after the front
  # end's menu), before the first morning places the keepsakes in them.
  for spawned in "KeepsakeShelf:1" "NeighboursTrunk:0"; do
    place="${spawned%%:*}"
    line=$(log_line_of "Spawned DravonCollectionContainerComponent mode ${spawned##*:} with 1 heritages" "$menu")
    [ -n "$line" ] && [ "$line" -lt "$morning" ] ||
      fail "no container of mode ${spawned##*:} with one keepsake spawned between the menu and the morning"
    sed -n "${line}p" "$work/log.txt"
    script=$(log_line_of "[ShelterKeepsakeContainer] $place: InitCollectionContainer" "$menu")
    [ -n "$script" ] || fail "the $place container's script class heard no InitCollectionContainer"
  done
  last_spawn=$(grep -nF "Spawned DravonCollectionContainerComponent mode " "$work/log.txt" | tail -1 | cut -d: -f1)
  for initial in "\"FamilyClock\", state: HERITAGE_STATE_SECURE, container KeepsakeShelf." \
                 "\"PatchworkQuilt\", state: HERITAGE_STATE_DEFAULT, container NeighboursTrunk."; do
    placed=$(log_line_of "[DravonHeritageManager] Initial heritage state: $initial" "$morning")
    [ -n "$placed" ] || fail "the first morning logged no initial heritage state $initial"
    [ "$placed" -gt "$last_spawn" ] || fail "the keepsake $initial was placed before its container spawned"
    sed -n "${placed}p" "$work/log.txt"
  done
  [ "$(grep -cF "[DravonHeritageManager] Initial heritage state: " "$work/log.txt")" -eq 2 ] ||
    fail "the keepsakes were placed $(grep -cF "[DravonHeritageManager] Initial heritage state: " "$work/log.txt") times, not once each"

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
fi

if [ "$part" = "night" ]; then
  switch=$(log_line_of "fixture: switching to the Warehouse")
  [ -n "$switch" ] || fail "the fixture never sent the evening to the Warehouse"
  home=$(log_line_of "fixture: back in the Shelter" "$switch")
  [ -n "$home" ] || fail "the night never came back to the Shelter"
  night=$(log_line_of "[DRAVONFLOWSTATE_SCAVENGE] OnEnter" "$switch")
  [ -n "$night" ] && [ "$night" -lt "$home" ] || fail "the night's state did not begin at the Warehouse"
  placed=$(sed -n "${switch},${home}p" "$work/log.txt" | grep -cF "LootGenerator: " || true)
  [ "$placed" -ge 1 ] || fail "the Warehouse's night logged no placed loot"
  sed -n "${switch},${home}p" "$work/log.txt" | grep -F "LootGenerator: " | head -5
  if grep -qF "] is EMPTY!" "$work/log.txt"; then fail "the log reports \"$(grep -F "] is EMPTY!" "$work/log.txt" | head -1)\""; fi
fi
echo "campaign scenes test ($part) passed"
