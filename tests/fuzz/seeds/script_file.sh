#!/usr/bin/env bash
# Seeds: small scripts in the shape of the game's own, and one that does
# not compile, and the first one precompiled by the host.
set -euo pipefail
corpus="$1" build="$2"
cat > "$corpus/class.lua" <<'LUA'
-- A script class with a method, a table and a loop.
ShelterRoom = ShelterRoom or {}
function ShelterRoom:OnUpdate(step)
    local total = 0
    for i, v in ipairs({1, 2.5, "3"}) do
        total = total + tonumber(v) * i
    end
    self.heat = (self.heat or 0) + step * total
    return string.format("%q %d", "room", #self)
end
LUA
printf 'local t = { [1] = "a", b = [[long\nstring]], c = 0x1F, ...' > "$corpus/unfinished.lua"
printf 'return function(...) local a, b = ... ; while a do a = a - 1 end ; return b end' > "$corpus/vararg.lua"
VX_FUZZ_WRITE_SEED="$corpus/class.lua" "$build/tests/fuzz/fuzz_script_file"
