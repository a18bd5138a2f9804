#!/usr/bin/env bash
# Seeds: argument vectors (arguments separated by zero bytes).
set -euo pipefail
corpus="$1"
printf -- '-console\000-enableCrashDumps' > "$corpus/console"
printf -- '-devconsole\000-windowed\000-debugBadAlloc\000save slot 2' > "$corpus/devconsole"
printf -- '--devconsole=-console' > "$corpus/one_argument"
