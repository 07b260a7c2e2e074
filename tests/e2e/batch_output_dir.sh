#!/usr/bin/env bash
# smooth98-batch on many pictures: each output in the directory is the file
# the single-file form writes for the same input and options; a picture that
# fails is one line and the others go on; no output replaces an input; the
# number of workers changes nothing; an interrupted call leaves only whole
# files; the progress line shows on a terminal only.
source "$(dirname "$0")/batch_lib.bash" "$1"

busy_pictures 5 one
busy_pictures 6 two
busy_pictures 7 three
options=(--targets=1,9 --weights=4,2,5)

# same_as_single INPUT OUTPUT [OPTIONS...]: OUTPUT holds what the single-file
# form writes for INPUT to a file of OUTPUT's name.
same_as_single() {
    local input=$1 output=$2
    shift 2
    mkdir -p single
    "$batch" "$@" "$input" "single/$(basename "$output")"
    cmp -s "$output" "single/$(basename "$output")" || fail "$output differs from the single-file form"
}

# run_many EXPECTED_STATUS ARGUMENTS...: the call's stderr in err.txt.
run_many() {
    local expected=$1 got=0
    shift
    "$batch" "$@" 2>err.txt || got=$?
    [ "$got" -eq "$expected" ] || fail "$*: exit $got, expected $expected ($(cat err.txt))"
}

# listing DIR: the names in DIR on one line.
listing() { ls -A "$1" | tr '\n' ' '; }

# Three kinds into a directory that does not exist yet.
run_many 0 "${options[@]}" --output-dir=new/out one.png two_rgb.png three.frm
[ "$(listing new/out)" = "one.png three.frm two_rgb.png " ] || fail "listing: $(listing new/out)"
[ ! -s err.txt ] || fail "a call that went well said: $(cat err.txt)"
same_as_single one.png new/out/one.png "${options[@]}"
same_as_single two_rgb.png new/out/two_rgb.png "${options[@]}"
same_as_single three.frm new/out/three.frm "${options[@]}"

# A lasso and a settings file apply to each picture as in the single-file
# form.
"$batch" --targets=3 --save-settings=start.prm --repeat=0 one.png unused.png
lasso=(--settings=start.prm --lasso=100,50,500,80,420,330,90,300)
run_many 0 "${lasso[@]}" --output-dir=lassoed one.png two_rgb.png
same_as_single one.png lassoed/one.png "${lasso[@]}"
same_as_single two_rgb.png lassoed/two_rgb.png "${lasso[@]}"
cmp -s lassoed/one.png one.png && fail "the lasso changed nothing"

# --format, both ways: the ending changes, the rest of the name stays.
run_many 0 "${options[@]}" --format=frm --output-dir=frames one.png two_rgb.png
[ "$(listing frames)" = "one.frm two_rgb.frm " ] || fail "--format=frm: $(listing frames)"
same_as_single one.png frames/one.frm "${options[@]}"
same_as_single two_rgb.png frames/two_rgb.frm "${options[@]}"
run_many 0 "${options[@]}" --format=png --output-dir=pngs three.frm
[ "$(listing pngs)" = "three.png " ] || fail "--format=png: $(listing pngs)"
same_as_single three.frm pngs/three.png "${options[@]}"

# An unreadable input among good ones: its line, the others written, exit 1.
printf 'not a picture' >broken.png
run_many 1 --output-dir=mixed one.png missing.frm broken.png three.frm
[ "$(listing mixed)" = "one.png three.frm " ] || fail "mixed: $(listing mixed)"
[ "$(grep -c . err.txt)" -eq 2 ] || fail "mixed: $(cat err.txt)"
grep -qx 'smooth98-batch: missing.frm: No such file or directory' err.txt ||
    fail "missing input: $(cat err.txt)"
grep -q '^smooth98-batch: broken.png: not a readable PNG (' err.txt || fail "broken input: $(cat err.txt)"

# An output that would replace its input, directly or through a link: refused
# for that picture, which stays as it was; the others are written.
mkdir -p here
cp one.png three.frm here/
ln -s ../two.png here/two.png
cp two.png two_before.png
run_many 1 "${options[@]}" --output-dir=here here/one.png two.png three.frm
cmp -s here/one.png one.png || fail "an input was replaced by its output"
cmp -s two.png two_before.png || fail "an input was replaced through a link"
same_as_single three.frm here/three.frm "${options[@]}"
grep -qx 'smooth98-batch: here/one.png: not written: here/one.png is one of the inputs' err.txt ||
    fail "replacing the input: $(cat err.txt)"
grep -qx 'smooth98-batch: two.png: not written: here/two.png is one of the inputs' err.txt ||
    fail "replacing through a link: $(cat err.txt)"

# One worker or four: the same files.
names=()
for seed in 11 12 13 14 15 16; do
    busy_pictures "$seed" "p$seed"
    names+=("p$seed.png" "p${seed}_rgb.png")
done
run_many 0 --per-colour --targets=3 --jobs=1 --output-dir=jobs1 "${names[@]}"
run_many 0 --per-colour --targets=3 --jobs=4 --output-dir=jobs4 "${names[@]}"
diff -r jobs1 jobs4 >/dev/null || fail "--jobs=1 and --jobs=4 differ"
[ "$(ls jobs4 | wc -l)" -eq 12 ] || fail "--jobs=4: $(listing jobs4)"

# Interrupted as Ctrl-C interrupts (the whole process group) and as a kill
# of the call alone: the call ends by SIGINT and leaves only whole outputs.
set -m
for target in group call; do
    dir="interrupted_$target"
    "$batch" --per-colour --targets=3 --repeat=40 --jobs=4 --output-dir="$dir" "${names[@]}" 2>err.txt &
    pid=$!
    until ls "$dir" 2>/dev/null | grep -qv '\.new-'; do sleep 0.01; done
    if [ "$target" = group ]; then kill -INT -- "-$pid"; else kill -INT "$pid"; fi
    status=0
    wait "$pid" 2>/dev/null || status=$?
    [ "$status" -eq 130 ] || fail "interrupted ($target): exit $status"
    left=$(ls "$dir")
    [ "$(echo "$left" | wc -l)" -lt 12 ] || fail "interrupted ($target) only at the end"
    for name in $left; do
        "$batch" --per-colour --targets=3 --repeat=40 "$name" "single/$name"
        cmp -s "$dir/$name" "single/$name" || fail "interrupted ($target): $name is not whole"
    done
done
set +m

# The progress line: on a terminal, not with --quiet, never on a file.
script -qec "'$batch' --output-dir=tty one.png missing.png" /dev/null >tty.txt || true
grep -q $'\r\033\[Ksmooth98-batch: 2/2 pictures, 1 failed\r$' tty.txt ||
    fail "progress on a terminal: $(od -c tty.txt | head -5)"
grep -q 'smooth98-batch: missing.png: No such file or directory' tty.txt || fail "failure on a terminal"
script -qec "'$batch' --quiet --output-dir=tty one.png missing.png" /dev/null >quiet.txt || true
grep -q 'pictures' quiet.txt && fail "--quiet shows progress: $(cat quiet.txt)"
grep -q 'missing.png: No such file or directory' quiet.txt || fail "--quiet hides failures"
run_many 1 --output-dir=tty one.png missing.png
grep -q 'pictures' err.txt && fail "progress on a file: $(cat err.txt)"

end_checks "batch output dir: all passed"
