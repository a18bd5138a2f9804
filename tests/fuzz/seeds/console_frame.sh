#!/usr/bin/env bash
# Seeds: chunk byte, then framed messages (u16 length, type, body).
set -euo pipefail
corpus="$1"
printf '\003\012\000\001status\000\006\000\025abc\003\000\025' > "$corpus/frames"
printf '\000\002\000\001' > "$corpus/short"
