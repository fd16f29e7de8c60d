#!/bin/sh
# Builds the suite and runs forgemap: with a display it opens the window; without one it
# generates a demo map from the shipped default settings and writes it, with its picture,
# to out/.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
mkdir -p out
cd out
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  # out/ is the window's start folder: it reads and writes its settings there.
  [ -e default.fgs ] || cp ../build/bin/default.fgs .
  exec ../build/bin/forgemap
fi
../build/bin/forgemap generate -o demo.pud --gif demo.gif
echo "forgemap wrote out/demo.pud and out/demo.gif"
