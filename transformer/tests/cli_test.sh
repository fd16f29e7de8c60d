#!/bin/sh
# The rotamap command line: exit codes, outputs, and that no command harms its input.
set -u
bin="$1"
. "$(dirname "$0")/../../tools/cli_test/checks.sh"
r="$bin/rotamap"

# A 4 x 4 scenario: "DIM " then "MTXM" with a boundary tile 0x0210 at (0, 0), "UNIT" empty.
section() { printf '%s' "$1"; printf "$2"; }
{
  section "TYPE" '\020\000\000\000WAR2 MAP\000\000\012\000\000\000\000\000'
  section "ERA " '\002\000\000\000\001\000'
  section "DIM " '\004\000\000\000\004\000\004\000'
  section "MTXM" '\040\000\000\000\020\002'
  i=1; while [ $i -lt 16 ]; do printf '\120\000'; i=$((i + 1)); done
  section "UNIT" '\000\000\000\000'
} >"$dir/map.pud"
cp "$dir/map.pud" "$dir/orig.pud"

"$r" --help >/dev/null; check "--help" 0 $?
for c in transform bitmap compare sections batch; do
  "$r" $c --help | grep -q "rotamap $c"; check "$c --help" 0 $?
done
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$r" >/dev/null 2>&1; check "no command, no display" 2 $?
"$r" frobnicate >/dev/null 2>&1; check "unknown command" 2 $?
"$r" transform "$dir/map.pud" -o "$dir/x.pud" 2>/dev/null; check "transform without --op" 2 $?
"$r" transform --op spin "$dir/map.pud" -o "$dir/x.pud" 2>/dev/null; check "unknown --op" 2 $?
"$r" transform --op bitmap "$dir/map.pud" -o "$dir/x.pud" 2>/dev/null; check "--op bitmap" 2 $?
"$r" transform --op flipx "$dir/map.pud" 2>/dev/null; check "transform without -o" 2 $?
"$r" transform --op flipx "$dir/map.pud" -o "$dir/./map.pud" 2>/dev/null; check "onto its input" 2 $?
cmp -s "$dir/map.pud" "$dir/orig.pud"; check "input untouched" 0 $?

"$r" transform --op rotate90 "$dir/map.pud" -o "$dir/r1.pud"; check "rotate90" 0 $?
"$r" compare "$dir/map.pud" "$dir/r1.pud" >"$dir/out"; check "compare differing" 1 $?
# (0, 0) goes to (3, 0) as 0x0270 (bytes 60..61); (0, 0) gets grass (bytes 54..55).
grep -qx "60..61" "$dir/out"; check "changed range of (3, 0)" 0 $?
grep -qx "54..55" "$dir/out"; check "changed range of (0, 0)" 0 $?
"$r" transform --op rotate270 "$dir/r1.pud" -o "$dir/back.pud"; check "rotate270" 0 $?
"$r" compare "$dir/map.pud" "$dir/back.pud" >"$dir/out"; check "compare same" 0 $?
[ ! -s "$dir/out" ]; check "no ranges for the same file" 0 $?
for op in rotate180 flipx flipy; do
  cp "$dir/map.pud" "$dir/twice.pud"
  "$r" transform --op $op "$dir/twice.pud" --in-place; check "$op in place" 0 $?
  "$r" transform --op $op "$dir/twice.pud" -o "$dir/twice.pud" --in-place; check "$op -o in place" 0 $?
  cmp -s "$dir/twice.pud" "$dir/orig.pud"; check "$op twice gives the file back" 0 $?
done

"$r" sections "$dir/map.pud" >"$dir/out"; check "sections" 0 $?
printf '0\tTYPE\t0\t16\n1\tERA \t24\t2\n2\tDIM \t34\t4\n3\tMTXM\t46\t32\n4\tUNIT\t86\t0\n' | cmp -s - "$dir/out"
check "section list" 0 $?

"$r" bitmap "$dir/map.pud"; check "bitmap" 0 $?
[ "$(wc -c <"$dir/map.bmp")" -eq 102 ]; check "4 x 4 bitmap size" 0 $?
"$r" bitmap "$dir/map.pud" -o "$dir/other.bmp"; check "bitmap -o" 0 $?
cmp -s "$dir/map.bmp" "$dir/other.bmp"; check "same bitmap" 0 $?
"$r" bitmap "$dir/missing.pud" 2>/dev/null; check "missing input" 1 $?
"$r" bitmap "$dir/map.pud" -o "$dir/no/such/x.bmp" 2>/dev/null; check "unwritable output" 1 $?

mkdir "$dir/batch"
cp "$dir/map.pud" "$dir/batch/a.pud"
cp "$dir/map.pud" "$dir/batch/B.PUD"
"$r" batch "$dir/batch" --op flipx >"$dir/out" 2>"$dir/err"; check "batch flipx" 0 $?
grep -q "2 files processed" "$dir/out"; check "batch summary" 0 $?
[ ! -s "$dir/err" ]; check "no progress bar off a terminal" 0 $?
[ -f "$dir/batch/flipX/a.pud" ] && [ -f "$dir/batch/flipX/B.PUD" ]; check "flipX folder" 0 $?
"$r" batch "$dir/batch" --op bitmap >/dev/null; check "batch bitmap" 0 $?
[ "$(wc -l <"$dir/batch/pudlist.txt")" -eq 2 ]; check "pudlist.txt" 0 $?
cmp -s "$dir/batch/a.pud" "$dir/orig.pud"; check "batch leaves its input" 0 $?
"$r" batch "$dir/batch" --op sideways 2>/dev/null; check "batch unknown --op" 2 $?
"$r" batch "$dir/nothere" --op flipx 2>/dev/null; check "batch missing folder" 1 $?

finish
