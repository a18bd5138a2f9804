#!/usr/bin/env bash
# Seeds: a cycle of three states, CRLF lines with tabs, and faulty lines (two
# tokens, extra tokens, blank lines, a state leading to itself).
set -euo pipefail
corpus="$1"
printf 'idle walk idle_to_walk\nwalk run walk_to_run\nrun idle run_to_idle\n' > "$corpus/cycle"
printf 'idle\twalk  start\r\nwalk idle stop\r\n' > "$corpus/crlf"
printf 'a b\n\n   \na b ab extra tokens\nloop loop spin\n' > "$corpus/faulty"
