#!/bin/sh
# Fetches the source of the PNG decoder (Debian's libspng source package) into
# DEST, so that the PNG fuzzer can compile it with its own instrumentation.
# libspng is BSD-2-Clause: building it into a fuzzer is allowed; its LICENSE
# stays beside the source. Needs the archive's deb-src entries (scripts/setup.sh
# adds them). Idempotent: does nothing when DEST already holds the source.
set -eu

if [ $# -ne 1 ]; then
  echo "usage: $0 DEST" >&2
  exit 2
fi
dest=$1
[ -f "$dest/spng/spng.c" ] && [ -f "$dest/spng/spng.h" ] && exit 0

if ! apt-cache showsrc libspng 2>/dev/null | grep -q '^Package: libspng'; then
  echo "fetch-libspng-source: the archive's source packages are not configured;" \
       "run 'sudo scripts/setup.sh' first" >&2
  exit 1
fi

parent=$(dirname "$dest")
mkdir -p "$parent"
work=$(mktemp -d "$parent/libspng-fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT
if ! (cd "$work" && apt-get source -qq libspng >"$work/apt.log" 2>&1); then
  cat "$work/apt.log" >&2
  echo "fetch-libspng-source: apt-get source libspng failed" >&2
  exit 1
fi
unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libspng-*' | head -n 1)
if [ -z "$unpacked" ] || [ ! -f "$unpacked/spng/spng.c" ]; then
  echo "fetch-libspng-source: apt-get source libspng gave no spng/spng.c" >&2
  exit 1
fi
if ! grep -q "BSD 2-Clause" "$unpacked/LICENSE"; then
  echo "fetch-libspng-source: libspng's LICENSE is no longer BSD 2-Clause; check it before use" >&2
  exit 1
fi
rm -rf "$dest"
mv "$unpacked" "$dest"
