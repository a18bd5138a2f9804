#!/usr/bin/env bash
# Seeds written by the target itself (see the comment at the top of its source).
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/translation_catalogue" "$build/tests/fuzz/fuzz_translation_catalogue"
