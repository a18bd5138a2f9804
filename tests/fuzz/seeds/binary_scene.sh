#!/usr/bin/env bash
# Seed: a small scene written by the target (a parent after its child, a
# trigger, a set, a walk map and a sequences block).
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/small" "$build/tests/fuzz/fuzz_binary_scene"
