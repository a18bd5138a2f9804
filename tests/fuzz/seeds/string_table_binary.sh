#!/usr/bin/env bash
# Seeds: a two-entry binary string table in both modes (the first byte picks
# the mode: 0 size-prefixed, 1 whole-stream).
set -euo pipefail
corpus="$1"
payload='\x02\x00\x00\x00\x01\x00a\x02\x00h\x00i\x00\x00\x00\x00\x00'
printf "\\x00\\x11\\x00\\x00\\x00${payload}" > "$corpus/prefixed"
printf "\\x01\\xaa\\xbb\\xcc\\xdd${payload}" > "$corpus/whole"
