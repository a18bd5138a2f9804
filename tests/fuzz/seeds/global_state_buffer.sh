#!/usr/bin/env bash
# Seeds: a filled campaign state, the same as class versions 1 and 4 stored
# it, and as an old save file wrote it, written by the target itself.
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/global_state_buffer" "$build/tests/fuzz/fuzz_global_state_buffer"
