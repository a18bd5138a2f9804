#!/usr/bin/env bash
# Seeds written by the target itself (see the comment at the top of its
# source): a sample record and the project's own UI recipe templates.
set -euo pipefail
corpus="$1" build="$2"
find data/templates/UI -name '*.template' -print0 |
  xargs -0 env VX_FUZZ_WRITE_SEED="$corpus/ui_recipe_template" "$build/tests/fuzz/fuzz_ui_recipe_template"
