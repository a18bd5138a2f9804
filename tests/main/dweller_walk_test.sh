#!/usr/bin/env bash
# The Shelter's civilians run the sample's "Dweller" tree in the running
# program (headless): between their rests they pick a room and walk there,
# then walk to the bed's resting action, with a logging leaf after each
# walk. The log shows, in order for each walk, the go-to the movement
# receives ("received a go-to to x y z (mode m, <action>)") and then the
# leaf: a room request with no action, "InRoom", a request carrying the
# bed's "BedRestAction", "AtBed". The movement only records go-tos until
# it walks, so each walk ends at once.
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
headless_install "$work" "$program" "$databuild"
headless_start "$work"
# Two whole walks, however slowly a loaded machine runs the trees.
for _ in $(seq 1 1800); do
  beds=$(grep -c "Start Action AtBed" "$log" 2>/dev/null || true)
  [ "${beds:-0}" -ge 2 ] && break
  kill -0 "$pid" 2>/dev/null || { plain_log; fail "the program ended early"; }
  sleep 0.1
done
kill -TERM "$pid"
wait "$pid" || { plain_log; fail "the program did not end cleanly"; }
pid=""
plain_log
sed -i -e 's/&gt;/>/g' -e 's/&lt;/</g' -e 's/&quot;/"/g' -e 's/&amp;/\&/g' "$work/log.txt"
for error in "Class factory cannot create" "Unable to load template" "LUA: error" \
  "AI blackboard type inconsistency"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
[ "$(grep -c "Start Action AtBed" "$work/log.txt" || true)" -ge 2 ] || fail "the civilians did not walk to the bed twice"

# The walk lines in order, one word each: R a room request, B a request to
# the bed's action, r the room leaf, b the bed leaf.
grep -E "received a go-to to|Start Action (InRoom|AtBed) " "$work/log.txt" | awk '
  /received a go-to to .*\(mode [0-9]+, no action\)/ { printf "R"; next }
  /received a go-to to .*\(mode [0-9]+, BedRestAction\)/ { printf "B"; next }
  /received a go-to to/ { printf "?"; next }
  /Start Action InRoom / { printf "r"; next }
  /Start Action AtBed / { printf "b"; next }
' > "$work/walks.txt"
walks=$(cat "$work/walks.txt")
echo "walk lines: $walks"
grep -E "received a go-to to|Start Action (InRoom|AtBed) |Path not found" "$work/log.txt" | head -8
# Each walk is its request and then its leaf; the trees of the two
# civilians run one after the other, so their walks do not interleave.
[[ "$walks" =~ ^(RrBb)+$ ]] || fail "the walks and their leaves came out of order: $walks"
echo "dweller walk test passed"
