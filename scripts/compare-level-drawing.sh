#!/bin/sh
# Draws all 200 levels with the g++ build's levelgen (build/) and the clang build's
# (build-clang/, `cmake --preset clang`) into two fresh folders and compares every file
# byte for byte: pictures, layouts, contact sheets and the chapters' lists of changes. A difference means
# that a random draw of the generator depends on the compiler (two draws in one argument
# list or one expression, whose order of evaluation C++ leaves open).
#
#   scripts/compare-level-drawing.sh            # builds both levelgens first
#   JOBS=2 scripts/compare-level-drawing.sh     # chapters drawn side by side (default 2)
#
# Exit status 0 when both draw the same bytes, 1 when they differ, 2 on a setup error.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-2}
out=$(mktemp -d "${TMPDIR:-/tmp}/level-drawing.XXXXXX")
trap 'rm -rf "$out"' EXIT INT TERM

cd "$root"
cmake --preset default >/dev/null && cmake --build build --target levelgen >/dev/null || exit 2
cmake --preset clang >/dev/null && cmake --build build-clang --target levelgen >/dev/null || exit 2

draw() {
    mkdir -p "$out/$1/sheets"
    seq 0 19 | xargs -P "$jobs" -I{} "$2" "$out/$1" content/sources/chapters.json "$out/$1/sheets" {} || exit 2
}
draw gcc build/content/levels/levelgen
draw clang build-clang/content/levels/levelgen

if diff -r "$out/gcc" "$out/clang" >"$out/diff.txt" 2>&1; then
    echo "g++ and clang draw the same 200 levels, byte for byte ($(find "$out/gcc" -type f | wc -l) files)"
    exit 0
fi
echo "g++ and clang draw different levels:"
sed 's|'"$out"'/||g' "$out/diff.txt" | head -40
exit 1
