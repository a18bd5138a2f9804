#!/usr/bin/env bash
# The Shelter's resident opens the door between the store and the hall on
# its way to bed, and lies down there, in the running program (headless).
# The copy swaps the beds: the resident gets the shelter's bed at the head of
# the stairs in place of its own by the ladder (which the guard takes), so
# that its shortest way leaves the store through the door; the walk to a
# random room becomes a plain leaf, so that the first walk is the one to the
# bed. The door's actions and the bed's resting action log their hooks: the
# door is toggled open on the way, and once the resident has arrived at the
# bed the resting action begins and its idle, lying on the planks, starts.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 60 "$work/log.txt" >&2 || true; exit 1; }

tree="$work/source/templates/AI/Dweller.template"
grep -q "Walk to the room" "$tree" || fail "the sample tree has no walk to a room"
perl -0pi -e 's|<Entry Class="BTTaskDravonEntityGoTo">(\s*<Properties ClassName="BehaviourNode">\s*<Prop Name="GUID" Value="[^"]*" />\s*<Prop Name="Name" Value="Walk to the room" />)|<Entry Class="BTTaskAction">$1|' "$tree"
dweller="$work/source/common/scripts/DwellerEntity.lua"
grep -q 'Resident = "SpareBed"' "$dweller" || fail "the resident has no bed of its own to take away"
sed -i 's/Resident = "SpareBed"/Guard = "SpareBed"/' "$dweller"
cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: no intro video.
PlayIntroVideoAtStart = false
LUA
headless_install "$work" "$program" "$databuild"
headless_start "$work"
door_opened='DoorAction of InnerDoor: OnBegin ToggleDoor Resident'
bed_begun='BedRestAction of Bed: OnBegin Resident'
lying='BedRestAction of Bed: OnBeforeLoopAnimation'
headless_wait_for "$door_opened" 1200
headless_wait_for "$lying" 900
kill -TERM "$pid"
wait "$pid" || { plain_log; fail "the program did not end cleanly"; }
pid=""
plain_log
grep -E "received a go-to to|DoorAction|BedRestAction of Bed|arrived at|Path not found" "$work/log.txt" | head -24
for error in "Class factory cannot create" "Unable to load template" "LUA: error" \
  "AI blackboard type inconsistency"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
first_line() { grep -nF "$1" "$work/log.txt" | head -1 | cut -d: -f1; }
opened=$(first_line "$door_opened")
begun=$(first_line "$bed_begun")
lay=$(first_line "$lying")
[ -n "$opened" ] && [ -n "$begun" ] && [ "$begun" -gt "$opened" ] ||
  fail "the resident did not begin the bed's action after opening the door"
[ -n "$lay" ] && [ "$lay" -gt "$begun" ] || fail "the resident did not lie down on the bed"
echo "dweller door test passed"
