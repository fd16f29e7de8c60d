#!/bin/sh
# Builds the suite and runs every test. The tests over real scenario files run over the
# folder PUD_CORPUS names, else over ../shared/corpus beside the source tree when it is
# there; the script says which, or that they are skipped.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
if [ -z "${PUD_CORPUS:-}" ] && [ -d ../shared/corpus ]; then
  PUD_CORPUS="$(cd ../shared/corpus && pwd)"
fi
if [ -n "${PUD_CORPUS:-}" ]; then
  export PUD_CORPUS
  echo "test.sh: tests over real scenario files run over $PUD_CORPUS"
else
  echo "test.sh: no corpus (PUD_CORPUS unset, no ../shared/corpus): tests over real scenario files are skipped"
fi
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" ctest --preset default -j "$(nproc)"
