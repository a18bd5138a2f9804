#!/usr/bin/env bash
# Seeds: the project's sample textures (24-bit bottom-up, 32-bit top-down
# with alpha, a single pixel).
set -euo pipefail
corpus="$1"
cp data/textures/*.tga "$corpus/"
