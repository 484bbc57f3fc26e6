#!/bin/sh
# Runs the desktop build: a window where there is a display, the offscreen demo where there is none.
set -eu
cd "$(dirname "$0")/.."
bin=build/hosts/desktop/diffcase
if [ ! -x "$bin" ]; then
  echo "play: the desktop host is not built yet ($bin)" >&2
  exit 1
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
echo "play: no display found; running the offscreen demo (screenshots in build/demo/)"
exec "$bin" --offscreen --demo --screenshot-dir build/demo "$@"
