#!/usr/bin/env bash
# The run the sample starts under Xvfb (program_display.sh): the program
# enters the state "Game" at start-up, before any scene, and the Shelter is
# its first scene:
#  - the log holds the state line "Game" alone, and the day flow's first
#    state, begun once the Shelter has loaded (the Shelter has "Home"):
#    "[DRAVONFLOWSTATE_SCAVENGE] OnEnter" after "Game", and no other flow
#    state entered;
#  - the Shelter still runs under the state (its script finds the hall's
#    lamp) and no recipe of the HUD or the cinematic tools is missing.
# The shipped program is a final build: it prepares no run at its start (a
# development build does, and logs the "INITIAL SETUP" block; the delegate's
# tests show that start).
# Arguments: the program, the data build tool, the sample data folder, the
# picture tool (unused), the language-pack tool, DejaVu Sans.
set -euo pipefail
program="$1"
databuild="$2"
sample="$3"
langpack="$5"
dejavu="$6"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/program_display.sh"

work="$(mktemp -d)"
trap 'display_cleanup; rm -rf "$work"' EXIT
# The log's lines end in CR LF; the state lines are compared whole.
plain_log() {
  sed -e 's/<[^>]*>//g' -e 's/&gt;/>/g' -e 's/&lt;/</g' -e 's/&quot;/"/g' -e 's/&amp;/\&/g' -e 's/\r$//' \
    "$work/home/Documents/Kelderwick/ConsoleOutput.html" > "$work/log.txt" 2>/dev/null || true
}
fail() { echo "FAIL: $*" >&2; plain_log; tail -n 60 "$work/log.txt" >&2 || true; exit 1; }

display_fixture_lua="$(cat <<'LUA'
-- Test fixture: the Shelter without the sample menu in front of it.
ShowSampleMenuAtStart = false
LUA
)
$display_look_settled_lua"
display_install_sample "$work" "$program" "$databuild" "$sample" "$langpack" "$dejavu"

display_start
display_start_program "$work/install" "$work/home" -console
display_wait_for_first_scene
display_wait_for_log "Main.lua: the scene's look has settled"
display_stop_program
plain_log
if [ -n "${VX_KEEP_PICTURES:-}" ]; then cp "$work/log.txt" "$VX_KEEP_PICTURES/game-state-log.txt"; fi

line_of() { grep -nF -m 1 "$1" "$work/log.txt" | cut -d: -f1 || true; }
states=$(grep -xE "(Game|Menu|Ending)" "$work/log.txt" | tr '\n' ' ' || true)
echo "the state lines: $states"
[ "$states" = "Game " ] || fail "the state lines are \"$states\", not \"Game \""
game_line=$(grep -nx "Game" "$work/log.txt" | head -1 | cut -d: -f1)
flow_line=$(line_of "[DRAVONFLOWSTATE_SCAVENGE] OnEnter")
shelter_line=$(line_of "Shelter.lua: found HallLamp")
[ -n "$flow_line" ] || fail "the day flow did not enter its first state"
[ "$game_line" -lt "$flow_line" ] || fail "the flow's first state came before the state \"Game\""
entered=$(grep -E "^\[DRAVONFLOWSTATE_[A-Z]+\] OnEnter" "$work/log.txt" | tr '\n' ' ' || true)
[ "$entered" = "[DRAVONFLOWSTATE_SCAVENGE] OnEnter " ] || fail "the flow states entered are \"$entered\""
[ -n "$shelter_line" ] || fail "the Shelter's script did not run under the state \"Game\""
for error in "LUA: error" "not function" "Recipe [UI/GameUI]" "Recipe [UI/CinematicSequencesUI]" \
  "Recipe [UI/CinematicsUI]" "Unable to find template"; do
  if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
done
echo "game state test passed"
