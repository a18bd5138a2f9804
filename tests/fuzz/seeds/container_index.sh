#!/usr/bin/env bash
# Seeds: the index of a small container made by the packer.
set -euo pipefail
corpus="$1" build="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/in/scripts"
head -c 3000 /dev/zero | tr '\0' 'k' > "$data/in/scripts/main.lua"
printf 'stored text' > "$data/in/a.txt"
"$build/tools/packer/packer" "$data/in" "$data/seed.dat" > /dev/null
cp "$data/seed.idx" "$corpus/packed.idx"
