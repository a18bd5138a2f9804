#!/usr/bin/env bash
# Seeds written by the target itself (see the comment at the top of its source),
# the project's sample configuration files among them.
set -euo pipefail
corpus="$1" build="$2"
repo="$(cd "$(dirname "$0")/../../.." && pwd)"
VX_FUZZ_WRITE_SEED="$corpus/configuration_file" VX_FUZZ_CONFIGURATION_SAMPLES="$repo/data/common" \
  "$build/tests/fuzz/fuzz_configuration_file"
