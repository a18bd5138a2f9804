#!/usr/bin/env bash
# Starts the program on fixture data whose main script can be stuck for good
# (the fixture "loop" makes the first step never return, "closeloop" the
# game's OnClose) or made to log a lot at once (the fixture "chatter"); each
# fixture is its own data build, since scripts read neither the environment
# nor host files:
# - SIGTERM to a stuck program ends it within a few seconds with status 143,
#   saying so in its log and on standard error;
# - a second stop signal ends it at once, with 128 + that signal;
# - with standard output read by `head -1`, the program closes normally
#   (status 0, not 141) once asked to, noting the closed output;
# - SIGTERM to a program whose close is stuck in a script hook ends it after
#   the close time-out with status 143, saying so in its log and on standard
#   error.
# No program is left running: each one is killed after a deadline.
# Arguments: the program, the data build tool, the sample data folder.
set -euo pipefail
program="$1"
databuild="$2"
sample="$3"

work="$(mktemp -d)"
running=()
cleanup() {
  for pid in "${running[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  for file in "$work"/run/*.txt "$work/log.txt"; do
    [ -f "$file" ] && { echo "--- $file ---" >&2; tail -n 20 "$file" >&2; }
  done
  exit 1
}

mkdir -p "$work/home" "$work/run"

# Builds the sample data with "TestScene" as the default scene and $2
# appended to the main script into "$work/$1/install".
build_fixture() {
  local source="$work/$1/source" install="$work/$1/install"
  mkdir -p "$source" "$install/bin"
  cp -r "$sample/." "$source/"
  sed -i 's|<Prop Name="Default scene" Value="[^"]*" />|<Prop Name="Default scene" Value="TestScene" />|' \
    "$source/common/Project.ConfigBin.xml"
  printf '\n-- Test fixture.\n%s\n' "$2" >> "$source/common/scripts/Main.lua"
  "$databuild" "$source" "$install" > "$work/run/databuild.txt" 2>&1 || fail "the data did not build"
  cp "$program" "$install/bin/kelderwick"
}
build_fixture chatter 'for i = 1, 300 do Log("chatter line " .. i .. " to fill more than one output buffer") end'
build_fixture loop 'function DravonGameDelegate:OnAfterTick()
    Log("looping for ever")
    while true do end
end'
build_fixture closeloop 'function Game:OnClose()
    Log("looping for ever in the close")
    while true do end
end'

export HOME="$work/home"
unset XDG_RUNTIME_DIR XDG_DATA_HOME XDG_CONFIG_HOME XDG_DOCUMENTS_DIR DISPLAY WAYLAND_DISPLAY || true
log="$work/home/Documents/Kelderwick/ConsoleOutput.html"

# Waits until the log holds $2 while process $1 runs, for up to 30 s (times
# VX_WAIT_SCALE, which the sanitized suites set).
wait_for_log() {
  for _ in $(seq 1 $((300 * ${VX_WAIT_SCALE:-1}))); do
    grep -q "$2" "$log" 2>/dev/null && return 0
    kill -0 "$1" 2>/dev/null || fail "the program ended before \"$2\""
    sleep 0.1
  done
  fail "\"$2\" never appeared in the log"
}

# Waits up to $2 seconds for process $1 to end and sets `status`; a process
# still running then is killed and the test fails.
wait_end() {
  for _ in $(seq 1 $(($2 * 10))); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$1" 2>/dev/null; then
    kill -KILL "$1"
    fail "the program did not end within $2 s"
  fi
  status=0
  wait "$1" || status=$?
}

# Starts the program of fixture $1 in a fresh working folder, standard
# output to $2; sets `pid`.
start() {
  rm -f "$log"
  rm -rf "$work/cwd"
  mkdir -p "$work/cwd"
  (cd "$work/cwd" && exec "$work/$1/install/bin/kelderwick" -console > "$2" 2> "$work/run/err.txt") &
  pid=$!
  running+=("$pid")
}

plain_log() { sed -e 's/<[^>]*>//g' "$log" > "$work/log.txt"; }

# 1. Stuck in a script: one SIGTERM, never answered.
start loop "$work/run/out.txt"
wait_for_log "$pid" "Main.lua: looping for ever"
kill -TERM "$pid"
wait_end "$pid" 30
[ "$status" -eq 143 ] || fail "exit status $status after SIGTERM to a stuck program, not 143"
plain_log
# (3000 ms; a sanitized build waits 15000 ms.)
grep -Eq "Stopped by signal 15: the main loop did not answer within (3000|15000) ms" "$work/log.txt" \
  || fail "the log does not say why the program stopped"
grep -q "Stopped by SIGTERM (15): the main loop did not answer" "$work/run/err.txt" \
  || fail "standard error does not say why the program stopped"

# 2. Stuck, and a second signal: no waiting for the answer time.
start loop "$work/run/out.txt"
wait_for_log "$pid" "Main.lua: looping for ever"
kill -TERM "$pid"
sleep 0.2
kill -INT "$pid"
wait_end "$pid" 15
[ "$status" -eq 130 ] || fail "exit status $status after a second signal (SIGINT), not 130"
grep -q "Stopped by a second stop signal (SIGINT, 2)" "$work/run/err.txt" \
  || fail "standard error does not name the second signal"
plain_log
grep -q "Stopped by a second stop signal (2)" "$work/log.txt" || fail "the log does not name the second signal"

# 3. `kelderwick -console | head -1`: the reader leaves after one line.
mkfifo "$work/run/pipe"
head -1 < "$work/run/pipe" > "$work/run/head.txt" &
reader=$!
running+=("$reader")
start chatter "$work/run/pipe"
wait_end "$reader" 30
[ "$(wc -l < "$work/run/head.txt")" -eq 1 ] || fail "head did not get its line"
wait_for_log "$pid" "DravonGameDelegate:OnAfterTick"
kill -0 "$pid" 2>/dev/null || fail "the program ended when its output was closed"
kill -TERM "$pid"
wait_end "$pid" 30
[ "$status" -eq 0 ] || fail "exit status $status with standard output closed, not 0"
plain_log
grep -q "Standard output was closed; log lines go on to the HTML log only" "$work/log.txt" \
  || fail "the closed output was not noted in the log"
[ "$(grep -c "Standard output was closed" "$work/run/err.txt")" -eq 1 ] \
  || fail "the closed output was not noted once on standard error"
grep -q "VornexEngine closed" "$work/log.txt" || fail "the close did not run to its end"

# 4. The signal taken, the close stuck in a script hook.
start closeloop "$work/run/out.txt"
wait_for_log "$pid" "DravonGameDelegate:OnAfterTick"
kill -TERM "$pid"
wait_for_log "$pid" "Main.lua: looping for ever in the close"
wait_end "$pid" 40
[ "$status" -eq 143 ] || fail "exit status $status after SIGTERM to a program stuck in its close, not 143"
plain_log
grep -q "Stopped by signal 15: the close did not end within 15000 ms" "$work/log.txt" \
  || fail "the log does not say why the close was cut short"
grep -q "Stopped by SIGTERM (15): the close did not end within 15000 ms" "$work/run/err.txt" \
  || fail "standard error does not say why the close was cut short"
echo "signals test passed"
