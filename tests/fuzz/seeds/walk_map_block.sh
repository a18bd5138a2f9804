#!/usr/bin/env bash
# Seeds: a 3 x 2 block with a blocked corner, an empty block, and a header
# whose tile count runs past its bytes.
set -euo pipefail
corpus="$1"
header() { # width height: magic, version, sides, origin (0, 0, 0, 1), tile size 1
  printf '\234\017\064\330\001\000\000\000'
  printf "\\$(printf '%03o' "$1")\\000\\000\\000\\$(printf '%03o' "$2")\\000\\000\\000"
  printf '\000\000\000\000\000\000\000\000\000\000\000\000\000\000\200\077\000\000\200\077'
}
{ header 3 2; printf '\001\001\000\001\001\001'; } > "$corpus/small"
header 0 0 > "$corpus/empty"
{ header 9 9; printf '\001\001'; } > "$corpus/short"
