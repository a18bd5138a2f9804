#!/usr/bin/env bash
# Seeds written by the target itself (see the comment at the top of its
# source): a default record and the project's own game entity templates.
set -euo pipefail
corpus="$1" build="$2"
find data/templates -name '*.template' -print0 |
  xargs -0 env VX_FUZZ_WRITE_SEED="$corpus/game_entity_template" "$build/tests/fuzz/fuzz_game_entity_template"
