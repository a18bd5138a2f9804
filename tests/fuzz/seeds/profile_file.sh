#!/usr/bin/env bash
# Seeds: a profile file and a profile list, written by the target itself.
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/block" "$build/tests/fuzz/fuzz_profile_file"
