#!/usr/bin/env bash
# Seeds written by the target itself: the tests' small mesh block at data
# versions 61, 40 and 8, each after its version byte.
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/mesh" "$build/tests/fuzz/fuzz_mesh_data_block"
