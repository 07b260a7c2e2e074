#!/usr/bin/env bash
# pc98vm's command line: help, version, and the refusals of bad usage (exit 2)
# and of files it cannot use (exit 1), each with its reason.
set -uo pipefail
vm="$1/src/pc98vm"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PC98_STATE="$work/state"
source "$(dirname "$0")/checks.bash"

# expect STATUS STDERR-TEXT ARGS...: the exit status and the first line on stderr.
expect() {
    local status="$1" message="$2"
    shift 2
    "$vm" "$@" >"$work/out" 2>"$work/err"
    local got=$?
    local first
    first=$(head -n 1 "$work/err")
    if [ "$got" != "$status" ] || [ "$first" != "$message" ]; then
        fail "pc98vm $*: status $got (want $status), stderr '$first' (want '$message')"
    fi
}

expect 0 "" --help
grep -q '^Usage: pc98vm \[--state DIR\] COMMAND' "$work/out" || fail "--help text"
expect 0 "" --version
grep -qx 'pc98vm (smooth98) [0-9.]*' "$work/out" || fail "--version: $(cat "$work/out")"

expect 2 "pc98vm: no command given"
expect 2 "pc98vm: unknown command 'paint'" paint
expect 2 "pc98vm: unknown option '--fast'" --fast info
expect 2 "pc98vm: unknown command 'a\\x0Ab'" "a
b"
expect 2 "pc98vm: wrong number of arguments for import" import
expect 2 "pc98vm: wrong number of arguments for export" export a.frm b.frm
expect 2 "pc98vm: wrong number of arguments for info" info extra
expect 2 "pc98vm: --keep-palette goes only with import" export --keep-palette a.frm
expect 2 "pc98vm: --force goes only with clear and demo" info --force
expect 2 "pc98vm: --if-empty goes only with demo" clear --if-empty
expect 2 "pc98vm: --force and --if-empty exclude each other" demo --force --if-empty
expect 2 "pc98vm: wrong number of arguments for demo" demo picture.png
expect 2 "pc98vm: wrong number of arguments for show" show picture.png
expect 2 "pc98vm: --force goes only with clear and demo" show --force
expect 2 "pc98vm: wrong number of arguments for display" display :0
expect 2 "pc98vm: --state needs a directory" info --state
expect 2 "pc98vm: unknown palette action 'load' (install, set, remove or show)" palette load
expect 2 "pc98vm: palette set needs a FILE" palette set
expect 2 "pc98vm: palette show takes no FILE" palette show x.pal
grep -qx "Try 'pc98vm --help' for more information." "$work/err" || fail "usage hint"

expect 1 "pc98vm: $work/none.frm: No such file or directory" import "$work/none.frm"
head -c 128001 /dev/zero >"$work/long.frm"
expect 1 "pc98vm: $work/long.frm: longer than a frame file (128000 bytes)" import "$work/long.frm"
printf 'junk, not a picture' >"$work/junk.png"
"$vm" import "$work/junk.png" 2>"$work/err"; status=$?
[ $status = 1 ] && grep -q "^pc98vm: $work/junk.png: not a readable PNG (" "$work/err" || fail "junk PNG: $status $(cat "$work/err")"
expect 1 "pc98vm: $work/no/dir/x.frm: No such file or directory" export "$work/no/dir/x.frm"
# BMP is read only: an export named .bmp is refused, not written as a frame
# file under that name.
for name in x.bmp X.BMP; do
    expect 2 "pc98vm: cannot write $work/$name: BMP files are read, not written (name a PNG, MAG, Pi or frame file)" export "$work/$name"
    [ -e "$work/$name" ] && fail "export $name wrote a file"
done
: >"$work/empty.frm"
expect 1 "pc98vm: $work/empty.frm: is empty, not a frame file" import "$work/empty.frm"

head -c 47 /dev/zero >"$work/short.pal"
expect 1 "pc98vm: $work/short.pal: a palette file holds 48 bytes (G R B of 16 colours), this one 47" palette install "$work/short.pal"
{ head -c 44 /dev/zero; printf '\x00\x00\x10\x00'; } >"$work/high.pal"
expect 1 "pc98vm: $work/high.pal: colour 15 red is 16; levels are 0..15" palette install "$work/high.pal"
head -c 48 /dev/zero >"$work/black.pal"
expect 1 "pc98vm: no resident palette is installed; 'palette install' installs one" palette set "$work/black.pal"
expect 1 "pc98vm: no resident palette is installed" palette remove

touch "$work/file"
expect 1 "pc98vm: cannot create state directory $work/file/state: Not a directory" --state "$work/file/state" clear
expect 1 "pc98vm: cannot open state directory $work/file/state: Not a directory" --state "$work/file/state" info

end_checks "pc98vm usage: all good"
