#!/usr/bin/env bash
# The program on a machine without an audio output device: OpenAL Soft is
# given a back end that does not exist (ALSOFT_DRIVERS names none it has),
# so the default device cannot open. The game must start all the same, play
# its scene and its sounds silently, say so in one line of its log, and end
# cleanly on SIGTERM.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
fail() {
  echo "FAIL: $*" >&2
  echo "--- the program's error output ---" >&2; tail -n 40 "$work/err.txt" >&2 || true
  echo "--- log ---" >&2; tail -n 60 "$work/log.txt" >&2 || true
  exit 1
}

cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: the scene at once, without the intro video; a sound played
-- once the Shelter is in, and a line a second later.
PlayIntroVideoAtStart = false
local fixtureTime = nil
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    if not gEntityManager:FindEntityByName("Resident") then return end
    if not fixtureTime then
        fixtureTime = 0
        gSoundEngine:PlaySystemSound("Tone440.ogg", nil, "")
    end
    local before = fixtureTime
    fixtureTime = fixtureTime + gGame:GetElapsedGameTime()
    if before < 1 and fixtureTime >= 1 then
        Log("fixture: played silently")
    end
end
LUA
headless_install "$work" "$program" "$databuild"
export ALSOFT_DRIVERS=no-such-back-end
headless_start "$work"
headless_wait_for "fixture: played silently" 1200
kill -TERM "$pid"
wait "$pid" || { plain_log; fail "the program did not end cleanly"; }
pid=""
plain_log
lines=$(grep -c "no audio output device" "$work/log.txt" || true)
[ "$lines" -eq 1 ] || fail "$lines log lines about the missing output, not one"
grep -q "SoundEngine::_Init - no audio output device: the game runs silent" "$work/log.txt" ||
  fail "the log does not say the game runs silent"
echo "silent start test passed"
