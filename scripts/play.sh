#!/bin/sh
# Runs the desktop build: a window where there is a display; where there is
# none (or no window can be opened on it) three offscreen demos on virtual time,
# whose screenshots it lists: the engine's demo scene, the game as a new
# player starts it, played by the autoplay, and a look at the weekly case board
# (each with its own player data, so the real save is left alone). A local
# leaderboard server runs meanwhile on a free loopback port, its SQLite file in
# build/ (docs/leaderboard.md). Arguments go to the game; see docs/desktop-host.md.
set -eu
cd "$(dirname "$0")/.."
bin=build/hosts/desktop/diffcase
shots=build/demo
server=build/servers/leaderboard/diffcase-leaderboard
if [ ! -x "$bin" ]; then
  echo "play: the desktop host is not built yet ($bin)" >&2
  exit 1
fi

# The leaderboard server, ended with the game.
if [ -x "$server" ]; then
  server_log=build/leaderboard.log
  "$server" --listen 127.0.0.1:0 --store sqlite:build/leaderboard.sqlite >"$server_log" 2>&1 &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null || true' EXIT
  trap 'exit 130' INT TERM
  waited=0
  while ! grep -q "ready on" "$server_log" && [ "$waited" -lt 100 ] && kill -0 "$server_pid" 2>/dev/null; do
    sleep 0.1
    waited=$((waited + 1))
  done
  address=$(sed -n 's/^diffcase-leaderboard: ready on \([^,]*\),.*/\1/p' "$server_log")
  if [ -n "$address" ]; then
    echo "play: leaderboard server at $address (build/leaderboard.sqlite)"
    set -- --leaderboard "$address" "$@"
  else
    echo "play: the leaderboard server did not start; see $server_log" >&2
  fi
fi

offscreen_demos() {
  rm -rf "$shots"
  mkdir -p "$shots/data"
  echo "play: running the offscreen demos; screenshots go to $shots/"
  "$bin" --offscreen --simulate --serve-catalogue --demo --engine-demo --screenshot-dir "$shots/engine" \
    --data-dir "$shots/data" "$@"
  "$bin" --offscreen --simulate --serve-catalogue --demo --screenshot-dir "$shots/game" --data-dir "$shots/data" "$@"
  mkdir -p "$shots/board-data"
  "$bin" --offscreen --simulate --serve-catalogue --script scripts/play-board.script --screenshot-dir "$shots/board" \
    --data-dir "$shots/board-data" "$@"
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
