#!/usr/bin/env bash
# Seed: a framed image of two skippable sequences, written by the target.
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/two" "$build/tests/fuzz/fuzz_sequence_system"
