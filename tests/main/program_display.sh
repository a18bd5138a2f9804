# Sourced by the tests that run the game in a window of its own: a virtual
# display (Xvfb, a screen of 24-bit colour, 1280x720 unless the caller sets
# display_screen to another WIDTHxHEIGHT before display_start), the program
# started on it with a temporary home, the wait for its first scene, its
# window and its clean end. Needs Xvfb (xvfb), xwininfo (x11-utils) and xwd (x11-apps);
# scripts/setup installs them.
#
#   source program_display.sh
#   trap display_cleanup EXIT        # (or call it from your own trap)
#   display_start                    # exports DISPLAY
#   display_start_program <install> <home> <switch>...
#                                    # (a new home starts at the lowest
#                                    # graphics preset unless
#                                    # display_full_quality is set)
#   display_wait_for_first_scene
#   display_wait_for_log <text>      # a line of the log, up to 60 s
#   display_find_window              # sets $display_window
#   display_retry <seconds> <check>  # a picture's check, until it holds
#   ...                              # xwd, xdotool on $display_window
#   display_stop_program             # SIGTERM; fails unless it ends cleanly
#   display_start_front_end <work>   # display_start to display_find_window
#                                    # on the program's own start, to the
#                                    # front end
#   display_open_test <name> "$@"    # a test's arguments read, $work,
#                                    # display_test_dir and
#                                    # display_picture_tool set, the exit
#                                    # trap laid (see there)
#
# For the checks of a test, with display_test_dir (its work folder) and
# display_picture_tool (vx_window_picture) set:
#   plain_log                        # the log as plain text: <dir>/log.txt
#   fail <message>                   # FAIL, the plain log's end, exit 1
#   size=$(picture <name>)           # the window as <dir>/<name>.png: WxH
#   box <x0> <y0> <x1> <y1>          # thousandths of the window ($width,
#                                    # $height, the caller's) in pixels
#   share <name> <box> <r> <g> <b> <tolerance>
#                                    # % of the box's pixels near the colour
#
# The install folder holds bin/kelderwick and the built data beside bin/ (as
# program_test.sh lays them out); the home folder receives the program's user
# files and its log ($display_log). Failures print to standard error and
# exit 1; display_cleanup kills what is left of the program and the server.

source "$(dirname "${BASH_SOURCE[0]}")/shelter_start.sh"
source "$(dirname "${BASH_SOURCE[0]}")/fast_time.sh"

display_server=""
display_pid=""
display_home=""
display_log=""
display_window=""

display_fail() {
  echo "program_display: $*" >&2
  exit 1
}

# Lua for a fixture (display_fixture_lua, or a test's own) that acts in the
# day: a run in the Shelter opens with the morning's presentation (the day
# card, the HUD fading in, the camera's way to the house), and the day
# begins after it. fixtureMorningIsOver() answers whether the log (read back
# through the "locals" mount, every tenth call until it does) holds the
# flow's "[DRAVONFLOWSTATE_DAY] OnEnter"; it stays true from then on.
display_morning_over_lua="$(cat <<'LUA'
local fixtureMorningOver = false
local fixtureMorningPollCalls = 0
function fixtureMorningIsOver()
    if fixtureMorningOver then return true end
    fixtureMorningPollCalls = fixtureMorningPollCalls + 1
    if fixtureMorningPollCalls < 10 then return false end
    fixtureMorningPollCalls = 0
    local file = io.open("locals/ConsoleOutput.html", "r")
    if file == nil then return false end
    local text = file:read("*a")
    file:close()
    fixtureMorningOver = text ~= nil and string.find(text, "[DRAVONFLOWSTATE_DAY] OnEnter", 1, true) ~= nil
    return fixtureMorningOver
end
LUA
)"

# Lua for a fixture after display_morning_over_lua (included): the scene's
# look blends in from the defaults over its attack time (2 s of game time),
# which a loaded machine drawing slow frames stretches, so the main script
# logs "Main.lua: the scene's look has settled" once 3 s of game time have
# passed with the scene in and the morning over; with fixturePauseWhenSettled
# true it also pauses the game there, pinning the frame (the particles stay
# where those 3 s left them).
display_look_settled_lua="$display_morning_over_lua
$(cat <<'LUA'
local fixtureLookTime = 0
local fixtureMorningChoiceCleared = false
local fixtureAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    fixtureAfterTick(self)
    if not fixtureMorningIsOver() then return end
    -- The morning's end chooses a dweller, whose card covers the bottom of
    -- the house: the pictures are of the house with nobody chosen, as the
    -- player leaves it by choosing nobody.
    -- Let go of, the morning's choice takes its outline back to the
    -- unfocused one: the Shelter's script outlines the guard as a friend
    -- again, as it did on the scene's first game step.
    if not fixtureMorningChoiceCleared then
        fixtureMorningChoiceCleared = true
        self:GetFocusData():SetFocusedDweller(nil)
        local guard = gEntityManager:FindEntityByName("Guard")
        if guard and guard.OutlineAsFriend then guard:OutlineAsFriend() end
    end
    if fixtureLookTime < 3 and gEntityManager:FindEntityByName("HallLamp") then
        fixtureLookTime = fixtureLookTime + gGame:GetElapsedGameTime()
        if fixtureLookTime >= 3 then
            if fixturePauseWhenSettled then gGame:Pause(true) end
            gConsole:Print("Main.lua: the scene's look has settled")
        end
    end
end
LUA
)"

display_cleanup() {
  if [ -n "$display_pid" ] && kill -0 "$display_pid" 2>/dev/null; then kill -KILL "$display_pid"; fi
  if [ -n "$display_server" ]; then kill "$display_server" 2>/dev/null || true; fi
}

# display_open_test <name> <program> <data tool> <sample data> <picture tool>
# <language-pack tool> <font>: a test's opening. Its arguments in program,
# databuild, sample, picture_tool, langpack and dejavu; a new temporary work
# folder in $work (display_test_dir too) and an exit trap that keeps its
# pictures under <name> (display_keep_pictures), ends what is left of the
# program and the server and removes the folder; fails when xdotool is
# missing.
display_open_test() {
  program="$2"
  databuild="$3"
  sample="$4"
  picture_tool="$5"
  langpack="$6"
  dejavu="$7"
  work="$(mktemp -d)"
  display_test_dir="$work"
  display_picture_tool="$picture_tool"
  trap "display_keep_pictures $1; display_cleanup; rm -rf \"\$work\"" EXIT
  command -v xdotool > /dev/null || fail "xdotool is missing (run scripts/setup)"
}

# display_install_sample <work> <program> <data tool> <sample data> <language-pack tool> <font>...:
# builds the sample data into <work>/install beside the program and the
# English language pack of the given fonts. The copy starts in the Shelter
# (shelter_start.sh); with display_real_start set it keeps the sample's own
# start, the front end in the menu scene, and with display_close_morning_page
# also set its run's first morning page closes as soon as it opens, as in
# the Shelter's start. Its civilians keep their places
# (shelter_still_civilians) unless display_walking_civilians is set. The main script is made to open a
# window, not go full screen: the virtual display has no window manager, so a
# switch to full screen leaves the X window at its windowed size while the
# program draws for the mode's size, and a picture would show only part of the
# frame. The back buffer then has the window's own size, so that the
# picture's pixels are the canvas's. The intro video is left out. The first
# morning's camera flight is short (shelter_short_camera_flight) unless
# display_keep_camera_flight is set. Lua lines
# the caller puts in display_fixture_lua are added to the main script after
# those. Game time runs fixture_time_multiplier times real time
# (fast_time.sh) unless display_real_time is set. With
# display_keep_window_mode set, the sample's own window mode (full screen)
# stays: for a test of what the program makes of a display that does not
# carry that out.
display_install_sample() {
  local work="$1" program="$2" databuild="$3" sample="$4" langpack="$5"
  shift 5
  mkdir -p "$work/install/bin" "$work/home" "$work/source" "$work/install/LocalizationPacks"
  cp -r "$sample/." "$work/source/"
  if [ -z "${display_real_start:-}" ]; then
    shelter_start "$work/source"
  elif [ -n "${display_close_morning_page:-}" ]; then
    shelter_close_morning_page "$work/source"
  fi
  if [ -z "${display_walking_civilians:-}" ]; then shelter_still_civilians "$work/source"; fi
  if [ -z "${display_keep_camera_flight:-}" ]; then shelter_short_camera_flight "$work/source"; fi
  if [ -n "${display_keep_window_mode:-}" ]; then
    cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: the scene at once, without the intro video.
PlayIntroVideoAtStart = false
LUA
  else
    cat >> "$work/source/common/scripts/Main.lua" <<'LUA'

-- Test fixture: a window whose back buffer is the window's own size, and
-- the scene at once, without the intro video.
PlayIntroVideoAtStart = false
gConfigHelper:SetFullScreen(false)
gConfigHelper:SetScreenResolutionScale(0.5)
gConfigHelper:ApplySeriousGFXSettings()
LUA
  fi
  if [ -z "${display_real_time:-}" ]; then fixture_fast_time_lua >> "$work/source/common/scripts/Main.lua"; fi
  if [ -n "${display_fixture_lua:-}" ]; then
    printf '\n%s\n' "$display_fixture_lua" >> "$work/source/common/scripts/Main.lua"
  fi
  "$databuild" "$work/source" "$work/install" > "$work/databuild.txt" 2>&1 || { cat "$work/databuild.txt"; exit 1; }
  cp "$program" "$work/install/bin/kelderwick"
  "$langpack" English "$sample/localizations/English.lang.txt" "$1" "$work/install/LocalizationPacks/English.lngp" \
    "${@:2}" > "$work/langpack.txt" 2>&1 || { cat "$work/langpack.txt"; exit 1; }
}

display_start() {
  for tool in Xvfb xwininfo xwd; do
    command -v "$tool" > /dev/null || display_fail "$tool is missing (run scripts/setup)"
  done
  # The server picks a free display number itself and writes it to fd 3 once
  # it accepts clients: choosing one from outside races with other servers
  # starting at the same time, and the window then lands on a display that
  # another test's server tears down. Without -noreset the server resets
  # whenever its last client leaves, as the program's first look at the
  # desktop does, and refuses the connection that opens the window while it
  # resets.
  local number_file
  number_file="$(mktemp)"
  Xvfb -displayfd 3 -noreset -screen 0 "${display_screen:-1280x720}x24" -nolisten tcp 3> "$number_file" 2> /dev/null &
  display_server=$!
  for _ in $(seq 1 100); do
    [ -s "$number_file" ] && break
    kill -0 "$display_server" 2>/dev/null || break
    sleep 0.1
  done
  local number
  number="$(head -n 1 "$number_file")"
  rm -f "$number_file"
  [ -n "$number" ] || display_fail "the virtual display did not start"
  export DISPLAY=":$number"
}

display_start_program() {
  local install="$1"
  display_home="$2"
  shift 2
  display_log="$display_home/Documents/Kelderwick/ConsoleOutput.html"
  export HOME="$display_home"
  # The window must be on that display, not drawn off screen as in the other
  # tests: the X driver is named, so that a display the program cannot reach
  # fails its start instead of sending the window off screen unseen.
  export SDL_VIDEODRIVER=x11
  unset XDG_RUNTIME_DIR XDG_DATA_HOME XDG_CONFIG_HOME XDG_DOCUMENTS_DIR WAYLAND_DISPLAY || true
  # On the software renderer the frames are most of a test's work, and the
  # pictures here are checked for what they show, not for how finely it is
  # drawn: a player's folder that the program has not started in yet gets
  # the installer's lowest graphics preset (no shadow maps), which the
  # program applies once at its first start; a later start in that home
  # keeps what the first one saved. A test whose picture is compared with a
  # golden one, or read for colours of the default look (its lights and
  # shadows, the fire's particles), sets display_full_quality and starts as
  # a player does.
  if [ -z "${display_full_quality:-}" ] && [ ! -e "$display_home/Documents/Kelderwick" ]; then
    mkdir -p "$display_home/Documents/Kelderwick"
    printf '1\n' > "$display_home/Documents/Kelderwick/OptimalSettings.cfg"
  fi
  mkdir -p "$display_home/run"
  (cd "$display_home/run" && exec "$install/bin/kelderwick" "$@" > "$display_home/run/out.txt" 2> "$display_home/run/err.txt") &
  display_pid=$!
}

# Up to 180 s: under a sanitizer, with the longest program tests started
# together on every core, the first scene's load (after the intro video, where
# a test plays it) has taken more than a minute.
display_wait_for_first_scene() {
  for _ in $(seq 1 1800); do
    grep -q "Scene switched in" "$display_log" 2>/dev/null && break
    kill -0 "$display_pid" 2>/dev/null || {
      cat "$display_home/run/err.txt" >&2
      display_fail "the program ended before its first scene"
    }
    sleep 0.1
  done
  grep -q "Scene switched in" "$display_log" || display_fail "the first scene was not switched in within 180 s"
  # A script may change the window's size as the game starts (and the window
  # then tells its new size a moment later), each change resetting the
  # device: wait until no reset has come for a while, so that the frames
  # after the last one have reached the window even on a loaded machine.
  local resets=-1 now
  for _ in $(seq 1 20); do
    now=$(grep -c "Device reset done" "$display_log" || true)
    [ "$now" = "$resets" ] && break
    resets="$now"
    sleep 1.5
  done
}

# display_wait_for_log <text>: until the log holds <text> (a fixed string),
# for up to 60 s (times VX_WAIT_SCALE, which the sanitized suites set); the
# scripts log once a frame at most, and a sanitizer build on a loaded machine
# draws few frames a second.
display_wait_for_log() {
  for _ in $(seq 1 $((600 * ${VX_WAIT_SCALE:-1}))); do
    grep -qF "$1" "$display_log" 2>/dev/null && return
    sleep 0.1
  done
  display_fail "the log lacks \"$1\""
}

# display_retry <seconds> <command> [<argument>...]: runs the command (one
# that takes the window's picture and checks it) until it succeeds, half a
# second apart, for up to <seconds>; status 1 when it never did. A change
# shows once the program has drawn and presented a frame after it, which a
# loaded machine running a sanitizer build on the software renderer may take
# seconds to do.
display_retry() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.5
  done
}

display_find_window() {
  # The game's window is the top-level window titled "Kelderwick" (the
  # display has no window manager, so no frame window wraps it). Up to 30 s:
  # a switch to the window mode recreates the window, which under the thread
  # sanitizer on a loaded machine can take several seconds to show again.
  display_window=""
  for _ in $(seq 1 300); do
    display_window=$(xwininfo -root -tree | awk '$2 == "\"Kelderwick\":" { print $1; exit }')
    if [ -n "$display_window" ] && xwininfo -id "$display_window" | grep -q "Map State: IsViewable"; then
      return
    fi
    display_window=""
    sleep 0.1
  done
  xwininfo -root -tree >&2
  display_fail "no visible window titled Kelderwick"
}

display_stop_program() {
  kill -TERM "$display_pid"
  local status=0
  wait "$display_pid" || status=$?
  display_pid=""
  [ "$status" -eq 0 ] || display_fail "the program ended with status $status after SIGTERM"
}

# display_start_front_end <work>: the virtual display and the program on it
# with its console (the install <work>/install, the home <work>/home), until
# its own start has reached the front end ("UIPanelOnOpen Cinematics"); then
# its window is found and given the keyboard (xdotool), for the tests that
# play the front end as a player does.
display_start_front_end() {
  display_start
  display_start_program "$1/install" "$1/home" -console
  display_wait_for_first_scene
  display_wait_for_log "UIPanelOnOpen Cinematics"
  display_find_window
  xdotool windowfocus --sync "$display_window" 2>/dev/null || true
}

# ---- The checks of a test ----

display_test_dir=""
display_picture_tool=""

# The log with its HTML tags and entities undone, one line a line.
plain_log() {
  sed -e 's/<[^>]*>//g' -e 's/&gt;/>/g' -e 's/&lt;/</g' -e 's/&quot;/"/g' -e "s/&#39;/'/g" -e 's/&amp;/\&/g' \
    -e 's/\r$//' "$display_test_dir/home/Documents/Kelderwick/ConsoleOutput.html" > "$display_test_dir/log.txt" \
    2>/dev/null || true
}

# display_keep_pictures <prefix>: with VX_KEEP_PICTURES set to a folder,
# the test's pictures and its plain log go there under <prefix>-, also when
# the test fails (call it from the test's exit trap).
display_keep_pictures() {
  [ -n "${VX_KEEP_PICTURES:-}" ] || return 0
  plain_log
  cp "$display_test_dir/log.txt" "$VX_KEEP_PICTURES/$1-log.txt" 2>/dev/null || true
  for picture in "$display_test_dir"/*.png; do
    [ -e "$picture" ] && cp "$picture" "$VX_KEEP_PICTURES/$1-$(basename "$picture")"
  done
  return 0
}

# log_line_of <text> [after line]: the number of the first line of the plain
# log holding <text> after the given line (0: from the start); empty when
# there is none.
log_line_of() {
  { tail -n "+$((${2:-0} + 1))" "$display_test_dir/log.txt" | grep -nF "$1" || true; } | head -1 | cut -d: -f1 |
    { read -r n && echo $((n + ${2:-0})) || true; }
}

# log_value_at <line> <prefix>: the number that follows <prefix> on that line
# of the plain log.
log_value_at() {
  sed -n "${1}p" "$display_test_dir/log.txt" | awk -v prefix="$2" '{
    at = index($0, prefix)
    if (at == 0) exit
    rest = substr($0, at + length(prefix))
    if (match(rest, /^-?[0-9]+(\.[0-9]+)?/)) print substr(rest, 1, RLENGTH)
  }'
}

# log_forbid <text>...: fails when the plain log holds one of the texts.
log_forbid() {
  local text
  for text in "$@"; do
    if grep -qF "$text" "$display_test_dir/log.txt"; then
      fail "the log reports \"$(grep -F "$text" "$display_test_dir/log.txt" | head -1)\""
    fi
  done
}

# display_finish_fixture [stop text]: waits until the program's log holds
# "fixture: done" (or the stop text, which a fixture logs when it cannot go
# on), three minutes at most (a fixture's steps are game time, which a loaded
# machine stretches), failing when the program ends first; then stops the
# program, writes the plain log and fails unless the fixture finished.
display_finish_fixture() {
  local stop="${1:-}"
  for _ in $(seq 1 1800); do
    grep -qF "fixture: done" "$display_log" 2>/dev/null && break
    [ -n "$stop" ] && grep -qF "$stop" "$display_log" 2>/dev/null && break
    kill -0 "$display_pid" 2>/dev/null || fail "the program ended early"
    sleep 0.1
  done
  display_stop_program
  plain_log
  [ -z "$stop" ] || ! grep -qF "$stop" "$display_test_dir/log.txt" || fail "the fixture stopped: $stop"
  grep -qF "fixture: done" "$display_test_dir/log.txt" ||
    fail "the fixture never finished ($(grep -F "fixture: " "$display_test_dir/log.txt" | tail -1))"
}

fail() {
  echo "FAIL: $*" >&2
  plain_log
  tail -n 60 "$display_test_dir/log.txt" >&2 || true
  exit 1
}

picture() {
  xwd -silent -id "$display_window" -out "$display_test_dir/$1.xwd" || fail "xwd could not take the window's picture"
  "$display_picture_tool" convert "$display_test_dir/$1.xwd" "$display_test_dir/$1.png" ||
    fail "the picture could not be converted"
}

box() { echo $((width * $1 / 1000)) $((height * $2 / 1000)) $((width * $3 / 1000)) $((height * $4 / 1000)); }

share() {
  local name="$1" x0="$2" y0="$3" x1="$4" y1="$5" found
  found=$("$display_picture_tool" count "$display_test_dir/$name.png" "$x0" "$y0" "$x1" "$y1" "$6" "$7" "$8" "$9") ||
    fail "the picture could not be counted"
  echo $((found * 100 / ((x1 - x0 + 1) * (y1 - y0 + 1))))
}
