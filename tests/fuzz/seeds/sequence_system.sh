#!/usr/bin/env bash
# Seeds: a framed image of two skippable sequences, and ("two.game") one
# sequence with every game action, both written by the target.
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/two" "$build/tests/fuzz/fuzz_sequence_system"
