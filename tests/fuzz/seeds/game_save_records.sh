#!/usr/bin/env bash
# Seeds: a played run's game set-up, and the same as class version 5 kept
# it; a played run's diary in its own form and in the marked form of
# version 3; a run's visits in the middle of a day; a run's heritage items,
# processed containers and counters; written by the target itself.
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/game_save_records" "$build/tests/fuzz/fuzz_game_save_records"
