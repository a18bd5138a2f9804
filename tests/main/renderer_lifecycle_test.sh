#!/usr/bin/env bash
# The renderer object in the running program on the sample data (default
# scene "Shelter"), read through its log. A fixture appended to the main
# script counts frames once the Shelter is in: at frame 20 it asks for a
# window instead of the full screen, lowers the graphics quality and the
# windowed screen scale and applies them as the options menu does (a
# requested reset, and the window resized to half the desktop), and at
# frame 120 it reports done. The log must show the
# start, the device resets with their render targets (the new window size
# among them) and, after SIGTERM, the close, each with the renderer's own
# lines in order.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_prepare "$sample"
fail() {
  echo "FAIL: $*" >&2
  echo "--- the program's error output ---" >&2; tail -n 60 "$work/err.txt" >&2 || true
  echo "--- log ---" >&2; tail -n 80 "$work/log.txt" >&2 || true
  exit 1
}

cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: counts frames once the Shelter is in; at frame 20 asks for
-- a window, changes the graphics quality and the screen scale and applies
-- them; reports at frame 120. The scene is drawn from the start, without
-- the intro video.
PlayIntroVideoAtStart = false
local fixtureFrames = nil
local fixtureTickInput = DravonGameDelegate.OnTickInput
function DravonGameDelegate:OnTickInput()
    fixtureTickInput(self)
    if not fixtureFrames then
        if not gEntityManager:FindEntityByName("Resident") then return end
        fixtureFrames = 0
    end
    fixtureFrames = fixtureFrames + 1
    if fixtureFrames == 20 then
        Log("fixture: applying quality 1")
        gConfigHelper:SetFullScreen(false)
        gConfigHelper:SetGFXQualityLevel(1)
        gConfigHelper:SetScreenResolutionScale(0.5)
        gConfigHelper:ApplySeriousGFXSettings()
    elseif fixtureFrames == 120 then
        Log("fixture: 120 frames")
    end
end
LUA
# The settings start at the player's defaults: the quality change is the test.
headless_full_quality=1
headless_install "$work" "$program" "$databuild"
headless_start "$work"
headless_wait_for "fixture: 120 frames" 600
plain_log
grep -q "fixture: 120 frames" "$work/log.txt" || fail "the fixture never counted 120 frames"

kill -TERM "$pid"
wait "$pid" || fail "the program did not end cleanly"
pid=""
plain_log

# The lines of the renderer object, in the order logged.
ordered="$work/ordered.txt"
grep -oE "Initializing VornexRenderer\.\.\.|Rendering device initialization (started|status: [0-9]+)|Device reset requested \[[01]\]|Creating RTs \[bb = [0-9]+ x [0-9]+\]|Device reset done|VornexRenderer (initialized|initialization failed|closing\.\.\.|closed)|_CloseDX [A-Za-z !]+|fixture: applying quality 1|Overlay target (created \[[0-9]+ x [0-9]+, format [0-9]+\]|released|could not be created \[format [0-9]+\])" \
  "$work/log.txt" > "$ordered" || true

expect_in_order() {
  # Each argument must appear after the previous one.
  local from=1 line
  for wanted in "$@"; do
    line=$(tail -n "+$from" "$ordered" | grep -nxF -m1 "$wanted" | cut -d: -f1 || true)
    [ -n "$line" ] || fail "\"$wanted\" is missing or out of order: $(tr '\n' '|' < "$ordered")"
    from=$((from + line))
  done
}
# The window may have no client size yet when the renderer starts: its first
# reset is then one without the device ([0]) and makes no targets.
expect_in_order "Initializing VornexRenderer..." "Rendering device initialization started" \
  "Rendering device initialization status: 1" "Device reset done" \
  "VornexRenderer initialized" "fixture: applying quality 1" "Device reset requested [1]" \
  "Device reset done" "VornexRenderer closing..." "_CloseDX waiting for jobs" "_CloseDX all jobs complete" \
  "_CloseDX Delete arrays" "_CloseDX closing device" "_CloseDX All done!!!" "VornexRenderer closed"

# Every reset is completed, and the option change reset the device.
requested=$(grep -c "^Device reset requested" "$ordered")
done_count=$(grep -c "^Device reset done" "$ordered")
[ "$requested" -eq "$done_count" ] || fail "$requested resets requested but $done_count done"
after=$(sed -n '/fixture: applying quality 1/,$p' "$ordered" | grep -c "^Device reset done" || true)
[ "$after" -ge 1 ] || fail "the option change reset the device $after times"
# The window was resized to half the desktop (the display without a screen
# has a desktop of 1024x768): the scale asked for with the switch to a
# window, not the last window size.
sed -n '/fixture: applying quality 1/,$p' "$ordered" | grep -qxF "Creating RTs [bb = 512 x 384]" \
  || fail "the window was not made half the desktop: $(grep "^Creating RTs" "$ordered" | sort -u | tr '\n' '|')"
if grep -q "Render task .* read .* of its" "$work/log.txt"; then fail "a render task misread its payload"; fi

# The overlay target: every time the targets are made for a back buffer it
# is made at half of it, 32-bit before the quality change and 16-bit after
# it (quality 1 is the low one); it goes before each reset makes it again
# and at the close, so every one made is freed.
overlay_check=$(awk '
  /^fixture: applying quality 1$/ { low = 1 }
  /^Creating RTs \[bb = / {
    size = $0; gsub(/[^0-9]+/, " ", size); split(size, part, " "); w = part[1]; h = part[2]
    if (w > 0 && h > 0) { want = sprintf("%d x %d, format %d", int(w / 2), int(h / 2), low ? 26 : 21); pending = 1 }
  }
  /^Overlay target created / {
    made++; live++
    if (live > 1) { print "made twice without a release"; exit }
    got = $0; sub(/^Overlay target created \[/, "", got); sub(/\]$/, "", got)
    if (pending && got != want) { print "made as [" got "] for [" want "]"; exit }
    pending = 0
  }
  /^Overlay target released$/ { freed++; live-- }
  /^Device reset done$/ && pending { print "targets made without the overlay target"; exit }
  END { if (made < 2) print "made " made " times"; else if (live != 0) print made " made but " freed " freed" }
' "$ordered")
[ -z "$overlay_check" ] || fail "overlay target: $overlay_check: $(grep -E "^(Overlay|Creating RTs|fixture)" "$ordered" | tr '\n' '|')"
after_fixture=$(sed -n '/fixture: applying quality 1/,$p' "$ordered")
echo "$after_fixture" | grep -q "^Overlay target created \[[0-9]* x [0-9]*, format 26\]" \
  || fail "no 16-bit overlay target after the quality change: $(echo "$after_fixture" | tr '\n' '|')"
echo "renderer lifecycle test passed"
