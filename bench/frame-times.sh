#!/bin/sh
# Frame times per screen over the autoplay: from a fresh data folder through
# the first chapter into the second (logo, menu, daily reward, loading, story,
# task card, tutorial, clue popups, win, rate dialog, chapter pass), every
# frame drawn on virtual time. Prints a table: frames, p50, p99, the longest
# frame, the longest outside scene switches, draw calls per frame.
#   bench/frame-times.sh [BUILD_DIR] [UNTIL_MAP]     (defaults: build 10)
# Pin it for numbers that compare: taskset -c 0,1 bench/frame-times.sh
# With a benchmark build (`make bench`; BENCH_DIR, default build-bench) it then
# measures the floor on the same cores: a frame that only clears and presents,
# and one that also draws one full-screen quad, blended or opaque.
# It fails (exit 1) when the host is missing, exits non-zero or prints no
# frame times, and when a floor benchmark it runs fails.
set -eu
build=${1:-build}
until=${2:-10}
host="$build/hosts/desktop/diffcase"
if [ ! -x "$host" ]; then
    echo "frame-times.sh: no host at $host (build it first: make build)" >&2
    exit 1
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
status=0
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$host" --no-servers --offscreen --simulate --autoplay --until-map "$until" --fps \
    --data-dir "$data" --frames 400000 >"$data/fps.txt" 2>"$data/stderr.txt" || status=$?
if [ "$status" -ne 0 ]; then
    echo "frame-times.sh: the host exited with $status:" >&2
    tail -n 20 "$data/stderr.txt" >&2
    exit 1
fi
if ! grep -q '^fps: [0-9]* frames' "$data/fps.txt"; then
    echo "frame-times.sh: the host printed no frame times" >&2
    exit 1
fi
awk '
/^fps: [0-9]+ frames/ { total = $0; next }
/^fps: screen / {
    name = $3; sub(":", "", name)
    line = $0
    gsub(/[;,()]/, " ", line)
    n = split(line, w, " ")
    for (i = 1; i <= n; i++) {
        if (w[i] == "frames") frames = w[i - 1]
        if (w[i] == "p50") p50 = w[i + 1]
        if (w[i] == "p99") p99 = w[i + 1]
        if (w[i] == "max" && w[i + 1] ~ /^[0-9.]+$/ && maxv == "") maxv = w[i + 1]
        if (w[i] == "switches" && w[i - 1] ~ /^[0-9.]+$/ && w[i + 1] !~ /draw/) sw = w[i - 1]
        if (w[i] == "outside") outside = w[i + 3]
        if (w[i] == "mean") mean = w[i + 1]
        if (w[i] == "max" && w[i - 1] ~ /[0-9]/ && w[i - 2] == "mean") calls = w[i + 1]
    }
    printf "| %-16s | %7s | %7s | %7s | %8s | %14s | %10s | %9s |\n", name, frames, p50, p99, maxv, outside, mean, calls
    maxv = ""
    next
}
BEGIN {
    printf "| %-16s | %7s | %7s | %7s | %8s | %14s | %10s | %9s |\n", "screen on top", "frames", "p50 ms", "p99 ms", "max ms", "max no switch", "calls mean", "calls max"
    print  "|------------------|---------|---------|---------|----------|----------------|------------|-----------|"
}
END { if (total != "") print "\n" total }
' "$data/fps.txt"
floor=${BENCH_DIR:-build-bench}/bench/bench_renderer
if [ -x "$floor" ]; then
    echo
    echo "floor, ms a frame (bench_renderer BM_FrameFloor; quad 0: clear and present only, 1: one full-screen blended quad, 2: the same opaque):"
    SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} "$floor" --benchmark_filter=BM_FrameFloor >"$data/floor.txt" 2>&1 ||
        status=$?
    if [ "$status" -ne 0 ] || grep -q 'ERROR OCCURRED' "$data/floor.txt"; then
        echo "frame-times.sh: the floor benchmark failed:" >&2
        tail -n 20 "$data/floor.txt" >&2
        exit 1
    fi
    awk '/^BM_FrameFloor/ { printf "  %s: %s %s\n", $1, $2, $3 }' "$data/floor.txt"
elif [ -n "${BENCH_DIR:-}" ]; then
    echo "frame-times.sh: no floor benchmark at $floor" >&2
    exit 1
fi
