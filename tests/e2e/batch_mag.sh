#!/usr/bin/env bash
# smooth98-batch on MAG files: a MAG input is smoothed as the PNG it was made
# from (its palette included), a MAG output holds what a PNG output holds,
# the user name and comment of a MAG input go out with a MAG output,
# --format=mag names the outputs, and a file that is not taken is one line
# with nothing written.
source "$(dirname "$0")/batch_lib.bash" "$1"

busy_frame 21 busy.frm
{ for i in $(seq 0 15); do printf "\\x$(printf %02x $i)\\x0$((i % 10))\\x$(printf %02x $((15 - i)))"; done; } >colours.pal
"$batch" --repeat=0 --palette=colours.pal busy.frm busy.png
options=(--targets=1,9 --weights=4,2,5)

# PNG -> MAG -> PNG keeps every pixel and the palette.
"$batch" --repeat=0 busy.png busy.mag
[ "$(head -c 12 busy.mag)" = "MAKI02  PC98" ] || fail "busy.mag is not a MAG file: $(head -c 12 busy.mag | od -c)"
"$batch" --repeat=0 busy.mag back.png
cmp -s busy.png back.png || fail "PNG -> MAG -> PNG changed the picture"

# Smoothing a MAG input, to a MAG output, is smoothing the PNG. The shades
# come from the input's palette, so a palette left behind would show.
"$batch" "${options[@]}" busy.png smoothed.png
"$batch" "${options[@]}" busy.mag smoothed.mag
"$batch" --repeat=0 smoothed.mag smoothed_mag.png
cmp -s smoothed.png smoothed_mag.png || fail "MAG in and out smooth otherwise than PNG"
"$batch" "${options[@]}" busy.frm smoothed_default.png
if cmp -s smoothed.png smoothed_default.png; then fail "the palette makes no difference here"; fi

# The user name and comment of the input, byte for byte; none from a PNG.
{ head -c 12 busy.mag; printf 'tester            a comment \x82\xa0'; tail -c +31 busy.mag; } >signed.mag
"$batch" "${options[@]}" signed.mag signed_out.MAG
cmp -s <(head -c 43 signed_out.MAG) <(head -c 43 signed.mag) || fail "the user name and comment were not carried to the output"
"$batch" --repeat=0 signed_out.MAG signed_out.png
cmp -s smoothed.png signed_out.png || fail "the signed MAG smooths otherwise"
[ "$(head -c 30 smoothed.mag | tail -c 18)" = "                  " ] || fail "a PNG input gave a user name"

# --format=mag: every output a MAG file of the input's name.
cp busy.frm other.frm
"$batch" "${options[@]}" --format=mag --output-dir=mags busy.png other.frm 2>err.txt ||
    fail "--format=mag: $(cat err.txt)"
[ "$(ls mags | tr '\n' ' ')" = "busy.mag other.mag " ] || fail "--format=mag: $(ls mags)"
cmp -s mags/busy.mag smoothed.mag || fail "--format=mag differs from the single-file form"
"$batch" "${options[@]}" other.frm single_other.mag
cmp -s mags/other.mag single_other.mag || fail "--format=mag from a frame file"

# Not taken: a 200-line file (the screen mode byte, 3 into the header after
# the 31-byte comment block) of 400 lines, which does not fit the 200 lines
# its mode has; one line, exit 1, no output.
cp busy.mag lines200.mag
printf '\x01' | dd of=lines200.mag bs=1 seek=34 conv=notrunc status=none
status=0
"$batch" "${options[@]}" lines200.mag out200.mag 2>err.txt || status=$?
[ "$status" -eq 1 ] || fail "200-line input: exit $status"
[ "$(cat err.txt)" = "smooth98-batch: lines200.mag: does not fit in 640x200 from its origin 0,0: it reaches 639,399" ] ||
    fail "200-line input: $(cat err.txt)"
[ ! -e out200.mag ] || fail "200-line input: an output was written"

end_checks "batch MAG: all passed"
