#!/usr/bin/env bash
# Seeds: presets as the installer writes them, and lines that do not apply.
set -euo pipefail
corpus="$1"
printf '3\r\n0.75\r\n' > "$corpus/windows_lines"
printf '5\n1.5\n' > "$corpus/highest"
printf ' 9\n2.5e0' > "$corpus/unknown_preset"
printf -- '-2\nnan\n' > "$corpus/negative"
