#!/usr/bin/env bash
# Seeds: a 64-byte target with a header-only patch, relative records, a
# record cut at the target's end and one cut short in the file.
set -euo pipefail
corpus="$1"
printf '\100\000\001\002\003\004' > "$corpus/header_only"
printf '\100\000\007\000\000\000\002\000\002\000ab\004\000\001\000c' > "$corpus/records"
printf '\100\000\007\000\000\000\074\000\010\000abcdefgh' > "$corpus/past_the_end"
printf '\010\000\007\000\000\000\001\000\011\000xy' > "$corpus/cut_short"
