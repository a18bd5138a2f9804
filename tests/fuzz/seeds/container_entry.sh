#!/usr/bin/env bash
# Seeds: a mode byte (bit 0: gzip; bit 1: skip first; bit 2: claim the size
# the data decodes to; bit 3: 1,000-byte steps), then the stored bytes.
set -euo pipefail
corpus="$1"
{ printf '\001'; printf 'hello container' | gzip -c; } > "$corpus/gzip"
{ printf '\005'; printf 'hello container' | gzip -c; } > "$corpus/gzip-sized"
{ printf '\017'; seq 1 30000 | gzip -9 -c; } > "$corpus/gzip-several-buffers"
{ printf '\005'; printf 'one' | gzip -c; printf 'two' | gzip -c; } > "$corpus/gzip-two-members"
{ printf '\000'; printf 'stored bytes'; } > "$corpus/stored"
