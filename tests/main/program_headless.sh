# Sourced by the tests that run the game headless (no display, no sound
# device) on a copy of the sample data with a fixture appended to its main
# script, and read its log.
#
#   source program_headless.sh
#   headless_prepare <sample folder>                # sets $work and $pid
#   headless_install <work> <program> <data tool>   # <work>/source -> <work>/install
#                                  # (a window of half the desktop unless
#                                  # headless_full_quality is set; game
#                                  # time at fixture_time_multiplier times
#                                  # real time, fast_time.sh, unless
#                                  # headless_real_time is set)
#   headless_english_pack <work> <pack tool> <sample folder> <font>
#                                  # the sample's English pack, installed
#   headless_start <work>          # sets $pid and $log; plain_log copies the log
#                                  # (lowest graphics preset unless
#                                  # headless_full_quality is set)
#   headless_wait_for <text> <tenths of a second>
#
# The caller defines fail (message, then exit 1); the program's home is
# <work>/home and it runs in <work>/run.

source "$(dirname "${BASH_SOURCE[0]}")/shelter_start.sh"
source "$(dirname "${BASH_SOURCE[0]}")/fast_time.sh"

# headless_prepare <sample folder>: makes a fresh $work, removed on exit with
# the program killed if it still runs, and copies the sample data into
# <work>/source for the caller's fixture. The copy starts in the Shelter
# (shelter_start.sh); with headless_real_start set it keeps the sample's own
# start, the front end in the menu scene.
headless_prepare() {
  work="$(mktemp -d)"
  pid=""
  trap headless_cleanup EXIT
  mkdir -p "$work/source"
  cp -r "$1/." "$work/source/"
  if [ -z "${headless_real_start:-}" ]; then shelter_start "$work/source"; fi
}
headless_cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fi
  rm -rf "$work"
}

# headless_install <work> <program> <data tool>: builds the fixture's copy of
# the sample data into <work>/install beside the program. Nothing here looks
# at a picture, and on a software renderer the frames are most of the run's
# work, the more so the more pixels they fill: the main script asks for a
# window of half the desktop in place of the sample's full screen, as the
# options menu applies a windowed scale, and the window takes the project's
# aspect (682x384 on the 1024x768 desktop of a run without a display, three
# fifths of the pixels of the 888x500 window the settings of a first start
# leave). A test of the graphics settings themselves sets
# headless_full_quality before this and starts as a player does.
headless_install() {
  local work="$1" program="$2" databuild="$3"
  if [ -z "${headless_full_quality:-}" ]; then
    cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: the game in a window of half the desktop, applied at the
-- first frame as the options menu applies it: the settings read at the
-- start (a first start's graphics preset among them) replace what the main
-- script sets while it loads.
local fixtureWindowScaled = false
local fixtureWindowAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureWindowAfterTick(self)
    if not fixtureWindowScaled then
        fixtureWindowScaled = true
        gConfigHelper:SetFullScreen(false)
        gConfigHelper:SetScreenResolutionScale(0.5)
        gConfigHelper:ApplySeriousGFXSettings()
    end
end
LUA
  fi
  if [ -z "${headless_real_time:-}" ]; then fixture_fast_time_lua >> "$work/source/common/scripts/Main.lua"; fi
  mkdir -p "$work/install/bin"
  "$databuild" "$work/source" "$work/install" > "$work/databuild.txt" 2>&1 || { cat "$work/databuild.txt"; exit 1; }
  cp "$program" "$work/install/bin/kelderwick"
}

# headless_english_pack <work> <language pack tool> <sample folder> <font>:
# builds the English pack of the sample's strings, drawn with <font>, into
# the installed program's "LocalizationPacks", for a test that reads texts.
headless_english_pack() {
  local work="$1"
  mkdir -p "$work/install/LocalizationPacks"
  "$2" English "$3/localizations/English.lang.txt" "$4" "$work/install/LocalizationPacks/English.lngp" \
    > "$work/langpack.txt" 2>&1 || { cat "$work/langpack.txt"; exit 1; }
}

# headless_start <work>: starts the installed program with "-console" and a
# home of its own; standard output and error go to <work>/out.txt and
# <work>/err.txt.
headless_start() {
  local work="$1"
  mkdir -p "$work/home" "$work/run"
  export HOME="$work/home"
  # Nothing here looks at a picture, and on a software renderer the frames
  # are most of the run's work: the player's folder starts with the
  # installer's lowest graphics preset (no shadow maps), which the program
  # applies once at its first start. A test of the graphics settings
  # themselves sets headless_full_quality and starts as a player does.
  if [ -z "${headless_full_quality:-}" ]; then
    mkdir -p "$work/home/Documents/Kelderwick"
    printf '1\n' > "$work/home/Documents/Kelderwick/OptimalSettings.cfg"
  fi
  unset XDG_RUNTIME_DIR XDG_DATA_HOME XDG_CONFIG_HOME XDG_DOCUMENTS_DIR DISPLAY WAYLAND_DISPLAY || true
  (cd "$work/run" && exec "$work/install/bin/kelderwick" -console > "$work/out.txt" 2> "$work/err.txt") &
  pid=$!
  headless_work="$work"
  log="$work/home/Documents/Kelderwick/ConsoleOutput.html"
}

# The log without its markup, in <work>/log.txt.
plain_log() { sed -e 's/<[^>]*>//g' "$log" > "$headless_work/log.txt" 2>/dev/null || true; }

# headless_finish_fixture <work>: waits (up to 180 s) for the fixture of the
# copy's main script to log "fixture: done", ends the program with SIGTERM
# (it must end cleanly), and leaves its log as plain text in
# <work>/log.txt with the log's escapes read back ("->" is written "-&gt;").
headless_finish_fixture() {
  local work="$1"
  headless_wait_for "fixture: done" 1800
  kill -TERM "$pid"
  wait "$pid" || { plain_log; fail "the program did not end cleanly"; }
  pid=""
  plain_log
  sed -i -e 's/&gt;/>/g' -e 's/&lt;/</g' -e 's/&quot;/"/g' -e 's/&amp;/\&/g' "$work/log.txt"
  grep -q "fixture: done" "$work/log.txt" || fail "the fixture never finished"
}

# headless_log_free_of <work> <text>...: fails naming the first line of
# <work>/log.txt that holds one of the texts.
headless_log_free_of() {
  local work="$1" error
  shift
  for error in "$@"; do
    if grep -qF "$error" "$work/log.txt"; then fail "the log reports \"$(grep -F "$error" "$work/log.txt" | head -1)\""; fi
  done
}

# headless_wait_for <text> <tenths>: waits until the log holds <text>, for at
# most <tenths> tenths of a second (times VX_WAIT_SCALE, which the sanitized
# suites set: their builds draw few frames a second on a loaded machine; at
# most 180 s, well inside a program test's time limit); fails when the
# program ends first.
headless_wait_for() {
  local text="$1" tenths=$(($2 * ${VX_WAIT_SCALE:-1}))
  [ "$tenths" -le 1800 ] || tenths=1800
  for _ in $(seq 1 "$tenths"); do
    grep -q "$text" "$log" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || { plain_log; fail "the program ended early"; }
    sleep 0.1
  done
  # The caller's own check says whether the text was needed; the note tells
  # a reader of a slow run which wait ran out.
  echo "headless_wait_for: no \"$text\" after $((tenths / 10)) s" >&2
}
