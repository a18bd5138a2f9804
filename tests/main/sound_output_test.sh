#!/usr/bin/env bash
# The game heard as a player would: the program runs on the sample data with
# OpenAL Soft's wave writer as its audio device (ALSOFT_DRIVERS=wave, the
# file named by a configuration of the test's own), and the sound it wrote
# must hold what the main script plays at start: the sample tone from memory
# (one second of 440 Hz), a pause, then the sample music streamed from disk
# (its first bar's melody note at 329.63 Hz), without a gap while it plays.
# The tone starts once its data is loaded, the music a fixed time after it
# was asked for, so each is found by its own onset, told apart by pitch from
# the scene's ambient sounds, which start whenever the scene has loaded (the
# stove fire's crackle, low and without those pitches). Then the Shelter scene's
# ambient sound, the generator's hum (1,250 Hz, looping; its entry waits six
# seconds before its first play), must be heard louder in the right channel:
# its entity stands to the right of the sound listener, which follows the
# camera.
# The Shelter's own sound comes next. Its intro sequence ends by starting the
# shelter's music, the evening tune (its held note at 466.16 Hz, on the music
# channel 6), and the shelter's ambience, the draught (1,930 Hz, group
# "SHELTER", on channel 2): the tune must start after the intro, and fall
# silent when the test's script mutes channel 6 four seconds of game time
# after the intro, while the main script's music on its own channel 5 plays
# on. The first morning keeps the effect channels silent until its camera
# flight (short in the copy); the draught must then rise second by second
# under its group's fade-in, which the copy stretches to a minute: the fade
# runs on the engine's clock from the morning's start, the channels open
# after seconds of game time, and a loaded machine drawing slow frames
# stretches those into many more seconds of the engine's. The scene's
# ambient sounds follow the same fade (their channel's scale), so the hum
# below is heard at a part of its level.
# Arguments: the program, the data build tool, the sample data folder, the
# wave probe (vx_wave_probe).
set -euo pipefail
program="$1"
databuild="$2"
sample="$3"
probe="$4"
source "$(dirname "$0")/shelter_start.sh"

work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; echo "--- log ---" >&2; sed -e 's/<[^>]*>//g' "$log" 2>/dev/null | tail -n 40 >&2 || true; exit 1; }

mkdir -p "$work/install/bin" "$work/home" "$work/run" "$work/source"
# The intro video's tone would share the first seconds with the sample tone
# (it has a test of its own): the fixture starts without it.
cp -r "$sample/." "$work/source/"
# The Shelter's sounds are heard: the copy starts there.
shelter_start "$work/source"
shelter_short_camera_flight "$work/source"
groups="$work/source/common/SoundGroupsConfig.bin.xml"
sed -i '/Value="SHELTER"/,/<\/Entry>/ s|<Entry Value="4096" />|<Entry Value="61440" />|' "$groups"
grep -q '<Entry Value="61440" />' "$groups" || fail "the copy's SHELTER group has no 4 s fade to stretch"
printf '\n-- Test fixture: no intro video.\nPlayIntroVideoAtStart = false\n' >> "$work/source/common/scripts/Main.lua"
cat >> "$work/source/common/scripts/Main.lua" <<'LUA'
-- Test fixture: four seconds of game time after the Shelter's intro has
-- played, the music channel (6) is muted.
local fixtureIntroSeen = false
local fixtureAfterIntro = 0
local fixtureMusicMuted = false
local fixtureOnAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureOnAfterTick(self)
    if fixtureMusicMuted then return end
    if gSequenceSystem:IsSkippableSequenceRunning() then
        fixtureIntroSeen = true
    elseif fixtureIntroSeen then
        fixtureAfterIntro = fixtureAfterIntro + gGame:GetElapsedGameTime()
        if fixtureAfterIntro >= 4 then
            fixtureMusicMuted = true
            gSoundEngine:SetChannelVolume(6, 0.0, 0.0, 0)
            gConsole:Print("Main.lua: fixture: the music channel is muted")
        end
    end
end
LUA
"$databuild" "$work/source" "$work/install" > "$work/databuild.txt" 2>&1 || { cat "$work/databuild.txt"; exit 1; }
cp "$program" "$work/install/bin/kelderwick"

printf '[wave]\nfile = %s\n' "$work/sound.wav" > "$work/alsoft.conf"
export HOME="$work/home" ALSOFT_DRIVERS=wave ALSOFT_CONF="$work/alsoft.conf" SDL_VIDEODRIVER=offscreen
unset XDG_RUNTIME_DIR XDG_DATA_HOME XDG_CONFIG_HOME XDG_DOCUMENTS_DIR DISPLAY WAYLAND_DISPLAY || true

log="$work/home/Documents/Kelderwick/ConsoleOutput.html"
(cd "$work/run" && exec "$work/install/bin/kelderwick" -console > "$work/out.txt" 2>&1) &
pid=$!
for _ in $(seq 1 200); do
  grep -q "playing the sample tone" "$log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended early"
  sleep 0.1
done
grep -q "playing the sample tone" "$log" || fail "the main script played nothing"
# The writer runs at the pace of a real device: the tone, the pause, almost
# two bars of music, and a few seconds of the hum with the music. The hum
# starts after a delay of game time, which a loaded machine drawing slow
# frames stretches: the program logs the hum's sound as it starts it.
for _ in $(seq 1 900); do
  grep -q "Loading sound: Ambient_Generator.ogg" "$log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended early"
  sleep 0.1
done
grep -q "Loading sound: Ambient_Generator.ogg" "$log" || fail "the scene's hum never started"
# Then the music channel's mute, and enough of the ambience's rise after it.
for _ in $(seq 1 900); do
  grep -q "fixture: the music channel is muted" "$log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended early"
  sleep 0.1
done
grep -q "fixture: the music channel is muted" "$log" || fail "the intro never ended"
sleep 9
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"
[ -s "$work/sound.wav" ] || fail "the wave writer wrote nothing"

echo "written: $("$probe" "$work/sound.wav" length) s"
onset=$("$probe" "$work/sound.wav" toneonset 440 0.05 0)
[ "$onset" != none ] || fail "the tone is not heard"
echo "first sound at $onset s"
at() { awk -v a="$onset" -v b="$1" 'BEGIN { printf "%.3f", a + b }'; }
# check <name> <value> <op> <limit>
check() {
  awk -v v="$2" -v l="$4" -v op="$3" 'BEGIN { exit !((op == ">" && v > l) || (op == "<" && v < l)) }' \
    || fail "$1: $2, expected $3 $4"
  echo "$1: $2"
}
# The writer keeps real time: on a loaded machine (the sanitizer runs) the
# mixer may miss a period now and then, which leaves short gaps, so the
# limits leave room for those while still telling the sounds apart.
check "tone level" "$("$probe" "$work/sound.wav" level "$(at 0.1)" "$(at 0.9)")" ">" 0.1
check "tone share of 440 Hz" "$("$probe" "$work/sound.wav" tone "$(at 0.1)" "$(at 0.9)" 440)" ">" 0.6
check "tone share of 400 Hz" "$("$probe" "$work/sound.wav" tone "$(at 0.1)" "$(at 0.9)" 400)" "<" 0.05
# The tone ends where a tenth of a second without it starts; a missed mixing
# period inside it only moves its end a little.
end=$("$probe" "$work/sound.wav" tonequiet 440 0.01 "$(at 0.5)" 0.1)
[ "$end" != none ] || fail "the tone does not end"
check "tone length" "$(awk -v a="$onset" -v b="$end" 'BEGIN { printf "%.3f", b - a }')" ">" 0.95
check "tone length" "$(awk -v a="$onset" -v b="$end" 'BEGIN { printf "%.3f", b - a }')" "<" 1.3
music=$("$probe" "$work/sound.wav" toneonset 329.63 0.02 "$end")
[ "$music" != none ] || fail "no music after the tone"
echo "music from $music s"
after() { awk -v a="$music" -v b="$1" 'BEGIN { printf "%.3f", a + b }'; }
check "pause before the music" "$(awk -v a="$end" -v b="$music" 'BEGIN { printf "%.3f", b - a }')" ">" 0.1
for window in 0 0.5 1.0 1.5 2.0 2.5 3.0; do
  check "music level from ${window} s" \
    "$("$probe" "$work/sound.wav" level "$(after "$window")" "$(after "$window" | awk '{ printf "%.3f", $1 + 0.5 }')")" ">" 0.03
done
check "music's first note, share of 329.63 Hz" \
  "$("$probe" "$work/sound.wav" tone "$(after 0.1)" "$(after 0.4)" 329.63)" ">" 0.25
check "music's first note, share of 440 Hz" "$("$probe" "$work/sound.wav" tone "$(after 0.1)" "$(after 0.4)" 440)" "<" 0.05
# The hum, told apart from the music by its pitch, in the seconds before the
# program was stopped; it started about seven seconds after the tone.
length=$("$probe" "$work/sound.wav" length)
hum_from=$(awk -v l="$length" 'BEGIN { printf "%.3f", l - 3.0 }')
hum_to=$(awk -v l="$length" 'BEGIN { printf "%.3f", l - 1.0 }')
check "hum starts after the checks above" "$(awk -v a="$hum_from" -v b="$(after 4.0)" 'BEGIN { printf "%.3f", a - b }')" ">" 0
hum_left=$("$probe" "$work/sound.wav" left amplitude "$hum_from" "$hum_to" 1250)
hum_right=$("$probe" "$work/sound.wav" right amplitude "$hum_from" "$hum_to" 1250)
check "hum on the right, amplitude of 1,250 Hz" "$hum_right" ">" 0.01
check "hum on the left, amplitude of 1,250 Hz" "$hum_left" "<" "$hum_right"
check "hum's right over left" "$(awk -v l="$hum_left" -v r="$hum_right" 'BEGIN { printf "%.3f", (l > 0 ? r / l : 1000) }')" ">" 1.5

# first_window <hz> <from> <above|below> <level>: the start of the first
# half-second window from <from> on (in steps of a hundredth of a second)
# whose <hz> component is above or below <level>, or "none". Half a second
# tells the held notes apart from their neighbours, which a shorter window
# blurs. One probe run scans the whole file: a probe per step reads the file
# hundreds of times, minutes on a loaded machine's sanitized build.
first_window() {
  if [ "$3" = below ]; then
    "$probe" "$work/sound.wav" tonequiet "$1" "$4" "$2" 0.5
    return
  fi
  local middle
  middle=$("$probe" "$work/sound.wav" toneonset "$1" "$4" "$2" 0.5)
  if [ "$middle" = none ]; then echo none; else awk -v m="$middle" 'BEGIN { printf "%.3f", m - 0.25 }'; fi
}
plus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a + b }'; }
# The shelter's music: the intro's 3.5 s of game time come first.
tune=$(first_window 466.16 "$end" above 0.02)
[ "$tune" != none ] || fail "the shelter's music is not heard"
echo "shelter music from $tune s"
check "shelter music after the intro, seconds after the tone" "$(plus "$tune" "-$onset")" ">" 3.0
check "shelter music's held note, amplitude" "$("$probe" "$work/sound.wav" amplitude "$(plus "$tune" 0.75)" \
  "$(plus "$tune" 2.25)" 466.16)" ">" 0.03
muted=$(first_window 466.16 "$(plus "$tune" 1.0)" below 0.005)
[ "$muted" != none ] || fail "the shelter's music went on when its channel was muted"
echo "music channel muted from $muted s"
check "shelter music before its channel was muted, seconds" "$(plus "$muted" "-$tune")" ">" 2.0
check "shelter music once its channel was muted, amplitude" "$("$probe" "$work/sound.wav" amplitude \
  "$(plus "$muted" 0.5)" "$(plus "$muted" 1.5)" 466.16)" "<" 0.005
check "the main script's music on channel 5 meanwhile, level" "$("$probe" "$work/sound.wav" level \
  "$(plus "$muted" 0.5)" "$(plus "$muted" 1.5)")" ">" 0.03
# The shelter's ambience, heard once the effect channels open (within a
# second), then rising under its group's fade: every second louder than the
# one before (within what a missed mixing period takes away).
draught=$(first_window 1930 "$end" above 0.003)
[ "$draught" != none ] || fail "the shelter's ambience is not heard"
echo "ambience from $draught s"
previous=""
first=""
for second in 0 1 2 3 4 5; do
  from=$(plus "$draught" "$(plus 1.5 "$second")")
  amplitude=$("$probe" "$work/sound.wav" amplitude "$from" "$(plus "$from" 1.0)" 1930)
  if [ -z "$first" ]; then
    first="$amplitude"
    check "ambience from 1.5 s, amplitude of 1,930 Hz" "$amplitude" ">" 0.003
  else
    check "ambience from $(plus 1.5 "$second") s, amplitude of 1,930 Hz" "$amplitude" ">" \
      "$(awk -v p="$previous" 'BEGIN { printf "%.4f", p * 0.97 }')"
  fi
  previous="$amplitude"
done
check "ambience's rise over five seconds" "$(awk -v a="$first" -v b="$previous" 'BEGIN { printf "%.3f", b / a }')" \
  ">" 1.03
echo "sound output test passed"
