#!/bin/sh
# Fails, naming each file, when a tracked C++ file differs from what clang-format makes of it
# under the repository's .clang-format. `make format` rewrites them in place. The files are
# checked in batches on every core.
set -eu
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed (scripts/setup.sh installs it)" >&2; exit 2; }
list=$(mktemp)
trap 'rm -f "$list" "$list.out"' EXIT
git ls-files '*.cpp' '*.h' >"$list"
rc=0
xargs -P "$(nproc)" -n 25 clang-format --dry-run --Werror <"$list" >/dev/null 2>"$list.out" || rc=$?
# Each differing line is reported as "file:line:col: error: code should be clang-formatted".
bad=$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' "$list.out" | sort -u)
if [ -n "$bad" ]; then
    echo "check-format: these files are not in the house format (run make format):" >&2
    for f in $bad; do echo "  $f" >&2; done
    exit 1
fi
if [ "$rc" -ne 0 ]; then
    echo "check-format: clang-format failed:" >&2
    head -n 20 "$list.out" >&2
    exit 2
fi
echo "check-format: $(wc -l <"$list") files in the house format"
