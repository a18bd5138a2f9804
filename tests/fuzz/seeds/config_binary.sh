#!/usr/bin/env bash
# Seeds: a game configuration (checked, with and without the header repair)
# and a project configuration, written by the target with the solid writer.
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/config" "$build/tests/fuzz/fuzz_config_binary"
