#!/bin/sh
# The mapvista command line: exit codes, output forms and the files it writes.
set -u
bin="$1"
. "$(dirname "$0")/../../tools/cli_test/checks.sh"

"$bin/mapvista" --help >/dev/null; check "--help" 0 $?
"$bin/mapvista" report --help | grep -q "mapvista report FILE.pud"; check "report --help" 0 $?
"$bin/mapvista" picture --help | grep -q "mapvista picture FILE.pud"; check "picture --help" 0 $?
# With no command the window opens (browser/tests/window_test.cpp); a name that is neither a
# command nor a file is still refused.
"$bin/mapvista" nosuch.pud >/dev/null 2>&1; check "missing file as command" 2 $?
"$bin/mapvista" frobnicate >/dev/null 2>&1; check "unknown command" 2 $?
"$bin/mapvista" report >/dev/null 2>&1; check "report without files" 2 $?
"$bin/mapvista" report --bogus a.pud >/dev/null 2>&1; check "unknown option" 2 $?

# A 2 x 2 forest-era map with a person and a gold mine.
printf 'TYPE\020\000\000\000WAR2 MAP\000\000\012\377\000\000\000\000' >"$dir/a.b.pud"
printf 'DIM \004\000\000\000\002\000\002\000' >>"$dir/a.b.pud"
printf 'OWNR\010\000\000\000\005\003\003\003\003\003\003\003' >>"$dir/a.b.pud"
printf 'MTXM\010\000\000\000\120\000\120\000\160\000\020\000' >>"$dir/a.b.pud"
printf 'UNIT\010\000\000\000\000\000\000\000\134\017\024\000' >>"$dir/a.b.pud"
printf 'not a map' >"$dir/text.pud"

"$bin/mapvista" report "$dir/a.b.pud" >"$dir/out"; check "report" 0 $?
grep -qx "Dimensions:   2 x 2" "$dir/out"; check "report text" 0 $?
grep -qx "Total Gold:   50,000 (1 mines)" "$dir/out"; check "report gold" 0 $?
grep -q '==>' "$dir/out"; check "no header for one file" 1 $?

"$bin/mapvista" report "$dir/a.b.pud" "$dir/text.pud" "$dir/a.b.pud" >"$dir/out" 2>"$dir/err"
check "a bad file among good ones" 1 $?
[ "$(grep -c '^==> ' "$dir/out")" = 2 ]; check "headers for the good files" 0 $?
grep -qx "==> $dir/a.b.pud <==" "$dir/out"; check "header form" 0 $?
grep -q 'text.pud: Not a Warcraft II PUD file (no "TYPE" section holding "WAR2 MAP" at its start)' "$dir/err"
check "its message and why" 0 $?
"$bin/mapvista" report "$dir/missing.pud" 2>"$dir/err"; check "missing file" 1 $?
grep -q "missing.pud: Could not open file (.*No such file or directory)" "$dir/err"; check "missing file message and why" 0 $?

"$bin/mapvista" report "$dir/a.b.pud" --pfo >"$dir/out"; check "--pfo" 0 $?
[ ! -s "$dir/out" ]; check "--pfo prints nothing" 0 $?
printf 'File Name:    a.b.pud\r\n' | cmp -s - "$dir/a.b.pfo" -n 23; check "pfo beside the file, CRLF" 0 $?
"$bin/mapvista" report "$dir/a.b.pud" --pfo "$dir/other.pfo"; check "--pfo OUT" 0 $?
cmp -s "$dir/a.b.pfo" "$dir/other.pfo"; check "same text" 0 $?
"$bin/mapvista" report "$dir/a.b.pud" "$dir/a.b.pud" --pfo "$dir/x.pfo" 2>/dev/null
check "--pfo OUT with two files" 2 $?
"$bin/mapvista" report "$dir/a.b.pud" --pfo "$dir/no/such/x.pfo" 2>"$dir/err"; check "unwritable pfo" 1 $?
grep -qx "mapvista: Could not open $dir/no/such/x.pfo (cannot create $dir/no/such/x.pfo: No such file or directory)" "$dir/err"
check "unwritable pfo message and why" 0 $?

"$bin/mapvista" report --json "$dir/a.b.pud" >"$dir/out"; check "--json" 0 $?
grep -q '^{"fileName":"a.b.pud",.*"totals":{"gold":50000,"goldMines":1' "$dir/out"; check "json" 0 $?
"$bin/mapvista" report --json "$dir/a.b.pud" "$dir/a.b.pud" >"$dir/out"; check "--json two" 0 $?
grep -q '^\[{.*},{.*}\]$' "$dir/out"; check "json array" 0 $?

"$bin/mapvista" picture "$dir/a.b.pud" -o "$dir/map.gif" --size 256; check "picture gif" 0 $?
head -c 6 "$dir/map.gif" | grep -q GIF87a; check "gif signature" 0 $?
"$bin/mapvista" picture "$dir/a.b.pud" -o "$dir/map.png" --all-units; check "picture png" 0 $?
head -c 4 "$dir/map.png" | grep -q PNG; check "png signature" 0 $?
"$bin/mapvista" picture "$dir/a.b.pud" 2>/dev/null; check "picture without -o" 2 $?
"$bin/mapvista" picture "$dir/a.b.pud" -o "$dir/map.bmp" 2>/dev/null; check "unknown picture kind" 2 $?
"$bin/mapvista" picture "$dir/a.b.pud" -o "$dir/m.gif" --size x 2>/dev/null; check "bad size" 2 $?
"$bin/mapvista" picture "$dir/text.pud" -o "$dir/t.gif" 2>"$dir/err"; check "picture of a non-scenario" 1 $?
[ ! -e "$dir/t.gif" ]; check "no picture written" 0 $?
grep -q 'text.pud: Not a Warcraft II PUD file (no "TYPE"' "$dir/err"; check "its message and why" 0 $?
"$bin/mapvista" picture "$dir/missing.pud" -o "$dir/t.gif" 2>"$dir/err"; check "picture of a missing file" 1 $?
grep -q "missing.pud: Could not open file (.*No such file or directory)" "$dir/err"
check "missing file message and why" 0 $?

finish
