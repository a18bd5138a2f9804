#!/usr/bin/env bash
# The Shelter's resident climbs the store's ladder in the running program
# (headless): between its rests the sample "Dweller" tree walks it from the
# store to its bed, the spare bed at the ladder's top, and its movement
# climbs with the ladder's link animation, which the log names
# ("SpecialMovementModeAnimation climb-up").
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
# However slowly a loaded machine runs the trees and the walks.
headless_wait_for "SpecialMovementModeAnimation climb-up" 1200
kill -TERM "$pid"
wait "$pid" || { plain_log; fail "the program did not end cleanly"; }
pid=""
plain_log
grep -E "received a go-to to|SpecialMovementModeAnimation|Path not found" "$work/log.txt" | head -12
for error in "Class factory cannot create" "Unable to load template" "LUA: error" \
  "AI blackboard type inconsistency"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
grep -qF "SpecialMovementModeAnimation climb-up" "$work/log.txt" || fail "no civilian climbed the ladder"
echo "dweller ladder test passed"
