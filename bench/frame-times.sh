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
set -eu
build=${1:-build}
until=${2:-10}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$build/hosts/desktop/diffcase" --no-servers --offscreen --simulate --autoplay --until-map "$until" --fps \
    --data-dir "$data" --frames 400000 2>/dev/null |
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
'
floor=${BENCH_DIR:-build-bench}/bench/bench_renderer
if [ -x "$floor" ]; then
    echo
    echo "floor, ms a frame (bench_renderer BM_FrameFloor; quad 0: clear and present only, 1: one full-screen blended quad, 2: the same opaque):"
    SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} "$floor" --benchmark_filter=BM_FrameFloor 2>/dev/null |
        awk '/^BM_FrameFloor/ { printf "  %s: %s %s\n", $1, $2, $3 }'
fi
