#!/usr/bin/env bash
# Seeds (the first byte picks the mode: 0 with header and fonts, 1
# headerless): a pack of an empty header, one string and one empty font, and
# a bare string table.
set -euo pipefail
corpus="$1"
table='\x0d\x00\x00\x00\x01\x00\x00\x00\x01\x00a\x02\x00h\x00i\x00'
printf "\\x00\\x00\\x00\\x00\\x00${table}\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00" > "$corpus/pack"
printf "\\x01${table}" > "$corpus/headerless"
