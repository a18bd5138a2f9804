#!/usr/bin/env bash
# Seeds: mode byte (bit 0: gzip), then the stored bytes.
set -euo pipefail
corpus="$1"
{ printf '\001'; printf 'hello container' | gzip -c; } > "$corpus/gzip"
{ printf '\000'; printf 'stored bytes'; } > "$corpus/stored"
