#!/usr/bin/env bash
# The bytes smooth98-batch writes, pinned: a busy picture as a frame file, an
# indexed PNG and an RGB PNG, smoothed in both forms of the run and written as
# both kinds, must give exactly these files. A change to the reading,
# smoothing or writing that alters one byte of an output shows here.
source "$(dirname "$0")/batch_lib.bash" "$1"

busy_pictures 3 busy

# output | options | input | sha256 of the output
cases=(
    "a.png|--repeat=0|busy.frm|78c79db9cea08eb6e93387833d61842df0d7076b961000c37eb5d2cf04d2d20b"
    "b.frm|--targets=1,9|busy.frm|cf65b94a5c193196cfbb3c8723ec37328c120daf57201162f50320a9b00f9630"
    "c.png|--per-colour --targets=0|busy.png|79c510b224d0cdfbe093744e792fcbac4d1efa09590212d816425e2d55bad9ac"
    "d.png|--targets=4 --diagonal=0|busy_rgb.png|258a6944e846a142228a8e2a8188459e4c9173ece97dd6fde48da8e06a03b6b8"
    "e.frm|--per-colour --targets=2,10|busy_rgb.png|ba884247d86a644b99f425a36b9b7019c8ef6a01042c772075168b00ce5b2a91"
    "f.png|--rect=100,50,300,200 --weights=5,1,6 --round=0 --targets=12|busy.png|f06ec2149dade18b7a264a58b49099bba7aac396a306c1d0b6190f5a5266034b"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r output options input expected <<<"$entry"
    # shellcheck disable=SC2086 # the options are words
    "$batch" $options "$input" "$output" || fail "$output: exit $?"
    got=$(sha256sum "$output" | cut -d' ' -f1)
    [ "$got" = "$expected" ] || fail "$output ($options $input): sha256 $got"
done

finish "batch pinned outputs"
