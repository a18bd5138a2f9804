#!/usr/bin/env bash
# The player's custom content in the running program (headless), on the
# sample's own start: the front end in the menu scene, under the state
# "Menu", whose start makes the custom content manager.
#  - First start, on a fresh home whose content folder already holds the
#    sample custom scenario and character (the data build's
#    CustomContentSamples): the menu makes "<user folder>/Portraits" and
#    copies the two built-in location packs of the install's
#    "CustomContent" into "<user folder>/CustomContent" (byte for byte),
#    then reads every record file there, each with its line
#    "CUSTOM CONTENT:: Reading data from <file> " (trailing space), once,
#    and then the portraits folder.
#  - The player changes "Map Pack 1" (a pack of other locations under the
#    same name, built with the data build's --content) and loses
#    "Map Pack 2"; a second start keeps the changed pack as it is, copies
#    the lost one again and reads all four files.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
source "$(dirname "$0")/program_headless.sh"
program="$1"
databuild="$2"
sample="$3"

headless_real_start=1
headless_prepare "$sample"
fail() {
  echo "FAIL: $*" >&2
  echo "--- log ---" >&2
  tail -n 60 "$work/log.txt" >&2 || true
  # A sanitizer's report goes to the program's standard error.
  echo "--- standard error ---" >&2
  tail -n 80 "$work/err.txt" >&2 || true
  exit 1
}
headless_install "$work" "$program" "$databuild"

packs=("Map Pack 1.lpk" "Map Pack 2.lpk")
samples=("The Grey Winter.scn" "Ilse Marrow.chr")
built="$work/install/CustomContent"
user="$work/home/Documents/Kelderwick"
for file in "${packs[@]}"; do [ -f "$built/$file" ] || fail "the install has no built-in pack \"$file\""; done
mkdir -p "$user/CustomContent"
for file in "${samples[@]}"; do
  cp "$work/install/CustomContentSamples/$file" "$user/CustomContent/" || fail "the install has no sample \"$file\""
done

# One start: until the manager has read the portraits folder (the end of
# its reading), then a clean end on SIGTERM; the log as plain text in
# <work>/<name>.txt.
run_menu() {
  local name="$1"
  # The wait reads the log: none is left from an earlier start.
  rm -f "$user/ConsoleOutput.html"
  headless_start "$work"
  headless_wait_for "CUSTOM CONTENT:: reading jpg data from" 1200
  kill -TERM "$pid"
  wait "$pid" || { plain_log; fail "the program did not end cleanly ($name)"; }
  pid=""
  plain_log
  sed -i -e 's/\r$//' -e 's/&gt;/>/g' -e 's/&lt;/</g' -e 's/&quot;/"/g' -e 's/&amp;/\&/g' "$work/log.txt"
  cp "$work/log.txt" "$work/$name.txt"
}

# Each record file's reading line once, after the state "Menu" began.
check_reading() {
  local name="$1" file count menu_line line
  menu_line=$(grep -nx "Menu" "$work/$name.txt" | head -1 | cut -d: -f1 || true)
  [ -n "$menu_line" ] || fail "no state \"Menu\" ($name)"
  for file in "${packs[@]}" "${samples[@]}"; do
    count=$(grep -cF "CUSTOM CONTENT:: Reading data from $file " "$work/$name.txt" || true)
    [ "$count" -eq 1 ] || fail "\"CUSTOM CONTENT:: Reading data from $file \" logged $count times ($name)"
    line=$(grep -nF "CUSTOM CONTENT:: Reading data from $file " "$work/$name.txt" | cut -d: -f1 || true)
    [ "$line" -gt "$menu_line" ] || fail "\"$file\" was read before the state \"Menu\" ($name)"
  done
  count=$(grep -cF "CUSTOM CONTENT:: Reading data from" "$work/$name.txt" || true)
  [ "$count" -eq 4 ] || fail "$count reading lines, not 4 ($name)"
  grep -qF "CUSTOM CONTENT:: reading jpg data from [locals/Portraits]" "$work/$name.txt" ||
    fail "the portraits folder was not read ($name)"
  for error in "Couldn't create" "Unable to open" "refused" "LUA: error"; do
    if grep -qF "$error" "$work/$name.txt"; then
      fail "the log reports \"$(grep -F "$error" "$work/$name.txt" | head -1)\" ($name)"
    fi
  done
}

run_menu first
check_reading first
[ -d "$user/Portraits" ] || fail "no portraits folder in the user folder"
for file in "${packs[@]}"; do
  cmp -s "$built/$file" "$user/CustomContent/$file" || fail "\"$file\" was not copied into the user folder whole"
done
echo "first start: both packs copied, four record files read"

# The player's own "Map Pack 1": the built-in source with its locations
# replaced, under the same name and identity.
mkdir -p "$work/changed"
sed -e 's/Value="Warehouse"/Value="Boathouse"/' "$sample/content/Map Pack 1.lpk.xml" > "$work/changed/Map Pack 1.lpk.xml"
"$databuild" --content "$work/changed" "$work/changed" || fail "the changed pack did not build"
cmp -s "$work/changed/Map Pack 1.lpk" "$built/Map Pack 1.lpk" && fail "the changed pack is the built-in one"
cp "$work/changed/Map Pack 1.lpk" "$user/CustomContent/"
rm "$user/CustomContent/Map Pack 2.lpk"

run_menu second
check_reading second
cmp -s "$work/changed/Map Pack 1.lpk" "$user/CustomContent/Map Pack 1.lpk" ||
  fail "the second start replaced the player's \"Map Pack 1\""
cmp -s "$built/Map Pack 2.lpk" "$user/CustomContent/Map Pack 2.lpk" || fail "the lost \"Map Pack 2\" was not copied again"
echo "second start: the changed pack kept, the lost one copied again, four record files read"
echo "custom content test passed"
