#!/usr/bin/env bash
# The files smooth98-batch writes, pinned: a busy picture as a frame file, an
# indexed PNG and an RGB PNG, smoothed in both forms of the run and written as
# both kinds, must give exactly these bytes. A change to the reading,
# smoothing or writing that alters one byte of an output shows here.
# Each PNG's pixels are pinned too, decoded here by a reader of the test's
# own: they are those of the outputs pinned before the PNG writer changed,
# so a new writer may change the bytes (and its pins with it) but never a
# pixel or the palette. ImageMagick must read the same pixels from them.
source "$(dirname "$0")/batch_lib.bash" "$1"
command -v python3 >/dev/null || {
    echo "SKIP: python3 is needed (./test installs it)"
    exit 77
}

# pixels_sha256 FILE: the sha256 of an indexed PNG of depth 4 and unfiltered
# rows, decoded to R G B bytes a pixel by the scripts' PNG reader.
scripts="$(cd "$(dirname "$0")/../../scripts" && pwd)"
pixels_sha256() {
    PYTHONPATH="$scripts" python3 - "$1" <<'EOF'
import hashlib, sys
from png_reader import read_indexed_png
png = read_indexed_png(sys.argv[1])
assert png.depth == 4, "not of the form written"
assert not any(png.filters), "a filtered row"
pixels = bytearray()
for row in png.rows:
    for index in row:
        pixels += bytes(png.palette[index])
print(hashlib.sha256(pixels).hexdigest())
EOF
}

busy_pictures 3 busy

# output | options | input | sha256 of the output | sha256 of its pixels (PNGs)
cases=(
    "a.png|--repeat=0|busy.frm|e8b384b8429c55c5c551d64f82fd047dd70a95e963d641fbdcc2a394b3ea6acb|2c4eeca64ed00d17c783caf27f1be83b42793cd89108450ce38f0f3557251b53"
    "b.frm|--targets=1,9|busy.frm|cf65b94a5c193196cfbb3c8723ec37328c120daf57201162f50320a9b00f9630|"
    "c.png|--per-colour --targets=0|busy.png|e9516a482b1913771085706214513a954498a55ba5ce517ee1738242dd5be889|a99524303a33cf2c86429895337ad003028e6b3a90ded1e54dcd18a8d1c2859c"
    "d.png|--targets=4 --diagonal=0|busy_rgb.png|e581623e2f109bf621629aa01ad7b04b19eeaa653b408829ff04c25c53a2e5e4|121449db5979a60f2a529139867d04a69775708bd4fafa26d1c1c79429e8561f"
    "e.frm|--per-colour --targets=2,10|busy_rgb.png|ba884247d86a644b99f425a36b9b7019c8ef6a01042c772075168b00ce5b2a91|"
    "f.png|--rect=100,50,300,200 --weights=5,1,6 --round=0 --targets=12|busy.png|08ef3511e2446b08029bad2736e7e2c628bb66bc81edef742f4f6809fd873e5c|6a9694c357330d6bd093ffdee0cfded606249792d084fabc21018caf5c814ee4"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r output options input expected pixels <<<"$entry"
    # shellcheck disable=SC2086 # the options are words
    "$batch" $options "$input" "$output" || fail "$output: exit $?"
    if [ -n "$pixels" ]; then
        got=$(pixels_sha256 "$output") || fail "$output: not readable"
        [ "$got" = "$pixels" ] || fail "$output ($options $input): pixels sha256 $got"
        got=$(convert "$output" -depth 8 rgb:- | sha256sum | cut -d' ' -f1)
        [ "$got" = "$pixels" ] || fail "$output: ImageMagick reads pixels of sha256 $got"
    fi
    got=$(sha256sum "$output" | cut -d' ' -f1)
    [ "$got" = "$expected" ] || fail "$output ($options $input): sha256 $got"
done

end_checks "batch pinned outputs: all passed"
