#!/bin/sh
# Installs the system packages the suite builds and tests with (Debian 12), then configures
# and builds the given CMake preset (default: "default"); any further arguments go to the
# configure step, e.g. `tools/setup.sh default -DSUITE_WERROR=ON`.
set -eu
cd "$(dirname "$0")/.."

packages="cmake ninja-build g++ clang-14 libclang-rt-14-dev clang-format-14 \
  libgtest-dev libbenchmark-dev qt6-base-dev qt6-multimedia-dev \
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good \
  libturbojpeg0-dev libjpeg62-turbo-dev libpng-dev xvfb xauth imagemagick help2man"

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  # shellcheck disable=SC2086
  $sudo apt-get install -y -q --no-install-recommends $missing
fi

preset="${1:-default}"
[ $# -eq 0 ] || shift
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
