#!/bin/sh
# Fails, naming each file, when a tracked C++ file differs from what clang-format makes of it
# under the repository's .clang-format. `make format` rewrites them in place.
set -eu
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed (scripts/setup.sh installs it)" >&2; exit 2; }
bad=""
for f in $(git ls-files '*.cpp' '*.h'); do
    if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then bad="$bad $f"; fi
done
if [ -n "$bad" ]; then
    echo "check-format: these files are not in the house format (run make format):" >&2
    for f in $bad; do echo "  $f" >&2; done
    exit 1
fi
echo "check-format: $(git ls-files '*.cpp' '*.h' | wc -l) files in the house format"
