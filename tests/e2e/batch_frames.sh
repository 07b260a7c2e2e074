#!/usr/bin/env bash
# smooth98-batch on files: the stair-step example changes exactly its six
# pixels, a repeat of 0 and a PNG round trip keep the picture, the shade rows
# are derived as the options say, and the settings file it saves holds the
# final state, with the presets and position kept from a starting settings file
# or taken from the final state without one.
source "$(dirname "$0")/batch_lib.bash" "$1"

# put_byte FILE OFFSET HEX
put_byte() { printf "\\x$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }
# bytes FILE OFFSET COUNT: the bytes as hex, one line.
bytes() { od -An -v -tx1 -j "$2" -N "$3" "$1" | tr -d ' \n'; }

# Colour 15 (all four planes) as a staircase of runs of 4 in rows 0..3.
head -c 128000 /dev/zero >stairs.frm
for p in 0 1 2 3; do
    base=$((p * 32000))
    put_byte stairs.frm $((base + 0)) ff
    put_byte stairs.frm $((base + 1)) ff
    put_byte stairs.frm $((base + 80)) ff
    put_byte stairs.frm $((base + 81)) f0
    put_byte stairs.frm $((base + 160)) ff
    put_byte stairs.frm $((base + 240)) f0
done
rows_1="4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4"
rows_2="8,8,8,8,8,8,8,8,8,8,8,8,8,8,8,8"
"$batch" --targets=15 --rect=0,0,20,6 --weights=3,2,4 --round=0 --no-minimum=0 --diagonal=0 \
    --shade-1="$rows_1" --shade-2="$rows_2" stairs.frm smoothed.frm
# Level 1 at (12, 1), (8, 2), (4, 3) becomes colour 4 (plane G), the pixel
# after each colour 8 (plane I).
cp stairs.frm expected.frm
put_byte expected.frm $((64000 + 81)) f8
put_byte expected.frm $((96000 + 81)) f4
put_byte expected.frm $((64000 + 161)) 80
put_byte expected.frm $((96000 + 161)) 40
put_byte expected.frm $((64000 + 240)) f8
put_byte expected.frm $((96000 + 240)) f4
cmp -s smoothed.frm expected.frm || fail "stair-step example: $(cmp smoothed.frm expected.frm || true)"

# Run twice on the same selection: the second run sees the smoothed picture.
"$batch" --targets=15 --rect=0,0,20,6 --weights=3,2,4 --round=0 --no-minimum=0 --diagonal=0 \
    --shade-1="$rows_1" --shade-2="$rows_2" --repeat=2 stairs.frm twice.frm
"$batch" --targets=15 --rect=0,0,20,6 --weights=3,2,4 --round=0 --no-minimum=0 --diagonal=0 \
    --shade-1="$rows_1" --shade-2="$rows_2" smoothed.frm again.frm
cmp -s twice.frm again.frm || fail "--repeat=2 is two runs"

# A short input fills as far as it reaches; the rest of the screen is colour 0.
head -c 100 stairs.frm >short.frm
"$batch" --repeat=0 short.frm short_out.frm
{ head -c 100 stairs.frm; head -c 127900 /dev/zero; } >short_expected.frm
cmp -s short_out.frm short_expected.frm || fail "short input"

# PNG out and back in again, without a run, gives the same planes.
"$batch" --repeat=0 stairs.frm stairs.png
"$batch" --repeat=0 stairs.png back.frm
cmp -s stairs.frm back.frm || fail "PNG round trip"
[ "$(bytes stairs.png 1 3)" = 504e47 ] || fail "stairs.png is a PNG"

# Outside the selection nothing changes: the same run on a rectangle that
# leaves out column 12 and on from it keeps (12, 1) and (13, 1).
"$batch" --targets=15 --rect=0,0,12,6 --weights=3,2,4 --round=0 --no-minimum=0 --diagonal=0 \
    --shade-1="$rows_1" --shade-2="$rows_2" stairs.frm narrow.frm
[ "$(bytes narrow.frm $((64000 + 81)) 1)" = f0 ] || fail "--rect keeps (12, 1)"
[ "$(bytes narrow.frm $((64000 + 161)) 1)" = 80 ] || fail "--rect paints (8, 2)"

# A lasso clicked round the border of that rectangle selects exactly it;
# clicking a point twice fixes no second vertex there; a lasso of one point
# selects nothing.
for points in 0,0,19,0,19,5,0,5 0,0,0,0,19,0,19,5,19,5,0,5 19,5,0,5,0,0,19,0; do
    "$batch" --targets=15 --lasso="$points" --weights=3,2,4 --round=0 --no-minimum=0 --diagonal=0 \
        --shade-1="$rows_1" --shade-2="$rows_2" stairs.frm lasso.frm
    cmp -s lasso.frm smoothed.frm || fail "--lasso=$points is --rect=0,0,20,6"
done
"$batch" --targets=15 --lasso=12,1 --weights=3,2,4 --round=0 --no-minimum=0 --diagonal=0 \
    --shade-1="$rows_1" --shade-2="$rows_2" stairs.frm dot.frm
cmp -s dot.frm stairs.frm || fail "--lasso of one point paints nothing"
# The lasso is clicked anew for each of many pictures, one after the other.
cp stairs.frm stairs_2.frm
"$batch" --targets=15 --lasso=0,0,19,0,19,5,0,5 --weights=3,2,4 --round=0 --no-minimum=0 \
    --diagonal=0 --shade-1="$rows_1" --shade-2="$rows_2" --output-dir=lassoed --jobs=1 --quiet \
    stairs.frm stairs_2.frm
for out in lassoed/stairs.frm lassoed/stairs_2.frm; do
    cmp -s "$out" smoothed.frm || fail "--lasso with --output-dir: $out"
done

# Shade rows. Settings files put row 1 at offset 39 and row 2 at 55.
"$batch" --targets=15,3 --save-settings=default.prm stairs.frm a.frm
"$batch" --targets=15,3 --derive-from=3 --save-settings=derived.prm stairs.frm b.frm
cmp -s default.prm derived.prm || fail "rows derived from the lowest target colour by default"
cmp -s a.frm b.frm || fail "the same rows paint the same picture"
"$batch" --save-settings=none.prm stairs.frm c.frm
identity=000102030405060708090a0b0c0d0e0f
[ "$(bytes none.prm 39 16)$(bytes none.prm 55 16)" = "$identity$identity" ] ||
    fail "no target: rows stay 0..15"
cmp -s c.frm stairs.frm || fail "no target: picture unchanged"
"$batch" --targets=3 --derive-from=3 --shade-2="$rows_2" --save-settings=mixed.prm stairs.frm d.frm
[ "$(bytes mixed.prm 39 16)" = "$(bytes derived.prm 39 16)" ] || fail "derived row 1 kept"
[ "$(bytes mixed.prm 55 16)" = 08080808080808080808080808080808 ] || fail "explicit row 2"
# One explicit row and no --derive-from: nothing is derived, the other row stays 0..15.
"$batch" --targets=3 --shade-2="$rows_2" --save-settings=one_row.prm stairs.frm d2.frm
[ "$(bytes one_row.prm 39 16)$(bytes one_row.prm 55 16)" = "${identity}08080808080808080808080808080808" ] ||
    fail "one explicit row: $(bytes one_row.prm 39 32)"
"$batch" --targets=3 --skip-shade-1 --derive-from=3 --save-settings=skip.prm stairs.frm e.frm
[ "$(bytes skip.prm 39 16)" = "$identity" ] || fail "--skip-shade-1 keeps row 1"
[ "$(bytes skip.prm 55 16)" = "$(bytes derived.prm 55 16)" ] || fail "--skip-shade-1 derives row 2"

# The palette the rows are derived from: --palette, else a PNG input's own,
# else the built-in one. Greys 0, 2, .. 12, 15 and colours far from them: from
# black towards entry 7, row 1 takes entry 4 and row 2 entry 6; with the
# built-in palette 0 and 7.
printf '\0\0\0\2\2\2\4\4\4\6\6\6\10\10\10\12\12\12\14\14\14\17\17\17' >grey.pal
printf '\17\0\0\0\17\0\0\0\17\17\17\0\17\0\17\0\17\17\10\0\17\17\10\0' >>grey.pal
[ "$(stat -c %s grey.pal)" -eq 48 ] || fail "grey.pal is 48 bytes"
"$batch" --targets=0 --palette=grey.pal --save-settings=grey_file.prm stairs.frm g.frm
"$batch" --targets=0 --palette=grey.pal --repeat=0 stairs.frm grey.png
"$batch" --targets=0 --save-settings=grey_png.prm grey.png g.png
"$batch" --targets=0 --save-settings=builtin.prm stairs.frm h.frm
[ "$(bytes grey_file.prm $((39 + 7)) 1)$(bytes grey_file.prm $((55 + 7)) 1)" = 0406 ] ||
    fail "rows from --palette: $(bytes grey_file.prm 39 32)"
[ "$(bytes grey_png.prm $((39 + 7)) 1)$(bytes grey_png.prm $((55 + 7)) 1)" = 0406 ] ||
    fail "rows from the PNG's palette: $(bytes grey_png.prm 39 32)"
[ "$(bytes builtin.prm $((39 + 7)) 1)$(bytes builtin.prm $((55 + 7)) 1)" = 0007 ] ||
    fail "rows from the built-in palette: $(bytes builtin.prm 39 32)"

# The saved file: 339 bytes, position 0, 0, the defaults of a first run with the
# options applied, and all four presets equal to the final state.
[ "$(stat -c %s default.prm)" -eq 339 ] || fail "settings file size"
[ "$(bytes default.prm 0 4)" = 00000000 ] || fail "panel position 0, 0"
# Options 8 (round) and 9 (no minimum) on, targets 3 and 15 (13 and 25), 26 (diagonal) on.
expected_options=0000000000000000 # 0..7
expected_options+=01010000000100000000000000000000000101 # 8..26
[ "$(bytes default.prm 4 27)" = "$expected_options" ] || fail "options: $(bytes default.prm 4 27)"
[ "$(bytes default.prm 31 8)" = 0000030002000400 ] || fail "counters 3, 2, 4"
for n in 0 1 2 3; do
    [ "$(bytes default.prm $((71 + 27 * n)) 27)" = "$(bytes default.prm 4 27)" ] || fail "preset $n options"
    [ "$(bytes default.prm $((179 + 8 * n)) 8)" = "$(bytes default.prm 31 8)" ] || fail "preset $n counters"
    [ "$(bytes default.prm $((211 + 16 * n)) 16)" = "$(bytes default.prm 39 16)" ] || fail "preset $n row 1"
    [ "$(bytes default.prm $((275 + 16 * n)) 16)" = "$(bytes default.prm 55 16)" ] || fail "preset $n row 2"
done

# A starting settings file keeps its position and presets; the options given
# change the state saved.
cp default.prm start.prm
put_byte start.prm 0 20
put_byte start.prm 2 10
put_byte start.prm 100 07
"$batch" --settings=start.prm --weights=1,1,1 --save-settings=end.prm stairs.frm f.frm
[ "$(bytes end.prm 0 4)" = 20001000 ] || fail "position kept: $(bytes end.prm 0 4)"
[ "$(bytes end.prm 71 268)" = "$(bytes start.prm 71 268)" ] || fail "presets kept"
[ "$(bytes end.prm 31 8)" = 0000010001000100 ] || fail "weights applied"
[ "$(bytes end.prm 39 32)" = "$(bytes start.prm 39 32)" ] || fail "rows of the settings file kept"

end_checks "batch frames: all passed"
