#!/bin/sh
# `cmake --install` puts mapvista, its two libraries and the desktop files in place, and the
# installed program runs.
set -u
build="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
# A small whole scenario, made by the generator of the same build.
corpus_file="$dir/tiny.pud"
"$build/bin/forgemap" generate --size 32 --seed 1 -o "$corpus_file" >/dev/null 2>&1
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

DESTDIR="$dir" cmake --install "$build" --prefix /usr >/dev/null || fail "install"
root="$dir/usr"
for f in lib/mapvista/mapvista \
         lib/mapvista/libmapvista_window.so share/applications/mapvista.desktop \
         share/mime/packages/mapvista-pud.xml share/icons/hicolor/scalable/apps/mapvista.svg; do
  [ -e "$root/$f" ] || fail "missing $f"
done
[ "$(readlink "$root/bin/mapvista")" = ../lib/mapvista/mapvista ] || fail "bin/mapvista link"
grep -q "^MimeType=application/x-warcraft2-pud;" "$root/share/applications/mapvista.desktop" ||
  fail "desktop MimeType"
grep -q "^application/x-warcraft2-pud=mapvista.desktop$" "$root/share/applications/mimeapps.list" ||
  fail "default viewer"
grep -q 'glob pattern="\*.pud"' "$root/share/mime/packages/mapvista-pud.xml" || fail "mime glob"
"$root/lib/mapvista/mapvista" report "$corpus_file" | grep -q "^Dimensions:" ||
  fail "installed mapvista report"
"$root/lib/mapvista/mapvista" picture "$corpus_file" -o "$dir/map.gif" --size 128 ||
  fail "installed mapvista picture"

[ "$failures" -eq 0 ] || exit 1
