#!/bin/sh
# Runs every fuzz target in BIN_DIR for SECONDS each, seeded with the real scenario files
# of PUD_CORPUS when it is set. New inputs go to a scratch folder; a crash fails the run.
set -eu
bin_dir="$1"
seconds="${2:-30}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for target in "$bin_dir"/fuzz_*; do
  name="$(basename "$target")"
  mkdir -p "$scratch/$name"
  echo "-- $name ($seconds s)"
  if ! "$target" -max_total_time="$seconds" -max_len=600000 -rss_limit_mb=4096 \
      -artifact_prefix="$scratch/" -print_final_stats=1 \
      "$scratch/$name" ${PUD_CORPUS:+"$PUD_CORPUS"} >"$scratch/$name.log" 2>&1; then
    tail -n 60 "$scratch/$name.log"
    echo "$name found a failure" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units' "$scratch/$name.log" || true
done
