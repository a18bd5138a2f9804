#!/usr/bin/env bash
# Seeds written by the target itself (see the comment at the top of its source),
# the project's sample sound table among them.
set -euo pipefail
corpus="$1" build="$2"
repo="$(cd "$(dirname "$0")/../../.." && pwd)"
VX_FUZZ_WRITE_SEED="$corpus/sound_table" VX_FUZZ_SOUND_TABLE_XML="$repo/data/sounds/SoundTable.bin.xml" \
  "$build/tests/fuzz/fuzz_sound_table"
