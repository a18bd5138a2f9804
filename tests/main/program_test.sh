#!/usr/bin/env bash
# Starts the program on fixture data with a temporary home and no runtime
# folder ($XDG_RUNTIME_DIR): the game's delegate must log its banner, read
# the sample's configuration files in their table order and ask the main
# script for the scene's parameters, its scripts must be called in the
# delegate's order, the sample's dialogue library read from the common
# container, the first scene switched to, SIGTERM must end it cleanly, a second
# instance must give way to the first, the built-in shaders that have a
# source must compile on the first start and come from the compiled cache on
# the next, a script's shader reload must do nothing (the shipped build), and
# a start without a mandatory data
# container must fail with a non-zero status, naming the file on standard
# error without "-console".
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
program="$1"
databuild="$2"
sample="$3"

work="$(mktemp -d)"
first=""
cleanup() {
  if [ -n "$first" ] && kill -0 "$first" 2>/dev/null; then kill -KILL "$first"; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; echo "--- program output ---" >&2; cat "$work/out.txt" >&2 || true; exit 1; }

# Fixture data: the sample data with a test scene as the default scene.
mkdir -p "$work/source" "$work/install/bin" "$work/home" "$work/first" "$work/second" "$work/broken"
cp -r "$sample/." "$work/source/"
sed -i 's|<Prop Name="Default scene" Value="[^"]*" />|<Prop Name="Default scene" Value="TestScene" />|' \
  "$work/source/common/Project.ConfigBin.xml"
# The game asks the shader manager to reload from a script: the shipped
# (standalone) program has nothing to reload and must return at once.
sed -i 's|^    Log("Game:OnAfterInit")$|    Log("Game:OnAfterInit") gShaderManager:ReloadShaders() Log("ReloadShaders returned")|' \
  "$work/source/common/scripts/Main.lua"
grep -q "gShaderManager:ReloadShaders()" "$work/source/common/scripts/Main.lua" \
  || { echo "FAIL: the sample Main.lua has no Game:OnAfterInit line to extend" >&2; exit 1; }
"$databuild" "$work/source" "$work/install" > "$work/databuild.txt" 2>&1 || { cat "$work/databuild.txt"; exit 1; }
# The program looks for its data in its folder's parent.
cp "$program" "$work/install/bin/kelderwick"

export HOME="$work/home"
unset XDG_RUNTIME_DIR XDG_DATA_HOME XDG_CONFIG_HOME XDG_DOCUMENTS_DIR DISPLAY WAYLAND_DISPLAY || true

(cd "$work/first" && exec "$work/install/bin/kelderwick" -console > "$work/out.txt" 2> "$work/err.txt") &
first=$!

# Wait until the game runs its steps. The log in the user folder is written
# line by line.
log="$work/home/Documents/Kelderwick/ConsoleOutput.html"
# Up to 60 s: a sanitized build on a loaded machine may need most of that.
for _ in $(seq 1 600); do
  grep -q "DravonGameDelegate:OnAfterTick" "$log" 2>/dev/null && break
  kill -0 "$first" 2>/dev/null || fail "the program ended early"
  sleep 0.1
done
grep -q "DravonGameDelegate:OnAfterTick" "$log" || fail "no simulation step ran"

# A second instance, started from another folder, gives way at once.
(cd "$work/second" && "$work/install/bin/kelderwick" -console > "$work/second.txt" 2>&1) \
  || fail "the second instance did not end with 0"
grep -q "previous game window found - bye" "$work/second/init.txt" \
  || fail "the second instance did not report the first"
kill -0 "$first" 2>/dev/null || fail "the first instance ended with the second"
# Without a runtime folder the lock lies in a folder of the program's own,
# private to the user.
lockdir="$work/home/.local/share/orvanta"
[ -f "$lockdir/Kelderwick.lock" ] || fail "no instance lock in $lockdir"
[ "$(stat -c %a "$lockdir")" = 700 ] || fail "the lock folder is not private: $(stat -c %a "$lockdir")"

kill -TERM "$first"
status=0
wait "$first" || status=$?
first=""
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"

# The log holds the lines of the whole run, in order.
[ -f "$log" ] || fail "no ConsoleOutput.html in the user folder"
sed -e 's/<[^>]*>//g' "$log" > "$work/log.txt"

expected=(
  "Initializing VornexRenderer..."
  "Rendering device initialization started"
  "VornexRenderer initialized"
  "Loading script file: Main.lua"
  "Main.lua: loaded"
  "[ KELDERWICK 6.0.0 ]"
  "Main.lua: Game:OnInit"
  "Main.lua: DravonGameDelegate:LoadSceneParams"
  "Reading configuration MainConfig.bin"
  "Reading configuration ScenariosConfig.bin"
  "Reading configuration CustomContentConfig.bin"
  "Reading configuration ScavengeLocationsConfig.bin"
  "Reading configuration WinterConfig.bin"
  "Reading configuration LootGeneratorsConfig.bin"
  "Reading configuration HeritageConfig.bin"
  "Reading configuration ItemConfig.bin"
  "Reading configuration TradingConfig.bin"
  "Reading configuration ScavengeReturnConfig.bin"
  "Reading configuration DiaryConfig.bin"
  "Reading configuration StoryEventConfig.bin"
  "Reading configuration EmotionalInfluenceConfig.bin"
  "Reading configuration SickAndHeatConfig.bin"
  "Reading configuration ArchetypesConfig.bin"
  "Reading configuration SmartObjectsConfig.bin"
  "Reading configuration TriggerConfig.bin"
  "Reading configuration SpeechesConfig.bin"
  "Reading configuration GraphicsConfig.bin"
  "Reading configuration RadioConfig.bin"
  "Reading configuration SoundGroupsConfig.bin"
  "Reading configuration SoundConfig.bin"
  "Reading configuration VisitsConfig.bin"
  "Reading configuration ComfortConfig.bin"
  "Reading configuration StimulantsConfig.bin"
  "Reading configuration DLCConfig.bin"
  "Sound table loaded"
  "Dialogues loaded: 4 dialogues"
  "Main.lua: Game:OnAfterInit"
  "Main.lua: ReloadShaders returned"
  "Main.lua: Game:OnSwitchScene TestScene"
  "Main.lua: Game:OnSwitchSceneAfterNetEntitiesDestroyed"
  "Main.lua: Game:OnDuringSwitchScene"
  "Main.lua: Game:OnAfterSwitchScene"
  "Scene switched in"
  "Main.lua: DravonGameDelegate:OnTickInput"
  "Main.lua: DravonGameDelegate:OnTick"
  "Main.lua: DravonGameDelegate:OnAfterTick"
  "gGame::Quit"
  "Main.lua: DravonGameDelegate:OnQuit"
  "Game closing..."
  "Main.lua: Game:OnClose"
  "Main.lua: Game:OnAfterClose"
  "Game closed"
  "VornexEngine closing..."
  "VornexRenderer closing..."
  "_CloseDX waiting for jobs"
  "_CloseDX All done!!!"
  "VornexRenderer closed"
  "VornexEngine closed"
)
line=0
for text in "${expected[@]}"; do
  found=$(awk -v from="$line" -v text="$text" 'NR > from && index($0, text) { print NR; exit }' "$work/log.txt")
  [ -n "$found" ] || fail "\"$text\" missing or out of order"
  line="$found"
done
if grep -q "LUA: error" "$work/log.txt"; then fail "a script call failed"; fi
# The frame's start and its smooth tick are the game's own: its delegate
# hands neither to the scripts.
for hook in OnBigFrameTick OnSmoothTick; do
  if grep -qF "DravonGameDelegate:$hook" "$work/log.txt"; then fail "the script's $hook ran"; fi
done
# The game's delegate read each of the sample's configuration files once,
# and no other: the others have no file in the sample.
[ "$(grep -c "Reading configuration " "$work/log.txt")" -eq 29 ] \
  || fail "configuration reads: $(grep "Reading configuration " "$work/log.txt" | tr '\n' ';')"
# No sample configuration file is refused or damaged.
if grep -q "Configuration .* \(cannot be read\|is damaged\)" "$work/log.txt"; then
  fail "a configuration file was refused: $(grep "Configuration .* \(cannot be read\|is damaged\)" "$work/log.txt" | head -1)"
fi
# Every item the trader offers, demands or keeps back is defined.
if grep -q "non-existing item\|Equipment element with name: .* not found" "$work/log.txt"; then
  fail "an item the sample names is not defined: $(grep "non-existing item\|Equipment element with name" "$work/log.txt" | head -1)"
fi
# Every render task was framed and read exactly.
if grep -q "Unknown VR task\|of its [0-9]* bytes" "$work/log.txt"; then fail "a render task was misread"; fi
grep -q "^bye" "$work/first/init.txt" || fail "the start-up log does not end with bye"

# Shaders on this first start: the definitions load and every variant stage
# of the built-in table's families compiles, one line each; no source is
# missing. The standalone reload logged nothing.
grep -q "ShaderManager::Init" "$work/log.txt" || fail "the shader manager did not start"
for text in "Unable to load shader definition file" "with options" "HLSL error while compiling" \
            "Shader program" "Reloading shaders"; do
  if grep "$text" "$work/log.txt" | grep -v "^Compiling shader" | grep -q .; then
    fail "unexpected shader line: $(grep "$text" "$work/log.txt" | grep -v "^Compiling shader" | head -1)"
  fi
done
compiled_variants=(
  "BlurComposition (pixel) with options ''"
  "BlurComposition (pixel) with options 'SATURATION'"
  "BlurComposition (vertex) with options ''"
  "Font (pixel) with options ''"
  "Font (pixel) with options 'OUTLINES'"
  "Font (vertex) with options ''"
  "LightCubeGeneration (pixel) with options ''"
  "LightCubeGeneration (pixel) with options 'MASK'"
  "LightCubeGeneration (vertex) with options ''"
  "Light (pixel) with options 'HARDWARE_DEPTH LOWSPEC MASK POINT'"
  "Light (pixel) with options 'HARDWARE_DEPTH LOWSPEC MASK SPOT'"
  "Light (pixel) with options 'HARDWARE_DEPTH LOWSPEC POINT'"
  "Light (pixel) with options 'HARDWARE_DEPTH LOWSPEC SPOT'"
  "Light (pixel) with options 'HARDWARE_DEPTH LOWSPEC TUBE'"
  "Light (pixel) with options 'HARDWARE_DEPTH MASK POINT'"
  "Light (pixel) with options 'HARDWARE_DEPTH MASK SPOT'"
  "Light (pixel) with options 'HARDWARE_DEPTH POINT'"
  "Light (pixel) with options 'HARDWARE_DEPTH SPOT'"
  "Light (pixel) with options 'HARDWARE_DEPTH TUBE'"
  "Light (vertex) with options 'POINT'"
  "Light (vertex) with options 'SPOT'"
  "Light (vertex) with options 'TUBE'"
  "LightFinalComponents (pixel) with options 'HARDWARE_DEPTH LOWSPEC MASK SHADOWMAP SHADOWMAP_FILTERING'"
  "LightFinalComponents (pixel) with options 'HARDWARE_DEPTH LOWSPEC MASK SHADOWMAP'"
  "LightFinalComponents (pixel) with options 'HARDWARE_DEPTH LOWSPEC MASK'"
  "LightFinalComponents (pixel) with options 'HARDWARE_DEPTH LOWSPEC SHADOWMAP SHADOWMAP_FILTERING'"
  "LightFinalComponents (pixel) with options 'HARDWARE_DEPTH LOWSPEC SHADOWMAP'"
  "LightFinalComponents (pixel) with options 'HARDWARE_DEPTH LOWSPEC'"
  "LightFinalComponents (pixel) with options 'HARDWARE_DEPTH MASK SHADOWMAP SHADOWMAP_FILTERING'"
  "LightFinalComponents (pixel) with options 'HARDWARE_DEPTH MASK SHADOWMAP'"
  "LightFinalComponents (pixel) with options 'HARDWARE_DEPTH MASK'"
  "LightFinalComponents (pixel) with options 'HARDWARE_DEPTH SHADOWMAP SHADOWMAP_FILTERING'"
  "LightFinalComponents (pixel) with options 'HARDWARE_DEPTH SHADOWMAP'"
  "LightFinalComponents (pixel) with options 'HARDWARE_DEPTH'"
  "LightFinalComponents (vertex) with options ''"
  "MeshShadowMap (pixel) with options ''"
  "MeshShadowMap (pixel) with options 'ALPHA_TEST'"
  "MeshShadowMap (vertex) with options ''"
  "MeshShadowMap (vertex) with options 'ALPHA_TEST DISTORTION INSTANCING SKINNING'"
  "MeshShadowMap (vertex) with options 'ALPHA_TEST DISTORTION INSTANCING'"
  "MeshShadowMap (vertex) with options 'ALPHA_TEST DISTORTION SKINNING'"
  "MeshShadowMap (vertex) with options 'ALPHA_TEST DISTORTION'"
  "MeshShadowMap (vertex) with options 'ALPHA_TEST INSTANCING SKINNING'"
  "MeshShadowMap (vertex) with options 'ALPHA_TEST INSTANCING'"
  "MeshShadowMap (vertex) with options 'ALPHA_TEST SKINNING'"
  "MeshShadowMap (vertex) with options 'ALPHA_TEST'"
  "MeshShadowMap (vertex) with options 'DISTORTION INSTANCING SKINNING'"
  "MeshShadowMap (vertex) with options 'DISTORTION INSTANCING'"
  "MeshShadowMap (vertex) with options 'DISTORTION SKINNING'"
  "MeshShadowMap (vertex) with options 'DISTORTION'"
  "MeshShadowMap (vertex) with options 'INSTANCING SKINNING'"
  "MeshShadowMap (vertex) with options 'INSTANCING'"
  "MeshShadowMap (vertex) with options 'SKINNING'"
  "CollisionVis (pixel) with options ''"
  "DeferredComposition (pixel) with options 'HARDWARE_DEPTH'"
  "DeferredComposition (vertex) with options ''"
  "GaussBlur (pixel) with options 'GLOW_BLUR_CLAMP'"
  "GaussBlur (vertex) with options ''"
  "SSAOBlur (pixel) with options 'FINAL_PASS HARDWARE_DEPTH'"
  "SSAOBlur (pixel) with options 'HARDWARE_DEPTH'"
  "SSAOBlur (vertex) with options ''"
  "SSAOPrepare (pixel) with options 'HARDWARE_DEPTH USE_NORMAL_MAPS'"
  "SSAOPrepare (pixel) with options 'HARDWARE_DEPTH'"
  "SSAOPrepare (vertex) with options ''"
  "CollisionVis (vertex) with options ''"
  "MeshOutlines (pixel) with options ''"
  "MeshOutlines (vertex) with options ''"
  "MeshOutlines (vertex) with options 'SKINNING'"
  "MeshWireframe (pixel) with options ''"
  "MeshWireframe (vertex) with options ''"
  "MeshWireframe (vertex) with options 'SKINNING'"
  "Dilate (pixel) with options ''"
  "Dilate (pixel) with options 'MOBILEVIS'"
  "Dilate (vertex) with options ''"
  "Dilate (vertex) with options 'MOBILEVIS'"
  "PostprocessOutlines (pixel) with options ''"
  "PostprocessOutlines (pixel) with options 'LOW_SPEC_MODE LUM_IN_ALPHA'"
  "PostprocessOutlines (pixel) with options 'LOW_SPEC_MODE'"
  "PostprocessOutlines (pixel) with options 'LUM_IN_ALPHA'"
  "PostprocessOutlines (vertex) with options ''"
  "MobilePostprocessOutlines (pixel) with options ''"
  "MobilePostprocessOutlines (vertex) with options ''"
  "SimpleShader (pixel) with options ''"
  "SimpleShader (pixel) with options 'CLAMP_OUTPUT TEXTURE'"
  "SimpleShader (pixel) with options 'TEXTURE'"
  "SimpleShader (pixel) with options 'VERTEX_COLOR'"
  "SimpleShader (vertex) with options ''"
  "SimpleShader (vertex) with options 'TEXTURE'"
  "SimpleShader (vertex) with options 'VERTEX_COLOR'"
  "UI (pixel) with options ''"
  "UI (pixel) with options 'BLUR_AS_COLOR'"
  "UI (pixel) with options 'NO_TEXTURE'"
  "UI (vertex) with options ''"
  "UI (vertex) with options 'NO_TEXTURE'"
  "Video (pixel) with options ''"
  "Video (vertex) with options ''"
  "FXAA (pixel) with options ''"
  "FXAA (vertex) with options ''"
  "GlowSource (pixel) with options 'GLOW_BLUR_CLAMP'"
  "GlowSource (vertex) with options ''"
  "MobilePostprocess (pixel) with options 'ENABLED GLOW_BLUR_CLAMP RGB_SHIFT ZOOM_BLUR'"
  "MobilePostprocess (pixel) with options 'ENABLED GLOW_BLUR_CLAMP RGB_SHIFT'"
  "MobilePostprocess (pixel) with options 'ENABLED GLOW_BLUR_CLAMP ZOOM_BLUR'"
  "MobilePostprocess (pixel) with options 'ENABLED GLOW_BLUR_CLAMP'"
  "MobilePostprocess (pixel) with options 'GLOW_BLUR_CLAMP'"
  "MobilePostprocess (vertex) with options ''"
  "MobilePostprocess (vertex) with options 'ENABLED RGB_SHIFT ZOOM_BLUR'"
  "MobilePostprocess (vertex) with options 'ENABLED RGB_SHIFT'"
  "MobilePostprocess (vertex) with options 'ENABLED ZOOM_BLUR'"
  "MobilePostprocess (vertex) with options 'ENABLED'"
  "Postprocess (pixel) with options 'ENABLED GLOW_BLUR_CLAMP HARDWARE_DEPTH LOCAL_CONTRAST LOW_SPEC_MODE LUM_IN_ALPHA'"
  "Postprocess (pixel) with options 'ENABLED GLOW_BLUR_CLAMP HARDWARE_DEPTH LOCAL_CONTRAST LOW_SPEC_MODE'"
  "Postprocess (pixel) with options 'ENABLED GLOW_BLUR_CLAMP HARDWARE_DEPTH LOCAL_CONTRAST LUM_IN_ALPHA'"
  "Postprocess (pixel) with options 'ENABLED GLOW_BLUR_CLAMP HARDWARE_DEPTH LOCAL_CONTRAST'"
  "Postprocess (pixel) with options 'ENABLED GLOW_BLUR_CLAMP HARDWARE_DEPTH LOW_SPEC_MODE LUM_IN_ALPHA'"
  "Postprocess (pixel) with options 'ENABLED GLOW_BLUR_CLAMP HARDWARE_DEPTH LOW_SPEC_MODE'"
  "Postprocess (pixel) with options 'ENABLED GLOW_BLUR_CLAMP HARDWARE_DEPTH LUM_IN_ALPHA'"
  "Postprocess (pixel) with options 'ENABLED GLOW_BLUR_CLAMP HARDWARE_DEPTH'"
  "Postprocess (pixel) with options 'GLOW_BLUR_CLAMP HARDWARE_DEPTH'"
  "Postprocess (vertex) with options ''"
  "Postprocess (vertex) with options 'ENABLED'"
  "RGBShift (pixel) with options ''"
  "RGBShift (vertex) with options ''"
  "ZoomBlur (pixel) with options ''"
  "ZoomBlur (vertex) with options ''"
)
compiled="$(sed -n "s/^Compiling shader \(.*\) to file .*/\1/p" "$work/log.txt" | LC_ALL=C sort)"
[ "$compiled" = "$(printf '%s\n' "${compiled_variants[@]}" | LC_ALL=C sort)" ] \
  || fail "compiled shader variants differ from the built-in table's: $compiled"
[ "$(grep -c " compiled successfully" "$work/log.txt")" -eq "${#compiled_variants[@]}" ] \
  || fail "not every compiled variant reported success"
missing="$(sed -n "s/^Cannot load shader source \([A-Za-z0-9_]*\).*/\1/p" "$work/log.txt" | LC_ALL=C sort -u | tr '\n' ' ')"
[ -z "$missing" ] \
  || fail "shader sources missing: $missing"

# A later start reads the compiled shaders the first one cached.
rm -f "$log"
(cd "$work/first" && exec "$work/install/bin/kelderwick" -console > "$work/out.txt" 2> "$work/err.txt") &
first=$!
for _ in $(seq 1 600); do
  grep -q "DravonGameDelegate:OnAfterTick" "$log" 2>/dev/null && break
  kill -0 "$first" 2>/dev/null || fail "the second start ended early"
  sleep 0.1
done
kill -TERM "$first"
status=0
wait "$first" || status=$?
first=""
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM of the second start"
sed -e 's/<[^>]*>//g' "$log" > "$work/log2.txt"
grep -q "DravonGameDelegate:OnAfterTick" "$work/log2.txt" || fail "the second start ran no step"
if grep -q "^Compiling shader" "$work/log2.txt"; then fail "the second start compiled shaders again"; fi
# Each cached variant loads as a resource of its family's name, a file of
# the variant's hexadecimal key (a texture of a folder of the same name, as
# "UI/...", is no variant).
families="$(printf '%s\n' "${compiled_variants[@]}" | sed 's/ (.*//' | LC_ALL=C sort -u | paste -sd '|' | sed 's/|/\\|/g')"
cached="$(grep -c "^Resource loaded successfully (\($families\)/[0-9A-Fa-f]*\.[pv]s_3_0)" "$work/log2.txt")"
[ "$cached" -eq "${#compiled_variants[@]}" ] || fail "$cached cached shader variants loaded on the second start"

# A start without a mandatory container fails, and says which one, even
# without "-console" (no log file then).
rm "$work/install/voices.dat"
status=0
(cd "$work/broken" && exec "$work/install/bin/kelderwick" > "$work/broken.txt" 2> "$work/broken-err.txt") \
  || status=$?
[ "$status" -ne 0 ] || fail "a start without voices.dat ended with 0"
grep -q "Kelderwick cannot start: cannot open the game data: .*/install/voices.dat" "$work/broken-err.txt" \
  || { cat "$work/broken-err.txt" >&2; fail "standard error does not name the missing voices.dat"; }
[ ! -e "$work/broken/init.txt" ] || fail "a start without -console wrote init.txt"
echo "program test passed"
