#!/usr/bin/env bash
# Seed written by the target itself (see the comment at the top of its
# source): a small font, so that each run of the target stays quick.
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/font_bake" "$build/tests/fuzz/fuzz_font_bake"
