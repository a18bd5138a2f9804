#!/usr/bin/env bash
# Seeds written by the target itself: a small skeleton with a tree at data
# versions 61, 50 and 8, each after its version byte.
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/skeleton" "$build/tests/fuzz/fuzz_mesh_hierarchy_block"
