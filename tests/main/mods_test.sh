#!/usr/bin/env bash
# The player's mods in the running program (headless), on the sample mods
# that the data build made ("databuild --mods", tests/game/content/mods) put
# into the "Mods" folder of a fresh user folder, with their "Mods.list":
# "Lantern Row" enabled, "The Quiet Cellar" disabled.
#  - Before the main script runs, the enabled mod is mounted: "CUSTOM
#    CONTENT: Monting mod "Lantern Row":", and its containers are added to
#    the game's own mounts ("Adding extra files to mounted container
#    .../Mods/LanternRow_common.dat at common", the same for its
#    "localizations"); the disabled mod is logged as disabled and none of
#    its files is added.
#  - The mod's "common" replaces the game's scripts/HomeStory.lua, which the
#    main script runs: the mod's script runs instead ("LanternRow: loaded"),
#    the other mod's does not.
#  - The mod's strings joined the language: the script logs its own key's
#    text and a game key the mod words anew, both as the mod gives them.
#  - The item configuration read the mod's item file (the one new item's
#    line).
#  - The script, in the sandbox, may write its note into the user folder,
#    and is refused with "Script write refused: <path>: ..." for the
#    program's folder, the game's data, the mods list and the mods'
#    containers (write, remove and rename); every one of those files is as
#    it was.
# Arguments: the program, the data build tool, the sample data folder, the
# language pack tool, the DejaVu Sans font (the English pack) and the built
# sample mods folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"
langpack="$4"
dejavu="$5"
mods="$6"

headless_prepare "$sample"
fail() {
  echo "FAIL: $*" >&2
  echo "--- log ---" >&2
  tail -n 80 "$work/log.txt" >&2 || true
  echo "--- standard error ---" >&2
  tail -n 40 "$work/err.txt" >&2 || true
  exit 1
}
for file in Mods.list LanternRow_common.dat LanternRow_common.idx LanternRow_localizations.dat \
  LanternRow_common.dat_items.dat QuietCellar_common.dat; do
  [ -f "$mods/$file" ] || fail "the built sample mods have no \"$file\""
done

# 30 ticks after the first, "fixture: done": the mods were mounted and the
# main script ran long before, and the stop signal meets a running loop.
cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: "fixture: done" once the game has run for 30 ticks.
local fixtureTicks = 0
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    fixtureTicks = fixtureTicks + 1
    if fixtureTicks == 30 then gConsole:Print("fixture: done") end
end
LUA
headless_install "$work" "$program" "$databuild"
headless_english_pack "$work" "$langpack" "$sample" "$dejavu"
user="$work/home/Documents/Kelderwick"
mkdir -p "$user/Mods"
cp "$mods"/* "$user/Mods/"

headless_start "$work"
headless_finish_fixture "$work"
sed -i -e 's/\r$//' "$work/log.txt"
log_text="$work/log.txt"

# Mounting, before the main script.
main_line=$(grep -nF "Main.lua: loaded" "$log_text" | head -1 | cut -d: -f1 || true)
[ -n "$main_line" ] || fail "the main script never ran"
line_of() { grep -nF -- "$1" "$log_text" | head -1 | cut -d: -f1 || true; }
mount_line=$(line_of 'CUSTOM CONTENT: Monting mod "Lantern Row":')
[ -n "$mount_line" ] || fail "the enabled mod was not mounted"
[ "$mount_line" -lt "$main_line" ] || fail "the mod was mounted after the main script ran"
grep -qF 'CUSTOM CONTENT: mod "The Quiet Cellar" is disabled.' "$log_text" || fail "the disabled mod was not logged as such"
for container in common localizations; do
  grep -qE "^Adding extra files to mounted container .*/Mods/LanternRow_$container\\.dat at $container\$" "$log_text" ||
    fail "LanternRow_$container.dat was not added to the game's \"$container\" mount"
done
if grep -F "Adding extra files to mounted container" "$log_text" | grep -qF "QuietCellar"; then
  fail "a file of the disabled mod was mounted: $(grep -F "Adding extra files" "$log_text" | grep -F QuietCellar | head -1)"
fi
echo "mounting: the enabled mod's containers added to the game's mounts before the main script, the disabled one left out"

# The mod's script in place of the game's, and its strings.
grep -qF "LanternRow: loaded" "$log_text" || fail "the mod's script did not run in place of the game's"
grep -qF "QuietCellar: loaded" "$log_text" && fail "the disabled mod's script ran"
grep -qxF "LanternRow: greeting: The lamps of Lantern Row are lit." "$log_text" ||
  fail "the mod's own string was not loaded: $(grep -F "LanternRow: greeting" "$log_text" | head -1)"
grep -qxF "LanternRow: the diary's empty day: Nothing happened today. The lamps burned low." "$log_text" ||
  fail "the mod's wording of a game string was not loaded: $(grep -F "empty day" "$log_text" | head -1)"
grep -qF "Equipment element with name: LampOil not found :<" "$log_text" ||
  fail "the item configuration did not read the mod's item file"
echo "the mod's script ran in place of the game's, with its strings; its item file was read"

# The sandbox: the note in the user folder, every other write refused.
grep -qxF "LanternRow: written locals/LanternRowNotes.txt" "$log_text" || fail "the mod could not write its note"
[ "$(cat "$user/LanternRowNotes.txt" 2>/dev/null)" = "The lamps were lit at dusk." ] || fail "the mod's note is not in the user folder"
for path in programDir/LanternRow.txt common/scripts/HomeStory.lua locals/Mods/Mods.list \
  locals/Mods/QuietCellar_common.dat locals/Mods/LanternRow_common.dat; do
  grep -qF "Script write refused: $path: " "$log_text" || fail "the write of \"$path\" was not refused"
done
for path in programDir/LanternRow.txt common/scripts/HomeStory.lua locals/Mods/Mods.list; do
  grep -qF "LanternRow: not written $path: " "$log_text" || fail "the script was not told that \"$path\" was refused"
done
grep -qF "LanternRow: done" "$log_text" || fail "the mod's script did not run to its end"
[ ! -e "$work/install/LanternRow.txt" ] || fail "the mod wrote into the program's folder"
cmp -s "$mods/Mods.list" "$user/Mods/Mods.list" || fail "the mod changed the mods list"
for file in QuietCellar_common.dat LanternRow_common.dat; do
  cmp -s "$mods/$file" "$user/Mods/$file" || fail "the mod removed or changed \"$file\""
done
[ ! -e "$user/LanternRow_common.dat" ] || fail "the mod moved its container out of the mods folder"
headless_log_free_of "$work" "LUA: error" "Unable to mount container"
echo "the sandbox let the mod write its note and refused every write outside its folders"
echo "mods test passed"
