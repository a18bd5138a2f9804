#!/usr/bin/env bash
# Seed written by the target itself (see the comment at the top of its
# source): the saved state of an entity with two saving components.
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/game_entity_saved_state" "$build/tests/fuzz/fuzz_game_entity_saved_state"
