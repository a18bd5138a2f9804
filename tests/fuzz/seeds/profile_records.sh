#!/usr/bin/env bash
# Seeds: each profile record filled, and a filled saved game to apply,
# written by the target itself.
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/profile_records" "$build/tests/fuzz/fuzz_profile_records"
