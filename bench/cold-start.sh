#!/bin/sh
# Cold start against its floor: the desktop host from a fresh data folder to
# its first presented frame (`--offscreen --frames 1`: the logo screen drawn
# and swapped, then it quits) against the same binary printing `--help` (the
# process start and the shared libraries, nothing of the game). RUNS of each,
# alternating, each with a new data folder; prints the median of each and
# their ratio.
#   bench/cold-start.sh [BUILD_DIR] [RUNS]     (defaults: build 21)
# Pin it for numbers that compare: taskset -c 4,5 bench/cold-start.sh
set -eu
build=${1:-build}
runs=${2:-21}
host="$build/hosts/desktop/diffcase"
[ -x "$host" ] || { echo "cold-start: no $host (build it first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

now() { date +%s%N; }
i=0
while [ "$i" -lt "$runs" ]; do
    i=$((i + 1))
    began=$(now)
    "$host" --help >/dev/null 2>&1 || { echo "cold-start: --help failed" >&2; exit 1; }
    echo $(( $(now) - began )) >>"$work/help"
    mkdir "$work/data$i"
    began=$(now)
    if ! "$host" --offscreen --frames 1 --data-dir "$work/data$i" >/dev/null 2>"$work/log"; then
        cat "$work/log" >&2
        echo "cold-start: the host failed" >&2
        exit 1
    fi
    echo $(( $(now) - began )) >>"$work/first"
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
help=$(median "$work/help")
first=$(median "$work/first")
awk -v h="$help" -v f="$first" -v n="$runs" 'BEGIN {
    printf "cold start to the first presented frame: %.1f ms (median of %d)\n", f / 1e6, n
    printf "the same binary printing --help:         %.1f ms\n", h / 1e6
    printf "ratio: %.2f\n", f / h
}'
