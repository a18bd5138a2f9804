#!/usr/bin/env bash
# Seeds: a diary of entries of several kinds with two character records, in
# its own form and in the marked form of version 3, written by the target
# itself.
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/diary_buffer" "$build/tests/fuzz/fuzz_diary_buffer"
