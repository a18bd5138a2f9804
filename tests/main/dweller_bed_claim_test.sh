#!/usr/bin/env bash
# The Shelter's civilians share the bed in the running program (headless).
# Once in a run each civilian's tree asks for the bed called "Bed" through
# the find-item task, among the items it can walk to whose action is tagged
# "UseBed" and which accept one more reservation: the first to ask finds it
# free, reserves its resting action ("BedClaimed"), walks to it
# ("AtClaimedBed" after its arrival) and lies down; the other finds it
# reserved and takes the leaf "BedTaken" instead. In the copy the claim is
# the tree's first choice, so that both civilians ask at once at the start,
# before any walk, and the smart-item branch below comes next, so that each
# civilian turns to the radio right after the claim, whatever its walks.
# The bed's resting action logs its hooks: "OnInit" when the bed is set up,
# then "OnBegin" with the claimer as its user once it arrived. The claimer
# walks there tagged "Napping", so its rest is a nap: a few seconds after it
# lay down the action completes ("OnComplete 0") and the tree takes the leaf
# "RestedInClaimedBed".
# Once per civilian the tree also turns to a smart item: the Shelter's radio,
# each civilian's introduction item, whose own tree runs for the civilian
# (the smart-item task logs "Running item with template name:
# Shelter/Radio") and logs its leaf "ListenToTheRadio". The log's lines end
# in "\r\n".
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; tail -n 80 "$work/log.txt" >&2 || true; exit 1; }

python3 - "$work/source/templates/AI/Dweller.template" <<'PY'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
indent = "                                "
start = text.find(indent + '<Entry Class="BTTaskDravonCheckValueDecorator">\n' + indent +
                  '    <Properties ClassName="BTTaskDravonCheckValueDecorator">\n' + indent +
                  '        <Prop Name="Name" Value="NotedBedClaim" />')
if start < 0:
    sys.exit("dweller_bed_claim_test: the Dweller tree has no claim of the bed")
end = text.find("\n" + indent + "</Entry>\n", start)
claim = text[start:end + len(indent) + 10]
text = text[:start] + text[start + len(claim):]
start = text.find(indent + '<Entry Class="BTTaskDravonCheckValueDecorator">\n' + indent +
                  '    <Properties ClassName="BTTaskDravonCheckValueDecorator">\n' + indent +
                  '        <Prop Name="Name" Value="NotedSmartItem" />')
if start < 0:
    sys.exit("dweller_bed_claim_test: the Dweller tree has no smart-item branch")
end = text.find("\n" + indent + "</Entry>\n", start)
smart = text[start:end + len(indent) + 10]
text = text[:start] + text[start + len(smart):]
root = text.find('<Prop Name="Name" Value="Choose" />')
children = text.find('<Prop Name="BehaviourChildren">\n', root) + len('<Prop Name="BehaviourChildren">\n')
open(path, "w", encoding="utf-8").write(text[:children] + claim + smart + text[children:])
PY
cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: no intro video.
PlayIntroVideoAtStart = false
LUA
headless_install "$work" "$program" "$databuild"
headless_start "$work"
headless_wait_for "Start Action BedTaken" 1200
headless_wait_for "Start Action AtClaimedBed" 1800
headless_wait_for "BedRestAction of Bed: OnComplete" 1800
headless_wait_for "Start Action RestedInClaimedBed" 600
# wait_for_count <text> <count> <tenths>: as headless_wait_for, until the log
# holds <count> lines with <text>.
wait_for_count() {
  local tenths=$(($3 * ${VX_WAIT_SCALE:-1}))
  [ "$tenths" -le 1800 ] || tenths=1800
  for _ in $(seq 1 "$tenths"); do
    [ "$(grep -c "$1" "$log" 2>/dev/null || true)" -ge "$2" ] && return 0
    kill -0 "$pid" 2>/dev/null || { plain_log; fail "the program ended early"; }
    sleep 0.1
  done
}
wait_for_count "Start Action ListenToTheRadio" 2 1800
kill -TERM "$pid"
wait "$pid" || { plain_log; fail "the program did not end cleanly"; }
pid=""
plain_log
sed -i -e 's/&gt;/>/g' -e 's/&lt;/</g' -e 's/&quot;/"/g' -e 's/&amp;/\&/g' "$work/log.txt"
headless_log_free_of "$work" "Class factory cannot create" "Unable to load template" "LUA: error" \
  "AI blackboard type inconsistency" "Path not found"

# The claim's lines in log order: the leaves, the go-tos to the bed's
# action and the arrivals, and the bed's hooks with their users.
lines=$(sed -e 's/\r$//' "$work/log.txt" | sed -n -E \
  -e 's/^Start Action (BedClaimed|BedTaken|AtClaimedBed) .*/leaf \1/p' \
  -e 's/^\[DravonNewMovementComponent\] ([A-Za-z]+) received a go-to to .*\(mode [0-9]+, BedRestAction\)$/go \1/p' \
  -e 's/^\[DravonNewMovementComponent\] ([A-Za-z]+) arrived at .*\(BedRestAction\)$/at \1/p' \
  -e 's/^Start Action (RestedInClaimedBed|WokenInClaimedBed|ListenToTheRadio) .*/leaf \1/p' \
  -e 's/.*BTTaskDravonEntityFindAndRunSmartItem LOG: Running item with template name: ([A-Za-z/]+) with tree ([A-Za-z]+) .*/run \1 \2/p' \
  -e 's/^BedRestAction of Bed: (OnInit|OnBegin|OnComplete|OnInterrupt)( ([A-Za-z0-9]+))?$/bed \1 \3/p')
echo "$lines"
count() { grep -c -x "$1" <<<"$lines" || true; }
[ "$(count 'leaf BedClaimed')" = 1 ] || fail "the bed was claimed $(count 'leaf BedClaimed') times, not once"
[ "$(count 'leaf BedTaken')" = 1 ] || fail "the bed was found reserved $(count 'leaf BedTaken') times, not once"
[ "$(count 'bed OnInit ')" = 1 ] || fail "the bed's action did not log its OnInit once"
# The claimer is the civilian whose go-to follows the claim; its walk ends
# by its arrival, then its leaf, and the bed's action begins for it.
claimer=$(sed -n '/^leaf BedClaimed$/,$p' <<<"$lines" | sed -n -E 's/^go ([A-Za-z]+)$/\1/p' | head -1)
[ -n "$claimer" ] || fail "no civilian walked to the bed after the claim"
order=$(sed -n '/^leaf BedClaimed$/,$p' <<<"$lines" | grep -x -E "go $claimer|at $claimer|leaf AtClaimedBed|bed OnBegin [A-Za-z]+" |
  head -4 | tr '\n' ',')
case "$order" in
  "go $claimer,at $claimer,leaf AtClaimedBed,bed OnBegin $claimer,"|"go $claimer,at $claimer,bed OnBegin $claimer,leaf AtClaimedBed,") ;;
  *) fail "the claimer $claimer did not walk to the bed and begin its action (got: $order)" ;;
esac
[ "$(sed -n '1,/^leaf BedClaimed$/p' <<<"$lines" | grep -c -x 'leaf BedTaken' || true)" = 0 ] ||
  fail "the bed was found reserved before anybody had claimed it"
# The claimer's nap ends the rest as done, before anything interrupts it,
# and its tree goes on to the leaf of a rest to its end.
rest=$(sed -n "/^bed OnBegin $claimer\$/,\$p" <<<"$lines" |
  grep -x -E "bed OnComplete [0-9]+|bed OnInterrupt |leaf (RestedInClaimedBed|WokenInClaimedBed)" | head -2 | tr '\n' ',')
[ "$rest" = "bed OnComplete 0,leaf RestedInClaimedBed," ] ||
  fail "the claimer's rest did not complete with its result before its tree went on (got: $rest)"
# Each civilian ran the radio's own tree once, and each run logged the leaf.
[ "$(count 'run Shelter/Radio Radio')" = 2 ] || fail "the radio's tree ran $(count 'run Shelter/Radio Radio') times, not once per civilian"
[ "$(count 'leaf ListenToTheRadio')" = 2 ] || fail "the radio's leaf came $(count 'leaf ListenToTheRadio') times for 2 runs"
radio=$(grep -x -E "run Shelter/Radio Radio|leaf ListenToTheRadio" <<<"$lines" | tr '\n' ',')
case "$radio" in
  "run Shelter/Radio Radio,leaf ListenToTheRadio,run Shelter/Radio Radio,leaf ListenToTheRadio,"|\
  "run Shelter/Radio Radio,run Shelter/Radio Radio,leaf ListenToTheRadio,leaf ListenToTheRadio,") ;;
  *) fail "a run of the radio's tree came without its leaf (got: $radio)" ;;
esac
echo "dweller bed claim test passed (claimed by $claimer)"
