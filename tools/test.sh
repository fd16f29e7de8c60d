#!/bin/sh
# Builds the suite and runs every test. Tests over real scenario files run when
# PUD_CORPUS names a folder of them.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" ctest --preset default -j "$(nproc)"
