#!/usr/bin/env bash
# Seeds: 32 x 32 true-colour TGA cursors with 8-bit alpha (bottom-up, and
# top-down with an image id), and one of the wrong size.
set -euo pipefail
corpus="$1"
pixels() { # 1024 pixels, blue green red alpha, half of them see-through
  for _ in $(seq 512); do printf '\020\040\060\377\001\002\003\000'; done
}
header() { # id length, descriptor, width
  printf "\\$(printf '%03o' "$1")\\000\\002\\000\\000\\000\\000\\000\\000\\000\\000\\000"
  printf "\\$(printf '%03o' "$3")\\000\\040\\000\\040\\$(printf '%03o' "$2")"
}
{ header 0 8 32; pixels; } > "$corpus/bottom_up.tga"
{ header 4 40 32; printf 'curs'; pixels; } > "$corpus/top_down.tga"
{ header 0 8 16; pixels; } > "$corpus/wrong_size.tga"
