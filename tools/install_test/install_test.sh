#!/bin/sh
# `cmake --install` into a temporary prefix gives a suite that runs from there alone. Each
# installed program runs in a clean environment (no build folder on any path, no library
# path), from a folder of its own, and must give the same files as the build's programs; the
# libraries it loads must come from the prefix.
#   install_test.sh BUILD_DIR   (PUD_CORPUS, when set, gives mapcam a real map)
set -u
build="$(cd "$1" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; echo "FAIL: cmake --install"; exit 1; }

for f in bin/forgemap bin/mapvista bin/rotamap bin/mapcam \
         lib/forgemap/libforgemap_window.so lib/rotamap/librotamap_window.so \
         lib/mapvista/libmapvista_window.so lib/mapcam/libVornRES.so lib/mapcam/libVornWC2.so \
         share/forgemap/forgemap.dat share/forgemap/default.fgs \
         share/forgemap/presets/classic.fgs share/forgemap/presets/land.fgs \
         share/rotamap/pnready.wav share/rotamap/CONSTRCT.WAV share/rotamap/OWRKDONE.WAV \
         share/rotamap/Tepissd3.WAV share/rotamap/tips.txt \
         share/applications/forgemap.desktop \
         share/applications/mapvista.desktop share/applications/rotamap.desktop \
         share/icons/hicolor/scalable/apps/forgemap.svg \
         share/icons/hicolor/scalable/apps/mapvista.svg \
         share/icons/hicolor/scalable/apps/rotamap.svg share/mime/packages/mapvista-pud.xml \
         share/man/man1/forgemap.1.gz share/man/man1/mapvista.1.gz \
         share/man/man1/rotamap.1.gz share/man/man1/mapcam.1.gz; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
# No installed file names the build folder in its run path.
for f in $(find "$prefix" -type f \( -name '*.so' -o -perm -u+x \)); do
  if readelf -d "$f" 2>/dev/null | grep -E 'R(UN)?PATH' | grep -q "$build"; then
    fail "run path into the build: $f"
  fi
done
# Nor in the current folder.
"$(dirname "$0")/run_paths.sh" "$prefix" >"$tmp/run_paths.log" ||
  { cat "$tmp/run_paths.log"; fail "a run path of the install names the current folder"; }
# The menu entries open scenario files; the manual pages show.
for program in forgemap mapvista rotamap; do
  grep -q '^MimeType=application/x-warcraft2-pud;' "$prefix/share/applications/$program.desktop" ||
    fail "$program.desktop does not open scenario files"
done
if command -v man >/dev/null; then
  for program in forgemap mapvista rotamap mapcam; do
    MANPATH="$prefix/share/man" man -P cat "$program" 2>/dev/null | grep -q "^NAME" ||
      fail "man $program"
  done
fi

# Runs an installed program with nothing of the build in reach; its loaded libraries are
# logged to $tmp/libs.log.
installed() {
  (cd "$tmp/work" && env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$tmp/home" \
     XDG_RUNTIME_DIR="$tmp/run" \
     ${QT_QPA_PLATFORM:+QT_QPA_PLATFORM=$QT_QPA_PLATFORM} ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} \
     ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS} LD_DEBUG=files \
     LD_DEBUG_OUTPUT="$tmp/libs" "$@")
}
libs_from_build() {
  cat "$tmp"/libs.* 2>/dev/null | grep 'file=' | grep -q "$build"
}
mkdir -p "$tmp/work" "$tmp/home" "$tmp/ref"
mkdir -m 700 "$tmp/run"

# forgemap: same map and picture as the build's program.
installed forgemap generate --seed 42 -o map.pud --gif map.gif >/dev/null ||
  fail "installed forgemap generate"
(cd "$tmp/ref" && "$build/bin/forgemap" generate --seed 42 -o map.pud --gif map.gif >/dev/null)
cmp -s "$tmp/work/map.pud" "$tmp/ref/map.pud" || fail "forgemap map differs from the build's"
cmp -s "$tmp/work/map.gif" "$tmp/ref/map.gif" || fail "forgemap picture differs from the build's"
# It reads the installed template: a broken one is reported.
cp "$prefix/share/forgemap/forgemap.dat" "$tmp/forgemap.dat"
printf 'not a scenario' >"$prefix/share/forgemap/forgemap.dat"
installed forgemap generate --seed 42 -o broken.pud >"$tmp/broken.log" 2>&1
grep -q "not a valid" "$tmp/broken.log" || fail "installed forgemap does not read share/forgemap"
cp "$tmp/forgemap.dat" "$prefix/share/forgemap/forgemap.dat"
# Its presets are the installed ones.
installed forgemap generate --preset land --seed 42 -o land.pud >/dev/null ||
  fail "installed forgemap --preset land"
(cd "$tmp/ref" && "$build/bin/forgemap" generate --preset land --seed 42 -o land.pud >/dev/null)
cmp -s "$tmp/work/land.pud" "$tmp/ref/land.pud" || fail "forgemap preset map differs from the build's"

# mapvista: the same report.
installed mapvista report map.pud >"$tmp/report.txt" || fail "installed mapvista report"
(cd "$tmp/ref" && "$build/bin/mapvista" report map.pud >"$tmp/ref/report.txt")
cmp -s "$tmp/report.txt" "$tmp/ref/report.txt" || fail "mapvista report differs from the build's"

# rotamap: the same turned map.
installed rotamap transform --op rotate90 map.pud -o turned.pud || fail "installed rotamap"
(cd "$tmp/ref" && "$build/bin/rotamap" transform --op rotate90 map.pud -o turned.pud)
cmp -s "$tmp/work/turned.pud" "$tmp/ref/turned.pud" || fail "rotamap map differs from the build's"

# mapcam: a real map when there are some, else the generated one; the same picture.
scenario="map.pud"
if [ -n "${PUD_CORPUS:-}" ]; then
  first="$(find "$PUD_CORPUS" -maxdepth 1 -iname '*.pud' | sort | head -n 1)"
  if [ -n "$first" ]; then
    cp "$first" "$tmp/work/corpus.pud"
    cp "$first" "$tmp/ref/corpus.pud"
    scenario="corpus.pud"
  fi
fi
rm -f "$tmp"/libs.*
installed mapcam /s:256 "$scenario" </dev/null >/dev/null || fail "installed mapcam"
(cd "$tmp/ref" && "$build/bin/mapcam" /s:256 "$scenario" </dev/null >/dev/null)
picture="${scenario%.pud}.bmp"
[ -s "$tmp/work/$picture" ] || fail "installed mapcam wrote no picture"
cmp -s "$tmp/work/$picture" "$tmp/ref/$picture" || fail "mapcam picture differs from the build's"
grep -h 'file=.*libVornRES.so' "$tmp"/libs.* 2>/dev/null | grep -q "$prefix/lib/mapcam/libVornRES.so" ||
  fail "mapcam did not bind VornRES from lib/mapcam"
libs_from_build && fail "mapcam loaded a library from the build"

# The windows start on the offscreen platform and keep running until stopped; their
# libraries come from the prefix.
for program in forgemap mapvista rotamap; do
  rm -f "$tmp"/libs.*
  QT_QPA_PLATFORM=offscreen installed timeout 5 "$program" >"$tmp/window.log" 2>&1
  status=$?
  [ "$status" -eq 124 ] || { cat "$tmp/window.log"; fail "$program window stopped ($status)"; }
  grep -h "file=.*lib${program}_window.so" "$tmp"/libs.* 2>/dev/null | grep -q "$prefix" ||
    fail "$program window library not loaded from the prefix"
  libs_from_build && fail "$program loaded a library from the build"
done
# Installed, forgemap's window keeps the files it writes in the user's folders.
[ -d "$tmp/home/.config/Forgemap" ] && [ -d "$tmp/home/.local/share/Forgemap" ] &&
  [ -d "$tmp/run/forgemap" ] ||
  fail "installed forgemap did not set up the user's folders"

[ "$failures" -eq 0 ] || exit 1
echo "installed suite runs from $prefix"
