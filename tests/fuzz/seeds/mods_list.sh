#!/usr/bin/env bash
# Seeds written by the target itself (see the comment at the top of its source).
set -euo pipefail
corpus="$1" build="$2"
VX_FUZZ_WRITE_SEED="$corpus/mods_list" "$build/tests/fuzz/fuzz_mods_list"
# An offline workshop item's "item.txt" (mode 2: the first byte picks it).
printf '\002title=Orla\ndescription=A cook\\nand a thief\ntags=Character,Mod\nowned=1\n' > "$corpus/item_text"
