#!/bin/sh
# Installs every Debian package that the build, the desktop host, the content
# generator, the tests, the benchmarks and the fuzzers use. Idempotent: prints
# nothing when everything is already there.
set -eu

PACKAGES="build-essential cmake ninja-build pkg-config git clang clang-format libclang-rt-14-dev \
  libsdl2-dev libsdl2-mixer-dev lame libmp3lame-dev libcairo2-dev fonts-dejavu-core \
  libspng-dev libpng-dev rapidjson-dev libcpp-httplib-dev libcurl4-openssl-dev libssl-dev \
  openssl xvfb xauth libgles-dev libegl-dev libgl1-mesa-dri libgtest-dev libgmock-dev \
  libbenchmark-dev openjdk-17-jdk-headless sox"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: these Debian packages are missing:$missing" >&2
  echo "setup: run 'sudo scripts/setup.sh' (or install them with apt-get) and try again." >&2
  exit 1
fi

echo "setup: installing$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $missing >/dev/null
echo "setup: done"
