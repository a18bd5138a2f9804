#!/usr/bin/env bash
# The development start sets a new game up from the sample's scenarios: with
# no scenario named it draws the one classic scenario of the first tier and
# logs the "INITIAL SETUP" block once, nine warning lines on the script
# console's channel, naming the sample's location pack, scenario, timeline,
# shelter set-up with its scene set-up, and dweller set. The channel shows by
# the frame stamp that the user configuration's "Log frame info" appends to
# the lines of the frame-stamped channels only; the severity by the warning
# colour of the HTML log.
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
  echo "--- log ---" >&2; tail -n 80 "$work/log.txt" >&2 || true
  exit 1
}

cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: the scene at once, without the intro video; a line once a
-- step of the game has run.
PlayIntroVideoAtStart = false
local fixtureSaid = false
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    if not fixtureSaid then
        fixtureSaid = true
        Log("fixture: the game runs")
    end
end
LUA
headless_install "$work" "$program" "$databuild"

# The user configuration, made by the data build from a readable source (its
# one file, compressed, is the common container's part), where the program
# reads it: every line of a frame-stamped channel carries the stamp.
mkdir -p "$work/config-source/common" "$work/home/.local/share/orvanta/Kelderwick"
cat > "$work/config-source/common/config.bin3.xml" <<'XML'
<GameConfig>
    <Properties ClassName="CoreConfig">
        <Prop Name="Log frame info" Value="Append to every line" />
    </Properties>
</GameConfig>
XML
"$databuild" "$work/config-source" "$work/config-build" > "$work/config-build.txt" 2>&1 ||
  { cat "$work/config-build.txt"; exit 1; }
config="$work/home/.local/share/orvanta/Kelderwick/config.bin3"
if gzip -t < "$work/config-build/common.dat" 2>/dev/null; then
  gzip -dc < "$work/config-build/common.dat" > "$config"
else
  cp "$work/config-build/common.dat" "$config"
fi

headless_start "$work"
headless_wait_for "fixture: the game runs" 1200
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=""
plain_log
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"

# The block's lines in log order (other threads may log between them), as the
# HTML log holds them: the warning colour around the text and its stamp.
tr -d '\r' < "$log" > "$work/html.txt"
grep -F -e "=== === ===" -e "INITIAL SETUP" "$work/html.txt" > "$work/block.txt" || true
rule="=== === === === === === === === === === === === === === ==="
tab=$'\t'
expected=(
  "$rule"
  "INITIAL SETUP:"
  "${tab}INITIAL SETUP Player Complication Tier:${tab}[0]"
  "${tab}INITIAL SETUP LocationPack:${tab}[SamplePack][0]"
  "${tab}INITIAL SETUP Scenario:${tab}${tab}[SampleClassic][0]"
  "${tab}INITIAL SETUP Timeline:${tab}${tab}[SampleTimeline]"
  "${tab}INITIAL SETUP ShelterSetup:${tab}[ShelterStart] SceneSetup: [Default]"
  "${tab}INITIAL SETUP DwellerSet:${tab}[ShelterPair]"
  "$rule"
)
count=$(wc -l < "$work/block.txt")
[ "$count" -eq "${#expected[@]}" ] || { cat "$work/block.txt" >&2; fail "$count lines of the block in the log, not ${#expected[@]}"; }
stamp=' \[frame: [0-9]+/[0-9]+\]'
i=0
while IFS= read -r line; do
  want="${expected[$i]}"
  # The text itself, then the markup and the stamp around it.
  text="${line#<FONT COLOR=#808000>}"
  [ "$text" != "$line" ] || fail "block line $((i + 1)) is no warning: $line"
  text="${text%</FONT><br>}"
  [[ "$text" =~ ^(.*)($stamp)$ ]] || fail "block line $((i + 1)) carries no frame stamp: $line"
  [ "${BASH_REMATCH[1]}" = "$want" ] || fail "block line $((i + 1)) reads \"${BASH_REMATCH[1]}\", not \"$want\""
  i=$((i + 1))
done < "$work/block.txt"

# The stamp is the channel's: the set-up's own routine lines on channel 0
# carry none.
grep -q "Reading configuration ScenariosConfig.bin" "$work/log.txt" || fail "the scenarios configuration was not read"
if grep -E "Reading configuration ScenariosConfig.bin$stamp" "$work/log.txt" > /dev/null; then
  fail "a line of channel 0 carries a frame stamp"
fi
echo "initial setup test passed"
