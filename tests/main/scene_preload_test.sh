#!/usr/bin/env bash
# Starts the program on a copy of the project's sample data whose default
# scene is "Shelter" (shelter_start.sh): its switch to that scene must
# preload "scenes/Shelter.ResList" on the resource thread (a texture, an
# animation and two templates, in the list's section order) and read
# "scenes/Shelter.BinaryScene" before the switch completes, with no load,
# template or scene error in the log.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
program="$1"
databuild="$2"
sample="$3"
source "$(dirname "$0")/shelter_start.sh"

work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT
log="$work/home/Documents/Kelderwick/ConsoleOutput.html"
fail() {
  echo "FAIL: $*" >&2
  echo "--- log ---" >&2
  sed -e 's/<[^>]*>//g' "$log" 2>/dev/null | tail -n 60 >&2 || true
  echo "--- output ---" >&2
  tail -n 20 "$work/out.txt" >&2 2>/dev/null || true
  exit 1
}

mkdir -p "$work/install/bin" "$work/home" "$work/run" "$work/source"
cp -r "$sample/." "$work/source/"
shelter_start "$work/source"
"$databuild" "$work/source" "$work/install" > "$work/databuild.txt" 2>&1 || { cat "$work/databuild.txt"; exit 1; }
cp "$program" "$work/install/bin/kelderwick"

export HOME="$work/home"
unset XDG_RUNTIME_DIR XDG_DATA_HOME XDG_CONFIG_HOME XDG_DOCUMENTS_DIR DISPLAY WAYLAND_DISPLAY || true
(cd "$work/run" && exec "$work/install/bin/kelderwick" -console > "$work/out.txt" 2>&1) &
pid=$!

# Up to 60 s: the sanitized build on a loaded machine can take more than 10
# to reach its first tick, and a stop signal that the main loop leaves
# unanswered for three seconds (still loading) ends the program forcibly.
for _ in $(seq 1 600); do
  grep -q "DravonGameDelegate:OnAfterTick" "$log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended early"
  sleep 0.1
done
grep -q "DravonGameDelegate:OnAfterTick" "$log" 2>/dev/null || fail "the game did not tick within 60 s"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status after SIGTERM"
sed -e 's/<[^>]*>//g' "$log" > "$work/log.txt"

expected=(
  "Main.lua: Game:OnSwitchScene Shelter"
  "PreloadResources begin"
  "Resource loaded successfully (Checker_16x16.dds)"
  "Resource loaded successfully (Sway)"
  "Resource loaded successfully (templates/Shelter/Lamp)"
  "Resource loaded successfully (templates/Props/Barrel)"
  "PreloadResources end."
  "Scene deserialized in"
  "Scene switched in"
)
line=0
for text in "${expected[@]}"; do
  found=$(awk -v from="$line" -v text="$text" 'NR > from && index($0, text) { print NR; exit }' "$work/log.txt")
  [ -n "$found" ] || fail "\"$text\" missing or out of order"
  line="$found"
done
# Only shaders whose family has no source yet may fail to load: built-in
# ones and those the scene's graphs and particles ask for; and the fonts of
# the developer console and of the sample menu, which come with the
# language pack that this test does not install.
failed="$(grep "Resource loading failed" "$work/log.txt" | grep -v -E "Resource loading failed \((CollisionVis|DeferredComposition|Graph|Light|LightFinalComponents|MeshOutlines|MeshShadowMap|MeshWireframe|Particle)/[0-9A-Fa-f]{32}\.(vs|ps)_3_0\)" |
  grep -v -F -e "Resource loading failed (_system.ttf)" -e "Resource loading failed (dejavusans)" || true)"
[ -z "$failed" ] || fail "the log reports \"$(echo "$failed" | head -1)\""
for error in "Cannot preload" "not created!" "Unable to load template" \
  "Unable to register template" "Unable to open" "is truncated" "Unable to find template" "BinaryScene:" \
  "Unable to deserialize entity pointer"; do
  if grep -q "$error" "$work/log.txt"; then fail "the log reports \"$error\""; fi
done
echo "scene preload test passed"
