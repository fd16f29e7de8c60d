#!/bin/sh
# Usage: run_all.sh BIN_DIR [SECONDS]
# Runs every fuzz target in BIN_DIR for SECONDS (default 30) on small inputs, seeded with
# its committed corpus (tools/fuzz/corpus/TARGET) and, for the scenario readers, with the
# real scenario files of PUD_CORPUS that are as small as those inputs. When PUD_CORPUS is
# set, the scenario readers then get a short run on inputs up to a large map's size, seeded
# with all of its files (LARGE_SECONDS each, default 5; 0 skips it). Prints runs per second
# and the coverage each run added. A finding fails the run and prints its input as a hex
# dump; `xxd -r` turns the dump back into the file.
set -eu
bin_dir="$1"
seconds="${2:-30}"
large_seconds="${LARGE_SECONDS:-5}"
corpus_dir="$(cd "$(dirname "$0")" && pwd)/corpus"
scratch="$(mktemp -d)"
# A smaller quarantine than AddressSanitizer's 256 MB: each run frees little, and touching
# fresh pages for every input was a third of the time of the slower targets. Options given
# by the caller come after and win.
export ASAN_OPTIONS="quarantine_size_mb=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
trap 'rm -rf "$scratch"' EXIT

# The largest input worth mutating: a small map's size for scenario files, a little more
# than a whole file for settings files, a few dozen lines for tips files.
small_len() {
  case "$1" in
    fuzz_settings_*) echo 1024 ;;
    fuzz_tips) echo 4096 ;;
    *) echo 16384 ;;
  esac
}

hex_dump() {
  if command -v xxd >/dev/null 2>&1; then xxd "$1"; else od -A x -t x1z -v "$1"; fi
}

# run LABEL TARGET SECONDS MAX_LEN SEED_FOLDER...
run() {
  label="$1" target="$2" secs="$3" len="$4"
  shift 4
  name="$(basename "$target")"
  log="$scratch/$label.log"
  mkdir -p "$scratch/$label.new"
  if ! "$target" -max_total_time="$secs" -max_len="$len" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$scratch/$label." -print_final_stats=1 \
      "$scratch/$label.new" "$@" >"$log" 2>&1; then
    tail -n 60 "$log"
    for input in "$scratch/$label".*-*; do
      [ -f "$input" ] || continue
      echo "-- input $(basename "$input") of $name, $(wc -c <"$input") bytes:"
      hex_dump "$input"
    done
    echo "$name found a failure ($label)" >&2
    exit 1
  fi
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  start="$(sed -n 's/.*INITED cov: \([0-9]*\).*/\1/p' "$log" | head -n 1)"
  end="$(sed -n 's/.*DONE *cov: \([0-9]*\).*/\1/p' "$log" | tail -n 1)"
  printf '%-34s %7s runs/s %9s runs  cov %s -> %s (+%s)\n' "$label" "$rate" "$runs" \
    "${start:-0}" "${end:-0}" "$(( ${end:-0} - ${start:-0} ))"
}

# The real scenario files small enough for the small runs join every scenario reader's seeds.
real_small="$scratch/real-small"
mkdir -p "$real_small"
if [ -n "${PUD_CORPUS:-}" ]; then
  find "$PUD_CORPUS" -maxdepth 1 -name '*.pud' -size -"$(small_len fuzz_sections)"c \
    -exec cp {} "$real_small" \;
fi

for target in "$bin_dir"/fuzz_*; do
  name="$(basename "$target")"
  set --
  [ -d "$corpus_dir/$name" ] && set -- "$corpus_dir/$name"
  case "$name" in fuzz_settings_* | fuzz_tips) ;; *) set -- "$@" "$real_small" ;; esac
  run "$name" "$target" "$seconds" "$(small_len "$name")" "$@"
done

if [ -n "${PUD_CORPUS:-}" ] && [ "$large_seconds" -gt 0 ]; then
  for target in "$bin_dir"/fuzz_*; do
    name="$(basename "$target")"
    case "$name" in fuzz_settings_* | fuzz_tips) continue ;; esac
    run "$name.large" "$target" "$large_seconds" 600000 "$PUD_CORPUS"
  done
fi
