#!/usr/bin/env bash
# pc98vm edit, headless from an input script: the smoothed picture is written
# to NAME-smoothed.png beside the input (what smooth98-batch makes of the same
# session) and its path printed, the input stays byte for byte, the picture
# graphics memory held before is kept with its palette in the state directory
# where import takes it back; the default name for every kind of file,
# --output, and every refusal (an unreadable file, an output that is the
# input or cannot be written, smooth98 failing, no window and no script),
# none of which touches the input or the kept picture.
source "$(dirname "$0")/session_lib.bash" "$1"

# pc98vm beside its own copy of smooth98, as edit runs the one beside it (so
# the settings file is the scratch directory's).
cp "$build/src/pc98vm" "$work/pc98vm"
pc98vm() { "$work/pc98vm" "$@"; }

# The headless demo's session: white chosen, the whole screen selected with
# the rectangle.
printf 'click left 266 26\nclick left 639 399\nmove 320 200\nclick left 0 0\nkey esc\n' \
    >"$work/smooth.in"
printf 'idle 3\n' >"$work/idle.in"

# The picture graphics memory holds before: a frame file's planes in colours
# of their own.
make_picture "$work/previous.frm"
pc98vm palette install >/dev/null
pc98vm import "$work/previous.frm" >/dev/null
perl -e 'print pack("C*", map { (15 - $_ % 16, $_ % 16, ($_ * 7) % 16) } 0 .. 15)' >"$work/own.pal"
pc98vm palette set "$work/own.pal" >/dev/null
pc98vm export "$work/previous.png" >/dev/null
kept="$PC98_STATE/before-edit.png"

pc98vm demo --force >/dev/null
pc98vm export "$work/input.png" >/dev/null
pc98vm import "$work/previous.png" >/dev/null
cp "$work/input.png" "$work/input.copy"

# edit NAME SCRIPT ARGUMENT...: pc98vm edit on the script; $status, and its
# output in $work/NAME.out and NAME.err.
edit() {
    local name=$1 script=$2
    shift 2
    set +e
    (cd "$work" && PC98_INPUT="$work/$script" "$work/pc98vm" edit "$@" >"$work/$name.out" 2>"$work/$name.err")
    status=$?
    set -e
}

edit smoothed smooth.in "$work/input.png"
expect_status 0 smoothed
printf 'the picture graphics memory held is kept in %s (pc98vm import takes it back)\n%s\n' \
    "$kept" "$work/input-smoothed.png" >"$work/smoothed.expected"
cmp -s "$work/smoothed.out" "$work/smoothed.expected" || give_up "smoothed: printed $(cat "$work/smoothed.out")"
"$build/src/smooth98-batch" --targets=15 --rect=0,0,640,400 "$work/input.png" "$work/batch.png"
cmp -s "$work/input-smoothed.png" "$work/batch.png" ||
    give_up "smoothed: the output is not what smooth98-batch makes of the same session"
cmp -s "$work/input-smoothed.png" "$work/input.png" && give_up "smoothed: the output is not smoothed"
cmp -s "$work/input.png" "$work/input.copy" || give_up "smoothed: the input was changed"
pc98vm export "$work/now.png" >/dev/null
cmp -s "$work/now.png" "$work/input-smoothed.png" || give_up "smoothed: graphics memory does not hold the result"
# The previous picture with its palette, as import takes it back.
cmp -s "$kept" "$work/previous.png" || give_up "smoothed: the kept picture is not the previous one"
pc98vm import "$kept" >/dev/null
expect_picture "$work/previous.frm" "kept picture imported"
pc98vm export "$work/back.png" >/dev/null
cmp -s "$work/back.png" "$work/previous.png" || give_up "kept picture imported: picture or palette differ"

# The default name for each kind: before the ending, or appended.
pc98vm export "$work/plain" >/dev/null
pc98vm export "$work/two.dots.mag" >/dev/null
for entry in "plain|plain-smoothed" "two.dots.mag|two.dots-smoothed.mag" "input.png|input-smoothed.png"; do
    IFS='|' read -r input output <<<"$entry"
    rm -f "$work/$output"
    cp "$work/$input" "$work/$input.copy"
    edit "$input" idle.in "$input"
    expect_status 0 "$input"
    [ "$(tail -n1 "$work/$input.out")" = "$output" ] || give_up "$input: printed $(cat "$work/$input.out")"
    cmp -s "$work/$output" "$work/$input" || give_up "$input: $output is not the picture, unchanged"
    cmp -s "$work/$input" "$work/$input.copy" || give_up "$input: the input was changed"
done

# A BMP screenshot: the default output is a PNG of the same name, since BMP
# is read only.
if command -v convert >/dev/null; then
    convert "$work/input.png" -type TrueColor BMP3:"$work/shot.bmp"
    edit shot idle.in shot.bmp
    expect_status 0 shot
    [ "$(tail -n1 "$work/shot.out")" = "shot-smoothed.png" ] || give_up "shot: printed $(cat "$work/shot.out")"
    [ ! -e "$work/shot-smoothed.bmp" ] || give_up "shot: wrote shot-smoothed.bmp"
    pc98vm export "$work/shot-now.png" >/dev/null
    cmp -s "$work/shot-smoothed.png" "$work/shot-now.png" || give_up "shot: shot-smoothed.png is not the picture as a PNG"
fi

# --output elsewhere, and over the input itself when it names it.
edit elsewhere idle.in --output "$work/out.mag" "$work/input.png"
expect_status 0 elsewhere
[ "$(tail -n1 "$work/elsewhere.out")" = "$work/out.mag" ] || give_up "elsewhere: printed $(cat "$work/elsewhere.out")"
head -c 8 "$work/out.mag" | grep -q MAKI02 || give_up "elsewhere: out.mag is no MAG file"
cp "$work/input.copy" "$work/over.png"
edit over smooth.in --output=over.png over.png
expect_status 0 over
cmp -s "$work/over.png" "$work/batch.png" || give_up "over: the input named by --output is not the result"

# --state: the picture is kept in that state directory, and smooth98 runs on it.
(cd "$work" && PC98_INPUT="$work/smooth.in" "$work/pc98vm" --state "$work/own" edit \
    --output own.png input.png >"$work/own.out" 2>"$work/own.err") || give_up "own state: $(cat "$work/own.err")"
[ -f "$work/own/before-edit.png" ] || give_up "own state: nothing kept in it"
cmp -s "$work/own.png" "$work/batch.png" || give_up "own state: the output is not the smoothed picture"
PC98_STATE="$work/own" pc98vm export "$work/own_now.png" >/dev/null
cmp -s "$work/own_now.png" "$work/batch.png" || give_up "own state: its graphics memory does not hold the result"

# Refusals change nothing: not the picture, not the kept one, not the input.
# name | script | command line | status | message
pc98vm import "$work/previous.frm" >/dev/null
cp "$kept" "$work/kept.copy"
: >"$work/read-only.png"
chmod 444 "$work/read-only.png"
ln -sf input.png "$work/linked.png"
ln -sf linked.png "$work/linked-smoothed.png"
printf 'not a picture' >"$work/text.png"
refusals=(
    "missing|smooth.in|edit missing.png|1|pc98vm: missing.png: No such file or directory"
    "unreadable|smooth.in|edit text.png|1|pc98vm: text.png: not a readable PNG ("
    "linked|smooth.in|edit linked.png|1|pc98vm: linked-smoothed.png is linked.png itself; name it with --output to write over it"
    "no_folder|smooth.in|edit --output=nowhere/x.png input.png|1|pc98vm: cannot write nowhere/x.png: No such file or directory"
    "folder|smooth.in|edit --output=. input.png|1|pc98vm: cannot write .: is a directory"
    "read_only|smooth.in|edit --output=read-only.png input.png|1|pc98vm: cannot write read-only.png: is read-only"
    "no_file|smooth.in|edit|2|pc98vm: wrong number of arguments for edit"
    "output_elsewhere|smooth.in|--output=x.png info|2|pc98vm: --output goes only with edit"
    "bmp_output|smooth.in|edit --output=out.bmp input.png|2|pc98vm: cannot write out.bmp: BMP files are read, not written (name a PNG, MAG, Pi or frame file)"
)
for entry in "${refusals[@]}"; do
    IFS='|' read -r name script arguments expected message <<<"$entry"
    set +e
    # shellcheck disable=SC2086
    (cd "$work" && PC98_INPUT="$work/$script" "$work/pc98vm" $arguments >"$work/$name.out" 2>"$work/$name.err")
    status=$?
    set -e
    expect_status "$expected" "$name"
    head -n1 "$work/$name.err" | grep -qF "$message" || give_up "$name: said $(cat "$work/$name.err")"
    [ -s "$work/$name.out" ] && give_up "$name: printed $(cat "$work/$name.out")"
    expect_picture "$work/previous.frm" "$name"
    cmp -s "$kept" "$work/kept.copy" || give_up "$name: the kept picture changed"
    cmp -s "$work/input.png" "$work/input.copy" || give_up "$name: the input was changed"
done

# No window and no script: refused before anything changes.
set +e
(cd "$work" && env -u PC98_INPUT "$work/pc98vm" edit input.png >"$work/headless.out" 2>"$work/headless.err")
status=$?
set -e
expect_status 1 headless
grep -qx 'pc98vm: no window to edit in (PC98_DISPLAY=none) and no input script (PC98_INPUT)' \
    "$work/headless.err" || give_up "headless: said $(cat "$work/headless.err")"
expect_picture "$work/previous.frm" headless
cmp -s "$kept" "$work/kept.copy" || give_up "headless: the kept picture changed"

# smooth98 failing (a snap it cannot write): nothing is written, the picture
# stays in graphics memory (the input's, as the session left it), the
# previous one is kept, and edit says so with status 1.
rm -f "$work/input-smoothed.png"
printf 'idle 2\nsnap %s/nowhere/shot.png\nidle 2\n' "$work" >"$work/failing.in"
edit failing failing.in input.png
expect_status 1 failing
grep -qx "pc98vm: smooth98 ended with status 1, so 'input-smoothed.png' is not written; the picture stays in graphics memory (pc98vm export takes it out)" \
    "$work/failing.err" || give_up "failing: said $(cat "$work/failing.err")"
[ -e "$work/input-smoothed.png" ] && give_up "failing: the output was written"
pc98vm export "$work/now.png" >/dev/null
cmp -s "$work/now.png" "$work/input.png" || give_up "failing: graphics memory does not hold the input's picture"
pc98vm import "$kept" >/dev/null
expect_picture "$work/previous.frm" "failing, kept picture"
# The output cannot be written when smooth98 has ended (a stand-in smooth98
# beside a copy of pc98vm takes its folder away): edit says so and where the
# picture is, with status 1.
mkdir "$work/stand-in" "$work/gone"
cp "$work/pc98vm" "$work/stand-in/pc98vm"
printf '#!/bin/sh\nrmdir "%s/gone"\n' "$work" >"$work/stand-in/smooth98"
chmod +x "$work/stand-in/smooth98"
set +e
(cd "$work" && PC98_INPUT="$work/idle.in" "$work/stand-in/pc98vm" edit --output gone/out.png \
    input.png >"$work/late.out" 2>"$work/late.err")
status=$?
set -e
expect_status 1 late
grep -qx "pc98vm: gone/out.png: No such file or directory; the picture stays in graphics memory (pc98vm export takes it out)" \
    "$work/late.err" || give_up "late: said $(cat "$work/late.err")"
pc98vm export "$work/now.png" >/dev/null
cmp -s "$work/now.png" "$work/input.png" || give_up "late: graphics memory does not hold the picture"
echo "ok"
