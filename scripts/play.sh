#!/bin/sh
# Runs the desktop build: a window where there is a display; where there is
# none (or no window can be opened on it) two offscreen demos on virtual time,
# whose screenshots it lists: the engine's demo scene, and the game as a new
# player starts it, played by the autoplay (with its own player data, so the
# real save is left alone). Arguments go to the game; see docs/desktop-host.md.
set -eu
cd "$(dirname "$0")/.."
bin=build/hosts/desktop/diffcase
shots=build/demo
if [ ! -x "$bin" ]; then
  echo "play: the desktop host is not built yet ($bin)" >&2
  exit 1
fi

offscreen_demos() {
  rm -rf "$shots"
  mkdir -p "$shots/data"
  echo "play: running the offscreen demos; screenshots go to $shots/"
  "$bin" --offscreen --simulate --serve-catalogue --demo --engine-demo --screenshot-dir "$shots/engine" \
    --data-dir "$shots/data" "$@"
  "$bin" --offscreen --simulate --serve-catalogue --demo --screenshot-dir "$shots/game" --data-dir "$shots/data" "$@"
  echo "play: screenshots:"
  ls -1 "$shots"/*/*.png | sed 's/^/  /'
}

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  status=0
  "$bin" --serve-catalogue "$@" || status=$?
  # 4: the display is there but no window could be opened on it.
  [ "$status" -eq 4 ] || exit "$status"
  echo "play: no window could be opened on the display"
else
  echo "play: no display found"
fi
offscreen_demos "$@"
