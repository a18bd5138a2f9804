#!/usr/bin/env bash
# Seeds written by the target itself (see the comment at the top of its source),
# the project's sample Warehouse record among them.
set -euo pipefail
corpus="$1" build="$2"
repo="$(cd "$(dirname "$0")/../../.." && pwd)"
VX_FUZZ_WRITE_SEED="$corpus/location_config" VX_FUZZ_LOCATION_XML="$repo/data/scenes/Warehouse.bin.xml" \
  "$build/tests/fuzz/fuzz_location_config"
