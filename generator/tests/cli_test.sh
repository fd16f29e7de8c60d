#!/bin/sh
# The forgemap command line: exit codes, messages, and that no command harms its input.
set -u
bin="$1"
. "$(dirname "$0")/../../tools/cli_test/checks.sh"

"$bin/forgemap" --help >/dev/null; check "--help" 0 $?
"$bin/forgemap" picture --help | grep -q "forgemap picture IN.pud -o OUT.gif"; check "picture --help" 0 $?
"$bin/forgemap" resave --help | grep -q "forgemap resave IN.pud -o OUT.pud"; check "resave --help" 0 $?
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/forgemap" >/dev/null 2>&1; check "no command, no display" 2 $?
"$bin/forgemap" frobnicate >/dev/null 2>&1; check "unknown command" 2 $?
"$bin/forgemap" picture "$bin/forgemap.dat" >/dev/null 2>&1; check "picture without -o" 2 $?

"$bin/forgemap" resave "$bin/forgemap.dat" -o "$dir/map.pud"; check "resave" 0 $?
cmp -s "$bin/forgemap.dat" "$dir/map.pud"; check "resave keeps the template's bytes" 0 $?
"$bin/forgemap" picture "$dir/map.pud" -o "$dir/map.gif"; check "picture" 0 $?
head -c 6 "$dir/map.gif" | grep -q GIF87a; check "picture is a GIF" 0 $?

cp "$dir/map.pud" "$dir/before.pud"
"$bin/forgemap" resave "$dir/map.pud" -o "$dir/./map.pud" 2>/dev/null; check "resave onto its input" 2 $?
cmp -s "$dir/map.pud" "$dir/before.pud"; check "input untouched" 0 $?

printf 'not a map' >"$dir/text.pud"
"$bin/forgemap" picture "$dir/text.pud" -o "$dir/text.gif" 2>"$dir/err"; check "picture of a non-scenario" 1 $?
grep -q "This is not a valid Warcraft 2 PUD." "$dir/err"; check "its message" 0 $?
[ ! -e "$dir/text.gif" ]; check "no picture written" 0 $?
"$bin/forgemap" picture "$dir/missing.pud" -o "$dir/m.gif" 2>/dev/null; check "missing input" 1 $?
"$bin/forgemap" picture "$dir/map.pud" -o "$dir/no/such/dir.gif" 2>/dev/null; check "unwritable output" 1 $?

# generate, from a folder holding nothing else
mkdir "$dir/gen" && cd "$dir/gen" || exit 1
"$bin/forgemap" generate --help | grep -q "forgemap generate"; check "generate --help" 0 $?
"$bin/forgemap" generate --seed 42 -o a.pud --gif a.gif >out.txt; check "generate" 0 $?
grep -q "seed 42" out.txt; check "generate prints its seed" 0 $?
[ -s a.pud ] && head -c 6 a.gif | grep -q GIF87a; check "generate wrote both files" 0 $?
"$bin/forgemap" generate --seed 42 -o b.pud >/dev/null; check "generate again" 0 $?
cmp -s a.pud b.pud; check "same seed, same bytes" 0 $?
"$bin/forgemap" generate --seed 43 -o c.pud >/dev/null && ! cmp -s a.pud c.pud; check "another seed" 0 $?
"$bin/forgemap" generate --seed 5 --count 2 -o m.pud --size 64 --players 4 --symmetric >/dev/null
check "generate --count" 0 $?
[ -s m-5.pud ] && [ -s m-6.pud ]; check "numbered files" 0 $?
"$bin/forgemap" generate --players 3 --symmetric -o bad.pud 2>err.txt; check "symmetric with 3 players" 2 $?
grep -q "symmetric" err.txt && [ ! -e bad.pud ]; check "refusal names the field, writes nothing" 0 $?
"$bin/forgemap" generate --seed 5 --players 4 --symmetry mirror-x -o k.pud >/dev/null
check "--symmetry mirror-x with four players" 0 $?
"$bin/forgemap" generate --seed 5 --players 4 --symmetric -o t1.pud >/dev/null &&
    "$bin/forgemap" generate --seed 5 --players 4 --symmetry turn -o t2.pud >/dev/null &&
    ! cmp -s t1.pud t2.pud
check "--symmetry turn is exact, --symmetric stays as it was" 0 $?
"$bin/forgemap" generate --players 8 --symmetry turn -o bad.pud 2>err.txt; check "the turn with 8 players" 2 $?
grep -q -- "--symmetry: turn is made for 2 or 4 players, not 8" err.txt && [ ! -e bad.pud ]
check "its refusal" 0 $?
"$bin/forgemap" generate --gold-mines 17 -o bad.pud 2>/dev/null; check "slider out of range" 2 $?
"$bin/forgemap" generate --size 48 -o bad.pud 2>/dev/null; check "unknown size" 2 $?
"$bin/forgemap" generate --settings missing.fgs -o bad.pud 2>/dev/null; check "missing settings file" 1 $?
[ ! -e bad.pud ]; check "nothing written on refusals" 0 $?

# Presets: settings files found by name, beside the program or in the start folder's presets/.
cmp -s "$bin/presets/classic.fgs" "$bin/default.fgs"; check "classic is the shipped default" 0 $?
"$bin/forgemap" generate --preset land --seed 7 -o p1.pud >/dev/null; check "--preset land" 0 $?
# Every preset but classic turns --clean-land, --deep-water and --dark-ground on.
"$bin/forgemap" generate --settings "$bin/presets/land.fgs" --clean-land --deep-water --dark-ground \
    --seed 7 -o p2.pud >/dev/null
cmp -s p1.pud p2.pud; check "--preset reads the preset's settings file" 0 $?
"$bin/forgemap" generate --preset land --no-clean-land --no-deep-water --no-dark-ground --seed 7 \
    -o p2c.pud >/dev/null
"$bin/forgemap" generate --settings "$bin/presets/land.fgs" --seed 7 -o p2d.pud >/dev/null
cmp -s p2c.pud p2d.pud; check "--no-clean-land, --no-deep-water, --no-dark-ground turn the preset's off" 0 $?
"$bin/forgemap" generate --preset classic --seed 7 -o p2e.pud >/dev/null
"$bin/forgemap" generate --seed 7 -o p2f.pud >/dev/null
cmp -s p2e.pud p2f.pud; check "classic cleans nothing" 0 $?
"$bin/forgemap" generate --seed 7 -o p3.pud >/dev/null && ! cmp -s p1.pud p3.pud
check "land differs from classic" 0 $?
"$bin/forgemap" generate --preset land --forest-quantity 10 --seed 7 -o p4.pud >/dev/null
"$bin/forgemap" generate --settings "$bin/presets/land.fgs" --forest-quantity 10 --clean-land \
    --deep-water --dark-ground --seed 7 -o p5.pud >/dev/null
cmp -s p4.pud p5.pud && ! cmp -s p1.pud p4.pud; check "options after --preset override it" 0 $?
mkdir presets && cp "$bin/presets/land.fgs" presets/classic.fgs && cp "$bin/presets/land.fgs" presets/mine.fgs
"$bin/forgemap" generate --preset classic --seed 7 -o p6.pud >/dev/null
cmp -s p2d.pud p6.pud; check "the start folder's preset comes first" 0 $?
"$bin/forgemap" generate --preset mine --seed 7 -o p7.pud >/dev/null
cmp -s p1.pud p7.pud; check "a user's own preset" 0 $?
"$bin/forgemap" generate --preset nope -o bad.pud 2>err.txt; check "unknown preset" 2 $?
grep -q "unknown preset 'nope' (presets found: classic, islands, land, mine, rivers)" err.txt
check "unknown preset lists the presets" 0 $?
"$bin/forgemap" generate --preset land --settings "$bin/default.fgs" -o bad.pud 2>/dev/null
check "--preset with --settings" 2 $?
# The islands and rivers presets choose their landform; --landform after them wins, and a
# user's copy of a preset under another name is an ordinary settings file.
"$bin/forgemap" generate --preset islands --seed 7 -o i1.pud >/dev/null; check "--preset islands" 0 $?
"$bin/forgemap" generate --settings "$bin/presets/islands.fgs" --landform islands --clean-land --deep-water \
    --dark-ground --seed 7 -o i2.pud >/dev/null
cmp -s i1.pud i2.pud; check "--preset islands is its file with --landform islands" 0 $?
"$bin/forgemap" generate --preset islands --landform standard --seed 7 -o i3.pud >/dev/null
"$bin/forgemap" generate --settings "$bin/presets/islands.fgs" --clean-land --deep-water --dark-ground \
    --seed 7 -o i4.pud >/dev/null
cmp -s i3.pud i4.pud && ! cmp -s i1.pud i3.pud; check "--landform overrides the preset's" 0 $?
"$bin/forgemap" generate --preset rivers --seed 7 -o r1.pud >/dev/null
"$bin/forgemap" generate --settings "$bin/presets/rivers.fgs" --landform rivers --clean-land --deep-water \
    --dark-ground --seed 7 -o r2.pud >/dev/null
cmp -s r1.pud r2.pud; check "--preset rivers is its file with --landform rivers" 0 $?
"$bin/forgemap" generate --landform hills -o bad.pud 2>err.txt; check "unknown landform" 2 $?
grep -q "standard|islands|rivers" err.txt; check "unknown landform lists the landforms" 0 $?
printf 'not settings' >presets/broken.fgs
"$bin/forgemap" generate --preset broken -o bad.pud 2>/dev/null; check "unreadable preset" 1 $?
"$bin/forgemap" survey --preset nope --count 1 2>err.txt; check "survey: unknown preset" 2 $?
grep -q "forgemap survey: --preset: unknown preset" err.txt; check "survey names itself" 0 $?
"$bin/forgemap" survey --preset land --count 2 --size 32 >/dev/null; check "survey --preset" 0 $?
[ ! -e bad.pud ]; check "nothing written on preset refusals" 0 $?
"$bin/forgemap" generate --help | grep -q -- "--preset NAME"; check "generate --help lists --preset" 0 $?
"$bin/forgemap" generate --help | grep -q -- "--clean-land, --no-clean-land"
check "generate --help lists --clean-land" 0 $?
cd "$dir" || exit 1

# Survey: one table of many seeds, written to no file.
"$bin/forgemap" survey --count 3 --size 32 --players 2 --balanced >"$dir/survey"; check "survey" 0 $?
grep -q "starts with gold within 20 steps *100.0 %" "$dir/survey"; check "survey: balanced starts have gold" 0 $?
grep -q "maps without every player *0" "$dir/survey"; check "survey: every player" 0 $?
"$bin/forgemap" survey --count 2 --size 32 --json | grep -q '"perMap"'; check "survey --json" 0 $?
"$bin/forgemap" survey --count 2 --size 64 --players 4 --symmetry mirror-y >"$dir/survey"
check "survey --symmetry" 0 $?
grep -q "tile classes matching images, median \[least\] *100.00 % \[100.00 %\]" "$dir/survey"
check "survey: a mirrored map's tile classes all match" 0 $?
"$bin/forgemap" survey --count 2 --size 32 --json | grep -q '"symmetry"'
check "survey: no symmetry figures without symmetry" 1 $?
"$bin/forgemap" survey --count 1 --size 32 --players 8 --symmetry eightfold --json |
    grep -q '"symmetry": {"kind": "eightfold", "tileClassesMedian": 1.0000'
check "survey --json: the kind and its figures" 0 $?
"$bin/forgemap" survey --count 0 2>/dev/null; check "survey --count 0" 2 $?
"$bin/forgemap" survey --count 2 -o x.pud 2>/dev/null; check "survey writes no map" 2 $?
"$bin/forgemap" generate --size 32 --players 4 --balanced --seed 3 -o "$dir/balanced.pud" >/dev/null
check "generate --balanced" 0 $?
"$bin/forgemap" generate --size 32 --players 2 --balanced --best-of 3 --seed 1 -o "$dir/best.pud" >"$dir/best"
check "--best-of with --balanced" 0 $?
grep -q "kept: decided by" "$dir/best"; check "--best-of says what decided" 0 $?

finish
