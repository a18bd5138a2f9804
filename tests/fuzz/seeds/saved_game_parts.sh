#!/usr/bin/env bash
# Seeds: for each part, the system as a played run keeps it (a rule due
# today with two powers and a capped item, and one waiting for its story
# event; a scavenger due this morning and a delayed one due at noon),
# written by the target itself.
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/saved_game_parts" "$build/tests/fuzz/fuzz_saved_game_parts"
