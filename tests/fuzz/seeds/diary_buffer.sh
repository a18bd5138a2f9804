#!/usr/bin/env bash
# Seeds: a diary of entries of several kinds with a character record,
# written by the target itself.
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/diary_buffer" "$build/tests/fuzz/fuzz_diary_buffer"
