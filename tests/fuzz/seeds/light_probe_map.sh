#!/usr/bin/env bash
# Seeds: a one-cell map over (0, 0)-(10, 10) with one grey probe a layer, a
# 2 x 1 map whose second layer names its second probe, and a header whose
# cell table runs past its bytes.
set -euo pipefail
corpus="$1"
header() { # width depth count0 count1 count2 count3; bounds (0, 0, 10 x width, 10)
  printf '\000\104\120\114\004\000\004\000'
  printf "\\$(printf '%03o' "$1")\\000\\$(printf '%03o' "$2")\\000"
  for count in "$3" "$4" "$5" "$6"; do printf "\\$(printf '%03o' "$count")\\000\\000\\000"; done
  printf '\000\000\000\000\000\000\000\000'
  if [ "$1" = 2 ]; then printf '\000\000\240\101'; else printf '\000\000\040\101'; fi
  printf '\000\000\040\101'
}
probe() { for _ in 1 2 3 4 5 6; do printf "\\$(printf '%03o' "$1")\\$(printf '%03o' "$2")\\$(printf '%03o' "$3")"; done; }
{
  header 1 1 1 1 1 1
  for level in 40 80 120 160; do printf '\000\000\000\000'; probe "$level" "$level" "$level"; done
} > "$corpus/one_cell"
{
  header 2 1 1 2 1 1
  printf '\000\000\000\000\000\000\000\000'; probe 200 160 120
  printf '\001\000\000\000\000\000\000\000'; probe 10 20 30; probe 60 60 90
  printf '\000\000\000\000\000\000\000\000'; probe 50 50 50
  printf '\000\000\000\000\000\000\000\000'; probe 30 30 40
} > "$corpus/two_cells"
{ header 9 9 1 1 1 1; printf '\000\000\000\000'; } > "$corpus/short"
