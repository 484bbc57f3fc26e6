#!/bin/sh
# Installs every Debian package that the build, the desktop host, the content
# generator, the tests, the benchmarks and the fuzzers use; with --arm64 also the
# arm64 cross build's (see below); with --fuzz it also
# makes the archive's source packages reachable (the PNG fuzzer builds libspng
# from its source package, see scripts/fetch-libspng-source.sh); with --web the
# browser build's emscripten, Chromium and Node. Idempotent:
# prints nothing when everything is already there.
set -eu

PACKAGES="build-essential cmake ninja-build pkg-config git clang clang-format libclang-rt-14-dev \
  libsdl2-dev libsdl2-mixer-dev lame libmp3lame-dev libcairo2-dev fonts-dejavu-core \
  libspng-dev libpng-dev rapidjson-dev libcpp-httplib-dev libcurl4-openssl-dev libssl-dev \
  openssl xvfb xauth libgles-dev libegl-dev libgl1-mesa-dri libgtest-dev libgmock-dev \
  libbenchmark-dev openjdk-17-jdk-headless sox dpkg-dev redis-server libhiredis-dev libsqlite3-dev"

# The browser build (make web) and its tests: only when asked.
if [ "${1:-}" = "--web" ]; then
  PACKAGES="$PACKAGES emscripten chromium nodejs libstb-dev"
  # A Node.js from elsewhere brings its own npm; Debian's npm only with Debian's Node.
  command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES npm"
fi

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

# --arm64: the cross compiler, qemu and Debian's arm64 builds of the libraries that the engine
# and its tests link, installed beside the amd64 ones (multiarch), for `make test-arm64`.
ARM64_PACKAGES="g++-aarch64-linux-gnu qemu-user-static libspng-dev:arm64 libcurl4-openssl-dev:arm64 \
  libssl-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64 libcpp-httplib-dev:arm64"
need_arm64_arch=""
if [ "${1:-}" = "--arm64" ]; then
  dpkg --print-foreign-architectures | grep -qx arm64 || need_arm64_arch=yes
  for p in $ARM64_PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $p"
    fi
  done
fi

# Source packages come from the same archive and suites as the binary ones: a
# deb-src copy of each "Types: deb" entry of the system's Debian sources.
SRC_LIST=/etc/apt/sources.list.d/diffcase-deb-src.sources
[ -f /etc/apt/sources.list.d/debian.sources ] || SRC_LIST=/etc/apt/sources.list.d/diffcase-deb-src.list
need_src=""
if [ "${1:-}" = "--fuzz" ] && ! apt-cache showsrc libspng 2>/dev/null | grep -q '^Package: libspng'; then
  need_src=yes
fi

[ -z "$missing" ] && [ -z "$need_src" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  [ -n "$missing" ] && echo "setup: these Debian packages are missing:$missing" >&2
  [ -n "$need_src" ] && echo "setup: the Debian source packages (deb-src) are not configured" >&2
  echo "setup: run 'sudo scripts/setup.sh $*' and try again." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive

if [ -n "$need_src" ]; then
  if [ ! -s "$SRC_LIST" ]; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      awk 'BEGIN { RS = ""; ORS = "\n\n" }
           /(^|\n)Types:[^\n]*deb( |\n|$)/ {
             out = ""; n = split($0, line, "\n")
             for (i = 1; i <= n; i++) {
               if (line[i] ~ /^#/) continue
               if (line[i] ~ /^Types:/) line[i] = "Types: deb-src"
               out = out line[i] "\n"
             }
             printf "%s\n", out
           }' /etc/apt/sources.list.d/debian.sources > "$SRC_LIST.tmp"
    else
      # One-line format: the same lines as deb-src.
      grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' > "$SRC_LIST.tmp" || true
    fi
    if [ ! -s "$SRC_LIST.tmp" ]; then
      rm -f "$SRC_LIST.tmp"
      echo "setup: found no Debian apt source to add a deb-src entry for" >&2
      exit 1
    fi
    mv "$SRC_LIST.tmp" "$SRC_LIST"
    echo "setup: added the archive's source packages ($SRC_LIST)"
  fi
  apt-get update -qq
fi
[ -z "$missing" ] && exit 0

echo "setup: installing$missing"
if [ -n "$need_arm64_arch" ]; then dpkg --add-architecture arm64; fi
[ -n "$need_src" ] || apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $missing >/dev/null
echo "setup: done"
