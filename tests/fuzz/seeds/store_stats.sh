#!/usr/bin/env bash
# Seeds: a record formatted by the store's own writer (through the target),
# and a short one by hand.
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/record" "$build/tests/fuzz/fuzz_store_stats"
printf 'kelderwick-store-stats 1\nint a 1\r\n\nfloat b 0x1p3\nachievement c 4294967295\n' > "$corpus/hand"
