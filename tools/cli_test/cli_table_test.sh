#!/bin/bash
# Every command line against bad input, one row per case: the exit code, a piece of the
# message, and the files of the working folder before and after by hash. A row names the
# files it must create or change; every other file must keep its bytes, and no other file
# may appear.
#
# A program that opened a pipe as its output would wait forever: those rows run under
# `timeout`.
#
# Row: name | exit code | extended regular expression the stderr must match ("" for any)
#      | files that must be new or changed ("-" for none) | command (run by bash in a fresh
#      folder holding the fixtures; $FORGEMAP, $ROTAMAP, $MAPVISTA, $MAPCAM name the programs)
set -u
bin="$(cd "$1" && pwd)"
export FORGEMAP="$bin/forgemap" ROTAMAP="$bin/rotamap" MAPVISTA="$bin/mapvista" MAPCAM="$bin/mapcam"
root="$(mktemp -d)"
trap 'chmod -R u+rwx "$root"; rm -rf "$root"' EXIT
failures=0

# Fixtures: a generated 32 x 32 map, a 128 x 128 one, and files that are not maps.
fixtures="$root/fixtures"
mkdir "$fixtures" && cd "$fixtures" || exit 1
"$FORGEMAP" generate --seed 7 --size 32 -o map.pud >/dev/null || { echo "FAIL: no fixture map"; exit 1; }
"$FORGEMAP" generate --seed 8 --size 128 -o big.pud >/dev/null || exit 1
cp map.pud other.pud
printf 'not a map' >text.pud
: >empty.pud
head -c 16 map.pud >short.pud
cp map.pud x.bmp
cp map.pud x.pfo
# "DIM " says 64 x 64 over the 32 x 32 grids.
python3 - <<'PY' || exit 1
import struct
data = open("map.pud", "rb").read()
out, at = bytearray(), 0
while at + 8 <= len(data):
    name, length = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
    body = data[at + 8:at + 8 + length]
    if name == b"DIM ":
        body = struct.pack("<HH", 64, 64)
    out += name + struct.pack("<I", len(body)) + body
    at += 8 + length
open("dim.pud", "wb").write(out)
# The 128 x 128 map without the sections the picture never reads.
data = open("big.pud", "rb").read()
out, at = bytearray(), 0
while at + 8 <= len(data):
    name, length = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
    if name not in (b"OILM", b"UDTA", b"UGRD"):
        out += data[at:at + 8 + length]
    at += 8 + length
open("bare.pud", "wb").write(out)
# The 32 x 32 map without its start positions (unit types 0x5E, 0x5F).
data = open("map.pud", "rb").read()
out, at = bytearray(), 0
while at + 8 <= len(data):
    name, length = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
    body = data[at + 8:at + 8 + length]
    if name == b"UNIT":
        body = b"".join(body[i:i + 8] for i in range(0, len(body), 8) if body[i + 4] not in (0x5E, 0x5F))
    out += name + struct.pack("<I", len(body)) + body
    at += 8 + length
open("nostart.pud", "wb").write(out)
# Maps without their grid: cut right after the "MTXM" header, only "TYPE", "DIM " 0 x 0
# or 4096 x 4096 over the 32 x 32 grids, "MTXM" dropped; and the whole map with its
# sections after "TYPE" in reverse order.
data = open("map.pud", "rb").read()
sections, at = [], 0
while at + 8 <= len(data):
    length = struct.unpack("<I", data[at + 4:at + 8])[0]
    sections.append((data[at:at + 4], data[at + 8:at + 8 + length]))
    at += 8 + length
def whole(parts):
    return b"".join(name + struct.pack("<I", len(body)) + body for name, body in parts)
names = [name for name, _ in sections]
cut = names.index(b"MTXM")
open("cutgrid.pud", "wb").write(whole(sections[:cut]) + b"MTXM" + struct.pack("<I", len(sections[cut][1])))
open("typeonly.pud", "wb").write(whole(sections[:1]))
for side, file in ((0, "dim0.pud"), (4096, "dim4096.pud")):
    open(file, "wb").write(whole([(n, struct.pack("<HH", side, side) if n == b"DIM " else b) for n, b in sections]))
open("nomtxm.pud", "wb").write(whole([(n, b) for n, b in sections if n != b"MTXM"]))
open("reversed.pud", "wb").write(whole(sections[:1] + sections[:0:-1]))
# 700 unit records, more than forgemap holds: the first record again and again.
units = dict(sections)[b"UNIT"]
open("manyunits.pud", "wb").write(whole([(n, units[:8] * 700 if n == b"UNIT" else b) for n, b in sections]))
PY
cd "$root" || exit 1

hashes() { # name and hash of every regular file of the current folder, sorted (the rows
           # that make links check them themselves)
  find . -mindepth 1 -type f -printf '%P\n' | sort | while read -r f; do
    printf '%s %s\n' "$f" "$(sha256sum <"$f" | cut -c1-16)"
  done
}

row() {
  local name="$1" want="$2" pattern="$3" changes="$4" command="$5"
  local work="$root/run"
  chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"; cp -a "$fixtures" "$work"; cd "$work" || exit 1
  local before; before="$(hashes)"
  bash -c "$command" >"$root/out" 2>"$root/err" </dev/null
  local got=$?
  chmod -R u+rwx "$work"
  local after; after="$(hashes)"
  local problem=""
  [ "$got" = "$want" ] || problem="exit $got, expected $want"
  if [ -n "$pattern" ] && ! grep -Eq -- "$pattern" "$root/err"; then
    problem="$problem${problem:+; }stderr lacks /$pattern/"
  fi
  local changed
  changed="$(diff <(echo "$before") <(echo "$after") | sed -n 's/^> \([^ ]*\) .*/\1/p' | sort -u | tr '\n' ' ')"
  changed="${changed% }"
  local removed
  removed="$(comm -23 <(echo "$before" | cut -d' ' -f1) <(echo "$after" | cut -d' ' -f1) | tr '\n' ' ')"
  [ "$changes" = "-" ] && changes=""
  [ "$changed" = "$changes" ] || problem="$problem${problem:+; }changed files '$changed', expected '$changes'"
  [ -z "$removed" ] || problem="$problem${problem:+; }removed '$removed'"
  if [ -n "$problem" ]; then
    echo "FAIL: $name: $problem"
    sed 's/^/    stderr: /' "$root/err" | head -5
    failures=$((failures + 1))
  fi
  cd "$root" || exit 1
}

while IFS='|' read -r name want pattern changes command; do
  name="$(echo "$name" | sed 's/ *$//')"
  case "$name" in ''|'#'*) continue ;; esac
  want="$(echo "$want" | tr -d ' ')"
  pattern="$(echo "$pattern" | sed 's/^ *"//; s/" *$//')"
  changes="$(echo "$changes" | sed 's/^ *//; s/ *$//')"
  row "$name" "$want" "$pattern" "$changes" "$command"
done <<'ROWS'
# Nothing lost: an output equal to the input is refused, links resolved
rotamap bitmap onto its input      | 2 | "rotamap: map.pud: "                              | - | $ROTAMAP bitmap map.pud -o map.pud
rotamap bitmap of a .bmp input     | 2 | "rotamap: .*x.bmp: the output is the input"       | - | $ROTAMAP bitmap x.bmp
rotamap bitmap onto a link to it   | 2 | "the output is the input"                         | - | ln -s map.pud l.bmp; $ROTAMAP bitmap map.pud -o l.bmp
rotamap transform onto a link      | 2 | "the output is the input"                         | - | ln -s map.pud l.pud; $ROTAMAP transform --op flipx map.pud -o l.pud
forgemap picture onto its input    | 2 | "forgemap: map.pud: "                             | - | $FORGEMAP picture map.pud -o map.pud
forgemap picture onto a link to it | 2 | "forgemap: l.gif: the output must not be the input" | - | ln -s map.pud l.gif; $FORGEMAP picture map.pud -o l.gif
forgemap resave onto a link to it  | 2 | "must not be the input"                           | - | ln -s map.pud l.pud; $FORGEMAP resave map.pud -o l.pud
forgemap generate onto its template | 2 | "forgemap: map.pud: the output must not be an input" | - | $FORGEMAP generate --template map.pud -o map.pud
forgemap generate onto its settings | 2 | "must not be an input"                           | - | $FORGEMAP generate --settings map.pud -o map.pud
mapvista report --pfo= onto its input | 2 | "mapvista: map.pud: "                          | - | $MAPVISTA report map.pud --pfo=map.pud
mapvista report --pfo of a .pfo    | 2 | "mapvista: .*x.pfo: the output must not be the input" | - | $MAPVISTA report x.pfo --pfo
mapvista report --pfo onto a link  | 2 | "must not be the input"                           | - | ln -s map.pud l.pfo; $MAPVISTA report map.pud --pfo l.pfo
mapvista picture onto a link to it | 2 | "must not be the input"                           | - | ln -s map.pud l.png; $MAPVISTA picture map.pud -o l.png
mapcam beside a link to its input  | 0 | ""                                                | map.pud.bmp | ln -s map.pud map.bmp; $MAPCAM map.pud
# A multi-file run: every output against every input and every other output, links followed
batch bitmap through a link onto a map | 2 | "rotamap: .*b/a.bmp: the output must not be the input file" | b/a.pud b/pudlist.txt | mkdir b; cp map.pud b/a.pud; ln -s a.pud b/a.bmp; $ROTAMAP batch b --op bitmap >/dev/null
batch list through a link onto a map | 2 | "rotamap: .*b/pudlist.txt: the output must not replace the input .*b/c.pud" | b/a.bmp b/a.pud b/c.bmp b/c.pud | mkdir b; cp map.pud b/a.pud; cp map.pud b/c.pud; ln -s c.pud b/pudlist.txt; $ROTAMAP batch b --op bitmap >/dev/null
batch into a folder linked to itself | 2 | "rotamap: .*b/rotate/a.pud: the output must not be the input file" | b/a.pud | mkdir b; cp map.pud b/a.pud; ln -s . b/rotate; $ROTAMAP batch b --op rotate90 >/dev/null; s=$?; cmp -s b/a.pud map.pud && exit $s
batch of names differing in case  | 2 | "rotamap: .*b/a.bmp: the output of .*b/a.pud is also the output of .*b/a.PUD; neither" | b/a.PUD b/a.pud b/pudlist.txt | mkdir b; cp map.pud b/a.pud; cp big.pud b/a.PUD; $ROTAMAP batch b --op bitmap >/dev/null; s=$?; [ ! -e b/a.bmp ] && exit $s
report --pfo onto another input    | 2 | "mapvista: x.pfo: the output of x.pud must not replace the input x.pfo" | - | cp map.pud x.pud; $MAPVISTA report x.pud x.pfo --pfo; s=$?; rm x.pud; exit $s
report --pfo of names differing in case | 2 | "mapvista: m.pfo: the output of m.PUD is also the output of m.pud" | - | cp map.pud m.pud; cp big.pud m.PUD; $MAPVISTA report m.pud m.PUD --pfo; s=$?; rm m.pud m.PUD; [ ! -e m.pfo ] && exit $s
# A picture of a map without its grid is refused, as its report is
mapvista picture without a grid    | 1 | "mapvista: nomtxm.pud: the \"MTXM\" section holds 0 of the 1024 tiles" | - | for f in cutgrid typeonly dim0 dim4096 nomtxm; do $MAPVISTA picture $f.pud -o x.png; s=$?; [ $s = 1 ] || { echo "$f: exit $s" >&2; exit 3; }; done; exit 1
rotamap bitmap without a grid      | 1 | "rotamap: nomtxm.pud: the \"MTXM\" section holds 0 of the 1024 tiles" | - | for f in cutgrid typeonly dim0 dim4096 nomtxm; do $ROTAMAP bitmap $f.pud -o x.bmp; s=$?; [ $s = 1 ] || { echo "$f: exit $s" >&2; exit 3; }; done; exit 1
forgemap picture without a grid    | 1 | "forgemap: nomtxm.pud: the \"MTXM\" section holds 0 of 1024 cells, so no picture" | - | for f in cutgrid typeonly dim0 dim4096 nomtxm; do $FORGEMAP picture $f.pud -o x.gif; s=$?; [ $s = 1 ] || { echo "$f: exit $s" >&2; exit 3; }; done; exit 1
batch bitmap without a grid        | 1 | "rotamap: .*nomtxm.pud: the \"MTXM\" section holds 0" | b/m.bmp b/pudlist.txt | mkdir b; cp map.pud b/m.pud; cp nomtxm.pud b/; $ROTAMAP batch b --op bitmap >/dev/null; s=$?; rm b/m.pud b/nomtxm.pud; exit $s
# Sections are found by name wherever they stand after "TYPE"
report of sections in reverse order | 0 | ""                                             | - | diff <($MAPVISTA report map.pud) <($MAPVISTA report reversed.pud | sed 's/^File Name:    reversed.pud$/File Name:    map.pud/')
check of sections in reverse order | 0 | ""                                                | - | diff <($MAPVISTA check map.pud) <($MAPVISTA check reversed.pud | sed 's/^reversed.pud/map.pud/')
# Writes that cannot finish leave nothing behind
a file-size limit is a write error | 1 | "mapvista: .*x.png: File too large"               | - | ulimit -f 1; $MAPVISTA picture big.pud -o x.png --size 1024
a stale temporary goes             | 0 | ""                                                | x.png | : >.x.png.Ab12Cd; touch -d '1 hour ago' .x.png.Ab12Cd; $MAPVISTA picture map.pud -o x.png --size 64 && [ ! -e .x.png.Ab12Cd ]
a name of 255 bytes                | 0 | ""                                                | - | n=$(printf 'n%.0s' $(seq 251)).pud; $ROTAMAP transform --op flipx map.pud -o $n && $ROTAMAP transform --op flipy map.pud -o $n && rm $n
# The format follows the name, or the name is refused
forgemap picture to .png           | 2 | "forgemap: x.png: a picture is written only to a .gif" | - | $FORGEMAP picture map.pud -o x.png
forgemap resave to .gif            | 2 | "only to a .pud"                                  | - | $FORGEMAP resave map.pud -o x.gif
forgemap generate to .gif          | 2 | "only to a .pud"                                  | - | $FORGEMAP generate --seed 1 -o x.gif
forgemap generate --gif to .png    | 2 | "only to a .gif"                                  | - | $FORGEMAP generate --seed 1 -o x.pud --gif x.png
rotamap bitmap to .png             | 2 | "rotamap: x.png: a bitmap is written only to a .bmp" | - | $ROTAMAP bitmap map.pud -o x.png
mapvista --pfo= to .pud            | 2 | "only to a .pfo"                                  | - | $MAPVISTA report map.pud --pfo=x.pud
mapvista picture to .png is PNG    | 0 | ""                                                | x.png | $MAPVISTA picture map.pud -o x.png --size=64 && head -c 8 x.png | grep -q PNG
# Links are written through; what is not a regular file is refused; read-only stays
resave through a link              | 0 | ""                                                | other.pud | ln -s other.pud l.pud; $FORGEMAP resave big.pud -o l.pud && [ -L l.pud ]
bitmap through a link              | 0 | ""                                                | t.bmp | : >t.bmp; ln -s t.bmp l.bmp; $ROTAMAP bitmap map.pud -o l.bmp && [ -L l.bmp ]
resave to a pipe                   | 1 | "forgemap: p.pud: Unable to create \(.*not a regular file\)" | - | mkfifo p.pud; timeout 30 $FORGEMAP resave map.pud -o p.pud
bitmap to a pipe                   | 1 | "rotamap: .*p.bmp: not a regular file"            | - | mkfifo p.bmp; timeout 30 $ROTAMAP bitmap map.pud -o p.bmp
pfo to a pipe                      | 1 | "mapvista: "                                      | - | mkfifo p.pfo; timeout 30 $MAPVISTA report map.pud --pfo p.pfo
picture to a pipe                  | 1 | "mapvista: .*p.gif: not a regular file"           | - | mkfifo p.gif; timeout 30 $MAPVISTA picture map.pud -o p.gif
mapcam to a pipe                   | 1 | "mapcam: .*map.bmp: not a regular file"           | - | mkfifo map.bmp; timeout 30 $MAPCAM map.pud
transform to a read-only file      | 1 | "rotamap: .*read-only"                            | - | chmod 444 other.pud; $ROTAMAP transform --op flipx map.pud -o other.pud
mapcam over a read-only picture    | 1 | "mapcam: .*map.bmp: the file is read-only"       | map.bmp | echo x >map.bmp; chmod 444 map.bmp; $MAPCAM map.pud; s=$?; [ "$(cat map.bmp)" = x ] && exit $s
generate to a folder               | 1 | "forgemap: d.pud: Unable to create \(.*not a regular file\)" | - | mkdir d.pud; $FORGEMAP generate --seed 1 -o d.pud
resave to a folder                 | 1 | "forgemap: d.pud: Unable to create" | - | mkdir d.pud; $FORGEMAP resave map.pud -o d.pud
# Bounded reading: regular files of at most 64 MB, refused before they are read
mapvista report /dev/zero          | 1 | "mapvista: /dev/zero: "                           | - | $MAPVISTA report /dev/zero
rotamap sections /dev/zero         | 1 | "rotamap: .*/dev/zero: not a regular file"        | - | $ROTAMAP sections /dev/zero
forgemap resave /dev/zero          | 1 | "forgemap: /dev/zero: Unable to open \(.*not a regular file\)" | - | $FORGEMAP resave /dev/zero -o x.pud
mapcam /dev/zero                   | 1 | "mapcam: /dev/zero: not a regular file"           | - | $MAPCAM /dev/zero
mapvista report of 100 MB          | 1 | "mapvista: huge.pud: "                            | - | truncate -s 100M huge.pud; $MAPVISTA report huge.pud; s=$?; rm huge.pud; exit $s
rotamap transform of 100 MB        | 1 | "larger than 64 MB"                               | - | truncate -s 100M huge.pud; $ROTAMAP transform --op flipx huge.pud -o x.pud; s=$?; rm huge.pud; exit $s
forgemap resave of 100 MB          | 1 | "forgemap: .*huge.pud"                               | - | truncate -s 100M huge.pud; $FORGEMAP resave huge.pud -o x.pud; s=$?; rm huge.pud; exit $s
forgemap template of 100 MB        | 1 | "larger than 64 MB"                               | - | truncate -s 100M huge.pud; $FORGEMAP generate --template huge.pud -o x.pud; s=$?; rm huge.pud; exit $s
mapcam of 100 MB                   | 1 | "mapcam: huge.pud: larger than 64 MB"             | - | truncate -s 100M huge.pud; $MAPCAM huge.pud; s=$?; rm huge.pud; exit $s
# Failures are failures
generate with a missing template   | 1 | "forgemap: .*nothere.pud"                         | - | $FORGEMAP generate --template nothere.pud -o x.pud
generate with a text template      | 1 | "^forgemap: text.pud: This is not a valid Warcraft 2 PUD" | - | $FORGEMAP generate --template text.pud -o x.pud
picture of a text file names it    | 1 | "^forgemap: text.pud: This is not a valid Warcraft 2 PUD" | - | $FORGEMAP picture text.pud -o x.gif
resave of a size forgemap cannot open names it | 1 | "^forgemap: dim4096.pud: This map is 4096 x 4096\. Forgemap can only open" | - | $FORGEMAP resave dim4096.pud -o x.pud
generate with a folder template    | 1 | "forgemap: .*not a regular file"                  | - | $FORGEMAP generate --template /tmp -o x.pud
generate without forgemap.dat says so | 0 | "forgemap: no forgemap.dat .*built-in template" | fm x.pud | cp $FORGEMAP fm; ./fm generate --seed 1 -o x.pud
--size 32 with the shipped settings | 0 | ""                                              | a.pud | $FORGEMAP generate --seed 5 --size 32 -o a.pud >/dev/null
a player that cannot be placed     | 1 | "forgemap: Could not place 1 out of 2 players" | a.pud | $FORGEMAP generate --seed 6 --size 32 -o a.pud >/dev/null
start order needs symmetry         | 2 | "--start-order: .*needs a symmetric map"          | - | $FORGEMAP generate --start-order distributed -o x.pud
a kind of symmetry for other players | 2 | "--symmetry: quadrant is made for 4 players, not 2" | - | $FORGEMAP generate --symmetry quadrant -o x.pud
an unknown kind of symmetry        | 2 | "--symmetry: unknown value 'mirror' \(turn.mirror-x.*eightfold\)" | - | $FORGEMAP generate --symmetry mirror -o x.pud
an unknown size names the sizes    | 2 | "forgemap generate: --size: unknown value '48' \(128.96.64.32\)" | - | $FORGEMAP generate --size 48 -o x.pud
gold amount step range             | 2 | "--gold-amount-step: 1..255"                      | - | $FORGEMAP generate --gold-amount-step 0 -o x.pud
resave of a file cut at 1000 bytes | 1 | "forgemap: x.pud: written from what cut.pud holds" | x.pud | head -c 1000 big.pud >cut.pud; $FORGEMAP resave cut.pud -o x.pud; s=$?; rm cut.pud; exit $s
resave of 700 units names the loss | 1 | "forgemap: manyunits.pud: the \"UNIT\" section holds 700 units, of which the first 600 are kept" | x.pud | $FORGEMAP resave manyunits.pud -o x.pud
mapcam missing file                | 1 | "mapcam: nothere.pud: No such file"               | - | $MAPCAM nothere.pud
mapcam folder                      | 1 | "mapcam: .: a folder"                             | - | $MAPCAM .
mapcam text file                   | 1 | "mapcam: text.pud: not a scenario mapcam can draw" | - | $MAPCAM text.pud
mapcam with DIM over smaller grids | 1 | "mapcam: dim.pud: not a scenario mapcam can draw: the \"MTXM\" section holds 2048 bytes" | - | $MAPCAM dim.pud
mapcam of a map that is not square | 1 | "mapcam: wide.pud: not a scenario mapcam can draw: the map is 32 x 64" | - | python3 -c 'import sys; d = open("map.pud", "rb").read(); i = d.index(b"DIM "); sys.stdout.buffer.write(d[:i + 10] + (64).to_bytes(2, "little") + d[i + 12:])' >wide.pud; $MAPCAM /s:64 wide.pud; s=$?; rm wide.pud; exit $s
mapcam unknown switch              | 1 | "mapcam: unknown switch '--bogus'"                | - | $MAPCAM --bogus map.pud
mapcam no file after a switch      | 1 | "mapcam: no scenario file given"                  | - | $MAPCAM /s:64
mapcam /s: without a number        | 1 | "mapcam: /s:abc: the size must be a whole number" | - | $MAPCAM /s:abc map.pud
mapcam a second file               | 1 | "mapcam: give one scenario file, not 'map.pud' and 'big.pud'" | - | $MAPCAM map.pud big.pud
mapcam switches after the file     | 0 | ""                                                | map.jpg | $MAPCAM map.pud /s:50 /j:80 && [ "$(head -c 2 map.jpg | od -An -tx1 | tr -d ' ')" = ffd8 ]
mapcam --size=64                   | 0 | ""                                                | map.bmp | $MAPCAM --size=64 map.pud && [ "$(od -An -tu4 -j18 -N4 map.bmp | tr -d ' ')" = 64 ]
mapcam writes                      | 0 | ""                                                | map.bmp | $MAPCAM map.pud
mapcam resized is 32 bits a pixel  | 0 | ""                                                | map.bmp | $MAPCAM /s:50 map.pud && [ "$(od -An -tu2 -j28 -N2 map.bmp | tr -d ' ')" = 32 ]
mapcam draws a 128 map             | 0 | ""                                                | big.jpg | $MAPCAM /j:50 big.pud
mapcam of a million repeated units | 0 | ""                                                | many.bmp | python3 -c 'import sys; d = open("map.pud", "rb").read(); i = d.index(b"UNIT"); n = int.from_bytes(d[i + 4:i + 8], "little"); sys.stdout.buffer.write(d[:i] + b"UNIT" + (8000000).to_bytes(4, "little") + d[i + 8:i + 16] * 1000000 + d[i + 8 + n:])' >many.pud; timeout 60 $MAPCAM /s:64 many.pud; s=$?; rm many.pud; exit $s
mapcam needs no OILM, UDTA, UGRD   | 0 | ""                                                | bare.bmp | $MAPCAM /s:64 bare.pud
transform of an empty file         | 1 | "rotamap: empty.pud: no map size .*nothing was written" | - | $ROTAMAP transform --op flipx empty.pud -o x.pud
transform of random bytes          | 1 | "nothing was written"                             | - | $ROTAMAP transform --op rotate90 text.pud -o x.pud
transform, DIM over smaller grids  | 1 | "rotamap: dim.pud: the \"MTXM\" section holds 2048 bytes" | - | $ROTAMAP transform --op rotate90 dim.pud -o x.pud
two turns in place at once both count | 0 | ""                                          | r.pud | $ROTAMAP transform --op rotate180 map.pud -o r.pud; for i in 1 2 3 4 5 6 7 8 9 10; do cp map.pud t.pud; $ROTAMAP transform --op rotate90 t.pud --in-place & $ROTAMAP transform --op rotate90 t.pud --in-place; wait; cmp -s t.pud r.pud || { echo "round $i: an update was lost" >&2; exit 1; }; done; rm t.pud
transform in place refused         | 1 | "nothing was written"                             | - | $ROTAMAP transform --op flipx dim.pud --in-place
batch skips what it cannot turn    | 1 | "dim.pud: .*skipped"                              | - | mkdir b; cp map.pud dim.pud b/; $ROTAMAP batch b --op flipx >o.txt; s=$?; grep -qx "1 files processed, 1 skipped" o.txt && [ -f b/flipX/map.pud ] && [ ! -e b/flipX/dim.pud ] && rm -r b o.txt && exit $s
batch list of a name with a line break | 0 | ""                                           | - | mkdir b; n=$(printf 'b/a\nb.pud'); cp map.pud "$n"; $ROTAMAP batch b --op bitmap >/dev/null && [ "$(wc -l <b/pudlist.txt)" = 1 ] && grep -q '/a?b.pud	32	' b/pudlist.txt && rm -r b
batch list to a pipe is refused    | 1 | "rotamap: .*pudlist.txt: not a regular file"      | b/m.bmp | mkdir b; cp map.pud b/m.pud; mkfifo b/pudlist.txt; timeout 30 $ROTAMAP batch b --op bitmap >/dev/null; s=$?; rm b/m.pud b/pudlist.txt; exit $s
rotamap sections of text is no scenario | 1 | "rotamap: text.pud: not a scenario file"   | - | $ROTAMAP sections text.pud >/dev/null
rotamap sections of a cut file     | 1 | "rotamap: cutgrid.pud: the \"MTXM\" section runs past the end" | - | $ROTAMAP sections cutgrid.pud >o.txt; s=$?; grep -q "MTXM.*runs past the end" o.txt && rm o.txt && exit $s
rotamap sections of an empty file  | 1 | "not a scenario file"                             | - | $ROTAMAP sections empty.pud
compare same                       | 0 | ""                                                | - | $ROTAMAP compare map.pud map.pud
compare different                  | 1 | ""                                                | - | $ROTAMAP compare map.pud big.pud >/dev/null
compare with /dev/null             | 2 | "rotamap: .*/dev/null: not a regular file"        | - | $ROTAMAP compare map.pud /dev/null
compare with a missing file        | 2 | "rotamap: "                                       | - | $ROTAMAP compare map.pud nothere.pud
compare lengths are real           | 0 | ""                                                | - | $ROTAMAP compare map.pud short.pud | grep -q "lengths differ: [0-9]* and 16 bytes"
report of a 16-byte file           | 1 | "mapvista: short.pud: no map size"                | - | $MAPVISTA report short.pud
report with DIM over fewer tiles   | 1 | "mapvista: dim.pud: the \"MTXM\" section holds 1024 of the 4096 tiles" | - | $MAPVISTA report dim.pud
# A file where a command stands is named for what it is
a folder where a command stands    | 2 | "rotamap: d.pud: a folder, not a file to open"   | - | mkdir d.pud; QT_QPA_PLATFORM= DISPLAY= WAYLAND_DISPLAY= $ROTAMAP d.pud
a pipe where a command stands      | 2 | "mapvista: p.pud: a pipe, not a file to open"    | - | mkfifo p.pud; $MAPVISTA p.pud
a device where a command stands   | 2 | "forgemap: /dev/null: a device, not a file to open" | - | $FORGEMAP /dev/null
a map without a display            | 2 | "mapvista: map.pud: files open in the window, which needs a display" | - | env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $MAPVISTA map.pud
# One set of conventions
forgemap --version                 | 0 | ""                                                | - | $FORGEMAP --version | grep -Eq '^forgemap [0-9]'
rotamap --version                  | 0 | ""                                                | - | $ROTAMAP --version | grep -Eq '^rotamap [0-9]'
mapvista --version                 | 0 | ""                                                | - | $MAPVISTA --version | grep -Eq '^mapvista [0-9]'
mapcam --version                   | 0 | ""                                                | - | $MAPCAM --version | grep -Eq '^mapcam [0-9]'
mapcam --help                      | 0 | ""                                                | - | $MAPCAM --help | grep -q "Pass a valid PUD file"
every subcommand has --help        | 0 | ""                                                | - | for c in generate picture resave; do $FORGEMAP $c --help | grep -q "forgemap $c" || exit 1; done; for c in transform bitmap compare sections batch; do $ROTAMAP $c --help | grep -q "rotamap $c" || exit 1; done; for c in report check picture; do $MAPVISTA $c --help | grep -q "mapvista $c" || exit 1; done
--opt=value everywhere             | 0 | ""                                                | r.pud x.pud y.gif | $MAPVISTA picture map.pud --output=y.gif --size=128 && $FORGEMAP generate --seed=3 --size=64 --output=x.pud >/dev/null && $ROTAMAP transform --op=flipx map.pud --output=r.pud
-- ends the options                | 0 | ""                                                | - | cp map.pud ./-m.pud; $MAPVISTA report -- -m.pud | grep -q "^File Name:    -m.pud" && rm ./-m.pud
a value that is missing            | 2 | "mapvista: --size needs a value"                  | - | $MAPVISTA picture map.pud -o y.gif --size
a size out of range says the range | 2 | "--size 1: a side of 2..16384"                    | - | $MAPVISTA picture map.pud -o y.gif --size 1
JSON start is null without a start | 0 | ""                                                | - | $MAPVISTA report --json nostart.pud | grep -q '"player":1,"colour":"Red","start":null,' && $MAPVISTA report --json map.pud | grep -q '"player":1,"colour":"Red","start":{"x":19,"y":27}'
JSON of a name that is not UTF-8   | 0 | ""                                                | - | n=$(printf 'caf\351.pud'); cp map.pud "$n"; for c in report check; do $MAPVISTA $c --json "$n" map.pud | python3 -c 'import json, sys; json.loads(sys.stdin.buffer.read().decode("utf-8"))' || exit 1; done; rm "$n"
seeds differ within a second       | 0 | ""                                                | a.pud b.pud | a=$($FORGEMAP generate --size 32 -o a.pud | cut -d: -f1); b=$($FORGEMAP generate --size 32 -o b.pud | cut -d: -f1); [ "$a" != "$b" ]
mapvista check without a file      | 2 | "Usage: mapvista check"                           | - | $MAPVISTA check
mapvista check with an unknown flag | 2 | "mapvista: unexpected argument '--x'"           | - | $MAPVISTA check map.pud --x
mapvista check --json= is no flag  | 2 | "mapvista: "                                      | - | $MAPVISTA check map.pud --json=1
mapvista check of generated maps   | 0 | ""                                                | - | $MAPVISTA check map.pud big.pud >out.txt; s=$?; grep -q "^big.pud: fairness" out.txt && rm out.txt && exit $s
mapvista check of a text file      | 1 | ""                                                | - | $MAPVISTA check text.pud >out.txt; s=$?; grep -q "^text.pud: error file.not-scenario (-, -) " out.txt && rm out.txt && exit $s
mapvista check of grids off DIM    | 1 | ""                                                | - | $MAPVISTA check --json map.pud dim.pud >out.txt; s=$?; grep -q '"file":"dim.pud","error":true' out.txt && rm out.txt && exit $s
mapvista check of a missing file   | 1 | "mapvista: nofile.pud: "                          | - | $MAPVISTA check map.pud nofile.pud
mapvista check of many files in order | 1 | ""                                               | - | l="big.pud map.pud dim.pud nofile.pud text.pud big.pud map.pud"; $MAPVISTA check $l >all.txt 2>&1; s=$?; for f in $l; do $MAPVISTA check $f 2>&1; done >one.txt; cmp -s all.txt one.txt || exit 9; rm all.txt one.txt; python3 -c 'import json, subprocess, sys; run = lambda *a: subprocess.run([sys.argv[1], "check", "--json", *a], capture_output=True).stdout; sys.exit(json.loads(run(*sys.argv[2:])) != [json.loads(o) for o in map(run, sys.argv[2:]) if o])' $MAPVISTA $l || exit 8; exit $s
mapvista check of /dev/zero        | 1 | "mapvista: /dev/zero: "                           | - | $MAPVISTA check /dev/zero
an unknown option is named so      | 2 | "forgemap generate: unknown option --bogus"     | - | $FORGEMAP generate --bogus
--count checks every name first    | 2 | "forgemap: m-6.pud: the output must not be an input file" | - | cp map.pud m-6.pud; $FORGEMAP generate --count 3 --seed 5 --size 32 --template m-6.pud -o m.pud >/dev/null; s=$?; rm m-6.pud; exit $s
forgemap --best-of 0               | 2 | "forgemap generate: --best-of: at least 1"        | - | $FORGEMAP generate --best-of 0 -o x.pud
forgemap --best-of with --count    | 2 | "--best-of and --count do not go together"        | - | $FORGEMAP generate --best-of 3 --count 2 --seed 1 -o x.pud
forgemap --best-of keeps --seed's file | 0 | ""                                            | b.pud s.pud | seed=$($FORGEMAP generate --size 32 --players 4 --best-of 4 --seed 10 -o b.pud | sed -n 's/^seed \([0-9]*\): b.pud$/\1/p'); [ -n "$seed" ] && $FORGEMAP generate --size 32 --players 4 --seed "$seed" -o s.pud >/dev/null && cmp b.pud s.pud
ROWS

[ "$failures" -eq 0 ] && echo "all command line rows passed"
exit "$failures"
