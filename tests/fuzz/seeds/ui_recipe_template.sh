#!/usr/bin/env bash
# Seeds written by the target itself (see the comment at the top of its source),
# the project's sample UI recipes among them.
set -euo pipefail
corpus="$1" build="$2"
repo="$(cd "$(dirname "$0")/../../.." && pwd)"
VX_FUZZ_WRITE_SEED="$corpus/ui_recipe_template" VX_FUZZ_UI_RECIPES="$repo/data/templates/UI" \
  "$build/tests/fuzz/fuzz_ui_recipe_template"
