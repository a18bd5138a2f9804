#!/usr/bin/env bash
# The Shelter's resident climbs the store's ladder in the running program
# (headless): between its rests the sample "Dweller" tree walks it to its
# bed, the spare bed at the ladder's top, and its movement climbs with the
# ladder's link animation, which the log names
# ("SpecialMovementModeAnimation climb-up"), and the climb carries it up:
# it arrives at the bed on the upper floor. The copy's walk to a random
# room becomes a plain leaf, so that the first walk to the bed starts where
# the resident starts, in the store beside the ladder (from the hall the
# stairs are the shorter way).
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
cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: no intro video.
PlayIntroVideoAtStart = false
LUA
headless_install "$work" "$program" "$databuild"
headless_start "$work"
# However slowly a loaded machine runs the trees and the walks.
headless_wait_for "SpecialMovementModeAnimation climb-up" 1200
# At the bed's spot upstairs (x 11.9, height 4.55), give or take the
# drive's last hundredths.
arrived_upstairs='Resident arrived at 11\.[89][0-9] -1\.[45][0-9] 4\.5[0-9]'
headless_wait_for "$arrived_upstairs" 600
kill -TERM "$pid"
wait "$pid" || { plain_log; fail "the program did not end cleanly"; }
pid=""
plain_log
grep -E "received a go-to to|SpecialMovementModeAnimation|arrived at|Path not found" "$work/log.txt" | head -12
for error in "Class factory cannot create" "Unable to load template" "LUA: error" \
  "AI blackboard type inconsistency"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
grep -qF "SpecialMovementModeAnimation climb-up" "$work/log.txt" || fail "no civilian climbed the ladder"
climb=$(grep -nF "SpecialMovementModeAnimation climb-up" "$work/log.txt" | head -1 | cut -d: -f1)
arrival=$(grep -n "$arrived_upstairs" "$work/log.txt" | head -1 | cut -d: -f1)
[ -n "$arrival" ] && [ "$arrival" -gt "$climb" ] || fail "the resident did not arrive at its bed upstairs after the climb"
echo "dweller ladder test passed"
