#!/usr/bin/env bash
# Seeds: a short PCM wave, its MS-ADPCM twin (made by the converter when the
# build has it) and an XWMA file with a packet table.
set -euo pipefail
corpus="$1"
build="$2"
# A short PCM wave made by hand: RIFF, WAVE, "fmt " (16 bytes), "data".
printf 'RIFF\x2c\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00data\x08\x00\x00\x00\x00\x10\x00\x20\x00\x30\x00\x40' \
  > "$corpus/pcm.wav"
# An XWMA file with a two-entry packet table.
printf 'RIFF\x38\x00\x00\x00XWMAfmt \x10\x00\x00\x00\x61\x01\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00\xb6\x08\x00\x00dpds\x08\x00\x00\x00\x00\x08\x00\x00\x00\x10\x00\x00data\x04\x00\x00\x00abcd' \
  > "$corpus/table.xwma"
if [ -x "$build/tools/wavtoadpcm/wavtoadpcm" ]; then
  "$build/tools/wavtoadpcm/wavtoadpcm" "$corpus/pcm.wav" "$corpus/pcm.wav.adpcm" || true
fi
