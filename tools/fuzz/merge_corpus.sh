#!/bin/sh
# Usage: merge_corpus.sh BIN_DIR TARGET FOLDER...
# Rebuilds the committed seed corpus tools/fuzz/corpus/TARGET from itself and the inputs in
# FOLDER... (for example the new inputs of a long run): libFuzzer's -merge=1 keeps only the
# inputs that reach code the others do not, cut to the size run_all.sh fuzzes with. Edges
# alone decide (-use_counters=0): counting how often a loop ran would keep many near-copies
# of whole maps.
set -eu
bin_dir="$1"
target="$2"
shift 2
corpus="$(cd "$(dirname "$0")" && pwd)/corpus/$target"
case "$target" in
  fuzz_settings_*) max_len=1024 ;;
  fuzz_tips) max_len=4096 ;;
  *) max_len=16384 ;;
esac
merged="$(mktemp -d)"
trap 'rm -rf "$merged"' EXIT
mkdir -p "$corpus"
"$bin_dir/$target" -merge=1 -use_counters=0 -max_len="$max_len" "$merged" "$corpus" "$@"
rm -f "$corpus"/*
cp "$merged"/* "$corpus"/
echo "$target: $(ls "$corpus" | wc -l) inputs, $(du -sk "$corpus" | cut -f1) KB"
