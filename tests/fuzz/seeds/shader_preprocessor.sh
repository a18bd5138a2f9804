#!/usr/bin/env bash
# Seeds: a source with nested includes, one with a refused name, one cycle.
set -euo pipefail
corpus="$1"
printf '#include "A.glsl"\nvoid pixel() {}\000A.glsl\n#include "lib/B.glsl"\nfloat a;\000lib/B.glsl\nfloat b;\n' > "$corpus/nested"
printf '#include "../x.glsl"\nvoid vertex() {}' > "$corpus/refused"
printf '1\n#include "C.glsl"\nvoid vertex() {}\000C.glsl\n#include "C.glsl"\n' > "$corpus/cycle"
