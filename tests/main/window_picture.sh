#!/usr/bin/env bash
# Takes a picture of the game's window: starts the program on a display of
# its own (Xvfb, a 1280x720 screen of 24-bit colour) with a temporary home,
# waits until the log says the first scene is in and the device has not been
# reset for a while (the frames after it have then reached the window),
# writes the window's picture with xwd, then ends the program with SIGTERM,
# which must end it cleanly.
#
#   window_picture.sh <install folder> <home folder> <picture.xwd>
#
# The install folder holds bin/kelderwick and the built data beside bin/ (as
# program_test.sh lays them out); the home folder receives the program's user
# files and its log (Documents/Kelderwick/ConsoleOutput.html). Needs Xvfb
# (xvfb), xwininfo (x11-utils) and xwd (x11-apps); scripts/setup installs them.
set -euo pipefail

if [ "${1:-}" != "--on-display" ]; then
  [ $# -eq 3 ] || { echo "usage: window_picture.sh <install folder> <home folder> <picture.xwd>" >&2; exit 2; }
  for tool in Xvfb xwininfo xwd; do
    command -v "$tool" > /dev/null || { echo "window_picture: $tool is missing (run scripts/setup)" >&2; exit 1; }
  done
  # The server picks a free display number itself and writes it to fd 3 once
  # it accepts clients: choosing one from outside races with other servers
  # starting at the same time, and the window then lands on a display that
  # another test's server tears down. Without -noreset the server resets
  # whenever its last client leaves, as the program's first look at the
  # desktop does, and refuses the connection that opens the window while it
  # resets.
  number_file="$(mktemp)"
  Xvfb -displayfd 3 -noreset -screen 0 1280x720x24 -nolisten tcp 3> "$number_file" 2> /dev/null &
  server=$!
  trap 'kill "$server" 2>/dev/null || true; rm -f "$number_file"' EXIT
  for _ in $(seq 1 100); do
    [ -s "$number_file" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  number="$(head -n 1 "$number_file")"
  [ -n "$number" ] || { echo "window_picture: the virtual display did not start" >&2; exit 1; }
  status=0
  DISPLAY=":$number" bash "$0" --on-display "$@" || status=$?
  exit "$status"
fi

# On the display started above: $DISPLAY names it.
install="$2"
home="$3"
picture="$4"
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fi
}
trap cleanup EXIT
fail() { echo "window_picture: $*" >&2; exit 1; }

export HOME="$home"
# The window must be on that display, not drawn off screen as in the other
# tests: the X driver is named, so that a display the program cannot reach
# fails its start instead of sending the window off screen unseen.
export SDL_VIDEODRIVER=x11
unset XDG_RUNTIME_DIR XDG_DATA_HOME XDG_CONFIG_HOME XDG_DOCUMENTS_DIR WAYLAND_DISPLAY || true
mkdir -p "$home/run"
(cd "$home/run" && exec "$install/bin/kelderwick" -console > "$home/run/out.txt" 2> "$home/run/err.txt") &
pid=$!

log="$home/Documents/Kelderwick/ConsoleOutput.html"
for _ in $(seq 1 200); do
  grep -q "Scene switched in" "$log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || { cat "$home/run/err.txt" >&2; fail "the program ended before its first scene"; }
  sleep 0.1
done
grep -q "Scene switched in" "$log" || fail "the first scene was not switched in within 20 s"
# A script may change the window's size as the game starts (and the window
# then tells its new size a moment later), each change resetting the device:
# the picture waits until no reset has come for a while, so that the frames
# after the last one have reached the window even on a loaded machine.
resets=-1
for _ in $(seq 1 20); do
  now=$(grep -c "Device reset done" "$log" || true)
  [ "$now" = "$resets" ] && break
  resets="$now"
  sleep 1.5
done

# The game's window is the top-level window titled "Kelderwick" (the display
# has no window manager, so no frame window wraps it).
window=""
for _ in $(seq 1 50); do
  window=$(xwininfo -root -tree | awk '$2 == "\"Kelderwick\":" { print $1; exit }')
  if [ -n "$window" ] && xwininfo -id "$window" | grep -q "Map State: IsViewable"; then break; fi
  window=""
  sleep 0.1
done
[ -n "$window" ] || { xwininfo -root -tree >&2; fail "no visible window titled Kelderwick"; }
xwd -silent -id "$window" -out "$picture" || fail "xwd could not take the window's picture"

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status after SIGTERM"
