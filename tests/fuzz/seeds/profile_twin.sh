#!/usr/bin/env bash
# Seeds: a block's two copies (the twin newer), and the previous copy asked
# for, written by the target with the profile writer's framing.
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/block" "$build/tests/fuzz/fuzz_profile_twin"
