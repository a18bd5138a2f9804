#!/usr/bin/env bash
# The Shelter's civilians run the sample's "Dweller" tree in the running
# program (headless): between their rests they pick a room and walk there,
# then walk to the bed's resting action, with a logging leaf after each
# walk. The walks are real: each takes its time over the walking graph,
# the stairs included. For each civilian the log shows, in order, the
# go-to the movement receives ("<name> received a go-to to x y z (mode m,
# <action>)") and then its arrival ("<name> arrived at x y z (<action>)")
# where the go-to sent it: a room request with no action, then a request
# carrying the bed's "BedRestAction". The tree's leaf of a walk ("InRoom",
# "AtBed") comes only after an arrival of its kind. The two civilians walk
# at the same time, so their lines interleave; the order is checked per
# civilian. At least one walk changes storey, and no walk is refused
# ("Path not found"). Each bed's action then logs its hooks as the civilian
# that arrived there lies down on it.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 60 "$work/log.txt" >&2 || true; exit 1; }

cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: no intro video.
PlayIntroVideoAtStart = false
LUA
# The civilians start on the ground floor and both beds stand in the upper
# room. Left to chance, the room walk may draw the upper room, and the next
# walk comes only some 20 s of gameplay later, which a slow sanitized run on
# a loaded machine does not reach within the wait. In the copy the room walk
# avoids rooms holding a bed ("SleepInBed"), so it stays on the ground floor
# and the walk to the bed always climbs the stairs.
python3 - "$work/source/templates/AI/Dweller.template" <<'PY'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
entry = '<Entry Class="BTTaskDravonEntityFindRandomRoom">'
if text.count(entry) != 1:
    sys.exit("dweller_walk_test: the Dweller tree holds %d room walks, not one" % text.count(entry))
avoid = entry + '<Properties ClassName="BTTaskDravonEntityFindRandomRoom"><Prop Name="AvoidEntityWithTag" Value="SleepInBed" /></Properties>'
open(path, "w", encoding="utf-8").write(text.replace(entry, avoid, 1))
PY
headless_install "$work" "$program" "$databuild"
headless_start "$work"

# walk_lines <log>: the walk lines of the log, one a line, fields split by
# "|": "go|<name>|x|y|z|<action>", "at|<name>|x|y|z|<action>", "leaf|InRoom"
# or "leaf|AtBed".
walk_lines() {
  [ -f "$1" ] || return 0
  sed -e 's/\r$//' -e 's/<[^>]*>//g' -e 's/&gt;/>/g' -e 's/&lt;/</g' -e 's/&quot;/"/g' -e 's/&amp;/\&/g' "$1" | sed -nE \
    -e 's/^\[DravonNewMovementComponent\] (.+) received a go-to to ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) \(mode [0-9]+, (.+)\)$/go|\1|\2|\3|\4|\5/p' \
    -e 's/^\[DravonNewMovementComponent\] (.+) arrived at ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) \((.+)\)$/at|\1|\2|\3|\4|\5/p' \
    -e 's/^Start Action (InRoom|AtBed) .*$/leaf|\1/p'
}

# check_walks: reads walk_lines; prints "complete" once the log shows what
# the test asks for, "incomplete" while it may still come, or "error: ..."
# at the first line out of order, then a summary. Per civilian an arrival
# ends the walk its last go-to started: it comes with that go-to's action
# and lies within 1 in x and 1.5 in height of its destination (rooms are
# asked for at their middle, the walk ends on the floor). A later go-to
# may replace a walk under way (the scene sends a civilian standing on
# another one aside, and the tree's next walk may come first). A walk
# changes storey when it arrives more than 2 higher or lower than the
# civilian's previous arrival. Every leaf takes one arrival of its kind
# not yet taken. Complete: at least two civilians, each with a walk to a
# room ended by its arrival and followed by a walk to the bed ended by its
# arrival, two leaves of each kind and a walk that changed storey.
check_walks() {
  awk -F'|' '
    function err(text) { if (!failed) print "error: " text; failed = 1 }
    function abs(v) { return v < 0 ? -v : v }
    $1 == "go" {
      name = $2
      if (!(name in walks)) { walks[name] = ""; names[++count] = name }
      walks[name] = walks[name] ($6 == "no action" ? "R" : ($6 == "BedRestAction" ? "B" : "?"))
      walking[name] = 1; toX[name] = $3; toZ[name] = $5; action[name] = $6
      next
    }
    $1 == "at" {
      name = $2
      if (!walking[name]) { err(name " arrived without a go-to under way"); next }
      if ($6 != action[name]) err(name " arrived with " ($6) " on a walk for " action[name])
      if (abs($3 - toX[name]) > 1.0 || abs($5 - toZ[name]) > 1.5)
        err(name " arrived at " $3 " " $5 " far from " toX[name] " " toZ[name])
      if ((name in lastZ) && abs($5 - lastZ[name]) > 2.0) storeys++
      lastZ[name] = $5
      walking[name] = 0
      walks[name] = walks[name] "a"
      if ($6 == "no action") rooms++; else beds++
      next
    }
    $1 == "leaf" && $2 == "InRoom" { if (rooms-- <= 0) err("an InRoom leaf came before its arrival"); inRoom++; next }
    $1 == "leaf" && $2 == "AtBed" { if (beds-- <= 0) err("an AtBed leaf came before its arrival"); atBed++; next }
    END {
      if (failed) exit
      whole = count >= 2 && atBed >= 2 && inRoom >= 2 && storeys >= 1
      for (i = 1; i <= count; ++i) if (walks[names[i]] !~ /RaBa/) whole = 0
      if (whole) print "complete"; else print "incomplete"
      for (i = 1; i <= count; ++i) printf "  %s: %s\n", names[i], walks[names[i]]
      printf "  leaves: %d InRoom, %d AtBed; %d walks changed storey\n", inRoom, atBed, storeys
    }'
}

# Two whole walks of each civilian and a change of storey, however slowly
# a loaded machine walks them: up to 180 s (times VX_WAIT_SCALE, held to
# 180 s), ending as soon as they are in the log.
tenths=$((1800 * ${VX_WAIT_SCALE:-1}))
[ "$tenths" -le 1800 ] || tenths=1800
state="incomplete"
for _ in $(seq 1 $((tenths / 5))); do
  state=$(walk_lines "$log" | check_walks | sed -n 1p)
  [ "$state" = "incomplete" ] || break
  kill -0 "$pid" 2>/dev/null || { plain_log; fail "the program ended early"; }
  sleep 0.5
done
# A civilian that arrived at its bed lies down on it: its enter animation
# plays before the idle's hook, so the walks may be complete a little
# before both beds' idles began (at most 20 s more).
if [ "$state" != "incomplete" ]; then
  for _ in $(seq 1 40); do
    [ "$(grep -c -E 'BedRestAction of (Bed|SpareBed): OnBeforeLoopAnimation' "$log")" -ge 2 ] && break
    sleep 0.5
  done
fi
kill -TERM "$pid"
wait "$pid" || { plain_log; fail "the program did not end cleanly"; }
pid=""
plain_log
sed -i -e 's/&gt;/>/g' -e 's/&lt;/</g' -e 's/&quot;/"/g' -e 's/&amp;/\&/g' "$work/log.txt"
for error in "Class factory cannot create" "Unable to load template" "LUA: error" \
  "AI blackboard type inconsistency" "Path not found"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
grep -E "received a go-to to|arrived at|Start Action (InRoom|AtBed) " "$work/log.txt" | head -12
report=$(walk_lines "$log" | check_walks)
echo "$report"
case "$report" in
  complete*) ;;
  error*) fail "${report%%$'\n'*}" ;;
  *) fail "within the wait the civilians did not each walk to a room and then to the bed, with two leaves of each kind and a walk to the other storey" ;;
esac
# Each civilian that arrived at a bed took its action over: the bed's
# action logs its hooks in the choreography's order, ending in the idle.
for bed in Bed SpareBed; do
  hooks=$(sed -n -E "s/^BedRestAction of $bed: (OnBeforeActionBegin|OnBegin|OnBeforeFirstAnimation|OnBeforeLoopAnimation)([^A-Za-z].*)?$/\1/p" \
    "$work/log.txt" | head -4 | tr '\n' ' ')
  [ "$hooks" = "OnBeforeActionBegin OnBegin OnBeforeFirstAnimation OnBeforeLoopAnimation " ] ||
    fail "the $bed's action did not log its hooks in order (got: $hooks)"
done
echo "dweller walk test passed"
