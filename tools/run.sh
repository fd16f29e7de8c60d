#!/bin/sh
# Builds the suite and runs forgemap on a demo: the template map is saved again as a
# scenario and as a picture in out/.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
mkdir -p out
build/bin/forgemap resave build/bin/forgemap.dat -o out/demo.pud
build/bin/forgemap picture out/demo.pud -o out/demo.gif
echo "forgemap wrote out/demo.pud and out/demo.gif"
