#!/bin/sh
# Builds the suite and runs forgemap: it generates a demo map from the shipped default
# settings and writes it, with its picture, to out/.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
mkdir -p out
cd out
../build/bin/forgemap generate -o demo.pud --gif demo.gif
echo "forgemap wrote out/demo.pud and out/demo.gif"
