#!/usr/bin/env bash
# Seeds: user-dirs.dirs files in the shape desktops write them.
set -euo pipefail
corpus="$1"
cat > "$corpus/desktop" <<'DIRS'
# the user's folders
XDG_DESKTOP_DIR="$HOME/Desktop"
XDG_DOCUMENTS_DIR="$HOME/Dokumente"
XDG_MUSIC_DIR="$HOME/Music"
DIRS
printf 'XDG_DOCUMENTS_DIR="/srv/papers"\n' > "$corpus/absolute"
printf 'XDG_DOCUMENTS_DIR=relative\r\nXDG_DOCUMENTS_DIR="$HOME"' > "$corpus/relative"
