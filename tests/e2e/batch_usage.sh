#!/usr/bin/env bash
# smooth98-batch on the command line: help and version, and for every bad
# option, value or count exit status 2 with one line naming the reason; files
# that cannot be read or written give status 1 and leave no output behind.
source "$(dirname "$0")/batch_lib.bash" "$1"
head -c 128000 /dev/zero >in.frm

# expect STATUS MESSAGE ARGUMENTS...: the exit status and the whole of stderr.
expect() {
    local status="$1" message="$2"
    shift 2
    local got=0
    "$batch" "$@" >stdout.txt 2>stderr.txt || got=$?
    [ "$got" -eq "$status" ] || fail "$*: exit $got, expected $status"
    local expected_err=""
    [ -n "$message" ] && expected_err="smooth98-batch: $message"
    [ "$(cat stderr.txt)" = "$expected_err" ] || fail "$*: stderr '$(cat stderr.txt)', expected '$expected_err'"
}

expect 0 "" --help
head -1 stdout.txt | grep -qx 'Usage: smooth98-batch \[OPTIONS\] INPUT OUTPUT' || fail "--help: first line"
grep -q -- '--derive-from=N' stdout.txt || fail "--help lists --derive-from"
expect 0 "" --version
grep -Eqx 'smooth98-batch [0-9]+\.[0-9]+\.[0-9]+' stdout.txt || fail "--version: $(cat stdout.txt)"

# Usage errors: status 2.
expect 2 "needs an INPUT and an OUTPUT file, got 0 file names"
expect 2 "needs an INPUT and an OUTPUT file, got 1 file names" in.frm
expect 2 "needs an INPUT and an OUTPUT file, got 3 file names" in.frm a.frm b.frm
expect 2 "unknown option '--colour'" --colour=3 in.frm out.frm
expect 2 "--weights needs 3 values, got 2" --weights=1,2 in.frm out.frm
expect 2 "--weights takes values 0..10, got 11" --weights=1,2,11 in.frm out.frm
expect 2 "--weights takes values 0..10, got -1" --weights=-1,2,3 in.frm out.frm
expect 2 "--weights takes whole numbers, got '+1'" --weights=+1,2,3 in.frm out.frm
expect 2 "--targets takes values 0..15, got 16" --targets=3,16 in.frm out.frm
expect 2 "--targets takes whole numbers, got ''" --targets=3,,4 in.frm out.frm
expect 2 "--round takes values 0..1, got 2" --round=2 in.frm out.frm
expect 2 "--no-minimum takes whole numbers, got 'yes'" --no-minimum=yes in.frm out.frm
expect 2 "--diagonal needs a value: --diagonal=..." --diagonal in.frm out.frm
expect 2 "--per-colour takes no value" --per-colour=1 in.frm out.frm
expect 2 "--derive-from takes values 0..15, got 16" --derive-from=16 in.frm out.frm
expect 2 "--shade-1 needs 16 values, got 15" --shade-1=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14 in.frm out.frm
expect 2 "--shade-2 takes values 0..15, got 20" --shade-2=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,20 in.frm out.frm
expect 2 "--rect needs a width and height of at least 1" --rect=0,0,0,5 in.frm out.frm
expect 2 "--rect 600,0,41,5 does not lie on the 640x400 screen" --rect=600,0,41,5 in.frm out.frm
expect 2 "--rect 0,390,5,11 does not lie on the 640x400 screen" --rect=0,390,5,11 in.frm out.frm
expect 2 "--rect needs 4 values, got 3" --rect=0,0,5 in.frm out.frm
expect 2 "--lasso takes X,Y pairs, got 3 numbers" --lasso=1,2,3 in.frm out.frm
expect 2 "--lasso point 640,0 does not lie on the 640x400 screen" --lasso=0,0,640,0 in.frm out.frm
expect 2 "--lasso point 0,400 does not lie on the 640x400 screen" --lasso=0,400 in.frm out.frm
expect 2 "--lasso point 5,-1 does not lie on the 640x400 screen" --lasso=5,-1 in.frm out.frm
expect 2 "--lasso takes whole numbers, got 'a'" --lasso=1,a in.frm out.frm
expect 2 "--lasso needs a value" --lasso= in.frm out.frm
expect 2 "--lasso and --rect cannot be given together" --lasso=1,1 --rect=0,0,5,5 in.frm out.frm
expect 2 "--lasso and --rect cannot be given together" --rect=0,0,5,5 --lasso=1,1,9,9 in.frm out.frm
expect 2 "--repeat takes values 0..1000000, got -2" --repeat=-2 in.frm out.frm
expect 2 "--settings needs a value" --settings= in.frm out.frm
expect 2 "--targets needs a value" --targets= in.frm out.frm
expect 2 "--repeat takes values 0..1000000, got 99999999999" --repeat=99999999999 in.frm out.frm
expect 2 "--weights takes whole numbers, got '1\\x1B[31m'" "--weights=1$(printf '\033')[31m,2,3" in.frm out.frm
long=$(head -c 200 /dev/zero | tr '\0' x)
expect 2 "unknown option '--${long:0:58}...'" "--$long" in.frm out.frm
expect 2 "--save-settings names the INPUT file" --save-settings=in.frm in.frm out.frm
expect 2 "--save-settings names the OUTPUT file" --save-settings=./out.frm in.frm out.frm
ln -s in.frm link.frm
expect 2 "--save-settings names the INPUT file" --save-settings=link.frm in.frm out.frm
rm link.frm
[ ! -e out.frm ] || fail "a usage error wrote an output"

# The form of many pictures: its own options, and no two inputs to one output.
expect 2 "--output-dir needs at least one INPUT" --output-dir=out
expect 2 "--format takes png, mag, pi or frm, got 'gif'" --format=gif --output-dir=out in.frm
expect 2 "--jobs takes values 1..1024, got 0" --jobs=0 --output-dir=out in.frm
expect 2 "--format goes with --output-dir" --format=png in.frm out.png
expect 2 "--jobs goes with --output-dir" --jobs=2 in.frm out.frm
expect 2 "--quiet goes with --output-dir" --quiet in.frm out.frm
expect 2 "--save-settings takes one picture; it does not go with --output-dir" \
    --save-settings=s.prm --output-dir=out in.frm
expect 2 "a/in.frm and b/in.frm would both be written to out/in.frm" --output-dir=out a/in.frm b/in.frm
expect 2 "in.frm and in.png would both be written to out/in.png" --format=png --output-dir=out in.frm in.png
expect 2 "'sub/' names no file to read" --output-dir=out in.frm sub/
[ ! -e out ] || fail "a usage error made the output directory"

# Files: status 1, and nothing written.
expect 1 "missing.frm: No such file or directory" missing.frm out.frm
head -c 128001 /dev/zero >long.frm
expect 1 "long.frm: longer than a frame file (128000 bytes)" long.frm out.frm
expect 1 "no/such/dir/out.frm: No such file or directory" in.frm no/such/dir/out.frm
printf 'x' >bad.png
"$batch" bad.png out.frm 2>stderr.txt && fail "a broken PNG was read"
[ "$(wc -l <stderr.txt)" -eq 1 ] || fail "broken PNG: one line of reason"
head -c 47 /dev/zero >short.pal
expect 1 "short.pal: a palette file holds 48 bytes (G R B of 16 colours), this one 47" --palette=short.pal in.frm out.frm
{ head -c 20 /dev/zero; printf '\020'; head -c 27 /dev/zero; } >high.pal
expect 1 "high.pal: colour 6 blue is 16; levels are 0..15" --palette=high.pal in.frm out.frm
expect 1 "nosettings.prm: No such file or directory" --settings=nosettings.prm in.frm out.frm
[ ! -e out.frm ] || fail "a failed run wrote an output"
expect 1 "no/dir/s.prm: No such file or directory" --save-settings=no/dir/s.prm in.frm out.frm
expect 1 "in.frm/x.frm: Not a directory" in.frm in.frm/x.frm
ls -A | grep -q 'new' && fail "a temporary file was left: $(ls -A)"

# What every picture of many reads is looked at once, before any picture.
expect 1 "short.pal: a palette file holds 48 bytes (G R B of 16 colours), this one 47" \
    --palette=short.pal --output-dir=out in.frm in.frm.png
expect 1 "nosettings.prm: No such file or directory" --settings=nosettings.prm --output-dir=out in.frm
[ ! -e out ] || fail "a file error made the output directory"
expect 1 "in.frm: Not a directory" --output-dir=in.frm in.frm
expect 1 "in.frm/sub: Not a directory" --output-dir=in.frm/sub in.frm

end_checks "batch usage: all passed"
