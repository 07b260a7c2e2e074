#!/usr/bin/env bash
# MAG files through pc98vm: pictures of every kind come back whole (import
# MAG, export MAG, import again; PNG to MAG to PNG), the user name and
# comment of an imported MAG file go back out with it, and a damaged or
# unsuitable file is refused with one line, leaving the picture, the palette
# and the kept comment as they were.
source "$(dirname "$0")/session_lib.bash" "$1"

# make_frame FILE KIND [A B]: a frame file drawn by a colour rule.
#   flat C       every pixel colour C
#   noise        every pixel its own colour
#   repeat DX DY cells of four pixels that repeat DX cells to the right and DY
#                lines down (and nowhere nearer), of their own colours otherwise
make_frame() {
    perl -e '
        my ($kind, $a, $b) = @ARGV;
        sub colour_of {
            my ($u, $v, $p) = @_;
            my $h = ($u * 31 + $v * 17 + $p * 7) % 2147483648;
            $h = ($h * 1103515245 + 12345) % 2147483648 for 1 .. 2;
            return ($h >> 16) & 15;
        }
        my @planes = ("\0" x 32000) x 4;
        for my $y (0 .. 399) {
            for my $x (0 .. 639) {
                my ($cell, $p) = (int($x / 4), $x % 4);
                my $c;
                if ($kind eq "flat") {
                    $c = $a;
                } elsif ($kind eq "noise") {
                    $c = colour_of($x, $y, 0);
                } elsif ($b > 0) {
                    my $k = int($y / $b);
                    $c = colour_of($cell - $k * $a, $y - $k * $b, $p);
                } else {
                    my $k = int($cell / $a);
                    $c = colour_of($cell - $k * $a, $y, $p);
                }
                my $bit = ($y * 80 + int($x / 8)) * 8 + 7 - $x % 8;
                vec($planes[$_], $bit, 1) = ($c >> $_) & 1 for 0 .. 3;
            }
        }
        print @planes;
    ' "$2" "${3:-0}" "${4:-0}" >"$1"
}

# A palette of 16 different colours, and one all black.
{ for i in $(seq 0 15); do printf "\\x$(printf %02x $i)\\x0$((i % 10))\\x$(printf %02x $((15 - i)))"; done; } >"$work/colours.pal"
head -c 48 /dev/zero >"$work/black.pal"
pc98vm palette install "$work/colours.pal"

# The machine's picture and palette registers, to compare.
snapshot() {
    pc98vm export "$work/$1.frm"
    pc98vm palette show | grep -A16 '^palette registers' >"$work/$1.palette"
}
same_as() {
    cmp -s "$work/$1.frm" "$work/$2.frm" || give_up "$3: the planes differ"
    cmp -s "$work/$1.palette" "$work/$2.palette" || give_up "$3: the palette differs"
}

# round_trip NAME: the machine holds the picture; it goes out as MAG and PNG
# and comes back from them with the same planes and palette.
round_trip() {
    local name=$1
    snapshot "$name.want"
    pc98vm export "$work/$name.mag" || give_up "$name: export MAG"
    pc98vm export "$work/$name.png" || give_up "$name: export PNG"
    pc98vm clear
    pc98vm palette set "$work/black.pal"
    pc98vm import "$work/$name.mag" || give_up "$name: import MAG"
    snapshot "$name.mag-in"
    same_as "$name.want" "$name.mag-in" "$name: MAG import"
    pc98vm export "$work/$name.again.mag"
    cmp -s "$work/$name.mag" "$work/$name.again.mag" || give_up "$name: the second MAG export differs"
    pc98vm clear
    pc98vm import "$work/$name.again.mag" || give_up "$name: import MAG again"
    snapshot "$name.again-in"
    same_as "$name.want" "$name.again-in" "$name: second MAG import"
    # PNG -> MAG -> PNG.
    pc98vm clear
    pc98vm import "$work/$name.png" || give_up "$name: import PNG"
    pc98vm export "$work/$name.from-png.mag"
    pc98vm clear
    pc98vm palette set "$work/black.pal"
    pc98vm import "$work/$name.from-png.mag" || give_up "$name: import MAG made from PNG"
    pc98vm export "$work/$name.back.png"
    cmp -s "$work/$name.png" "$work/$name.back.png" || give_up "$name: PNG -> MAG -> PNG differs"
}

picture_from() {
    pc98vm import "$1"
    pc98vm palette set "$work/colours.pal"
}

make_frame "$work/flat.frm" flat 5
make_frame "$work/noise.frm" noise
make_picture "$work/digits.frm"
for frame in flat noise digits; do
    picture_from "$work/$frame.frm"
    round_trip "$frame"
done
# Each copy position of the format: 1, 2 or 4 cells to the left and 0 to 16
# lines up.
for distance in 1,0 2,0 4,0 0,1 1,1 0,2 1,2 2,2 0,4 1,4 2,4 0,8 1,8 2,8 0,16; do
    make_frame "$work/repeat.frm" repeat "${distance%,*}" "${distance#*,}"
    picture_from "$work/repeat.frm"
    round_trip "repeat-${distance/,/-}"
done
pc98vm demo --force
round_trip demo

# user_name FILE: the 18 bytes after "MAKI02  PC98".
user_name() { head -c 30 "$1" | tail -c 18; }

# A file with a user name and a comment (Shift-JIS bytes) is written back
# with them, byte for byte; a picture from elsewhere forgets them.
{ head -c 12 "$work/flat.mag"; printf 'tester            a comment \x82\xa0'; tail -c +31 "$work/flat.mag"; } >"$work/signed.mag"
pc98vm import "$work/signed.mag" || give_up "import a file with a comment"
pc98vm export "$work/signed.again.mag"
cmp -s "$work/signed.mag" "$work/signed.again.mag" || give_up "the user name and comment were not written back"
pc98vm import "$work/digits.frm"
pc98vm export "$work/unsigned.mag"
[ "$(user_name "$work/unsigned.mag")" = "                  " ] || give_up "a frame import kept the comment"
pc98vm import "$work/signed.mag"
pc98vm import "$work/flat.png"
pc98vm export "$work/unsigned.mag"
[ "$(user_name "$work/unsigned.mag")" = "                  " ] || give_up "a PNG import kept the comment"
pc98vm import "$work/signed.mag"
pc98vm clear
pc98vm export "$work/unsigned.mag"
[ "$(user_name "$work/unsigned.mag")" = "                  " ] || give_up "clear kept the comment"
pc98vm import "$work/signed.mag"
pc98vm demo --force
pc98vm export "$work/unsigned.mag"
[ "$(user_name "$work/unsigned.mag")" = "                  " ] || give_up "demo kept the comment"
# The ending is enough, in any case.
cp "$work/signed.mag" "$work/SIGNED.MAG"
pc98vm import "$work/SIGNED.MAG" || give_up "import .MAG"
pc98vm export "$work/signed.upper.MAG"
cmp -s "$work/signed.mag" "$work/signed.upper.MAG" || give_up "export .MAG"

# Refused files. The flat picture's file from pc98vm: the header at 31, flag
# A at 80 from it (4000 bytes), flag B at 4080 (81), the pixel data at 4161
# (2); 4194 bytes in all.
good="$work/flat.mag"
[ "$(wc -c <"$good")" = 4194 ] || give_up "the flat picture's MAG file is $(wc -c <"$good") bytes"
# put_bytes FILE OFFSET BYTE...: bytes over the file at OFFSET.
put_bytes() {
    local file=$1 at=$2 bytes=""
    shift 2
    for byte in "$@"; do bytes+=$(printf '\\x%02x' "$byte"); done
    printf '%b' "$bytes" | dd of="$file" bs=1 seek="$at" conv=notrunc status=none
}
# put_word FILE FIELD VALUE and put_double_word: a header field, little-endian.
put_word() { put_bytes "$1" $((31 + $2)) $(($3 & 255)) $(($3 >> 8 & 255)); }
put_double_word() {
    put_word "$1" "$2" $(($3 & 65535))
    put_word "$1" $(($2 + 2)) $(($3 >> 16 & 65535))
}

# refused NAME REASON: pc98vm import of $work/NAME.mag fails with exactly that
# one line and changes nothing.
refused() {
    local name=$1 reason=$2 file="$work/$1.mag" got
    snapshot before
    user_name "$work/signed.mag" >"$work/name.before"
    set +e
    pc98vm import "$file" >"$work/out" 2>"$work/err"
    got=$?
    set -e
    [ "$got" = 1 ] || give_up "$name: status $got, expected 1"
    [ "$(cat "$work/err")" = "pc98vm: $file: $reason" ] || give_up "$name: said '$(cat "$work/err")'"
    [ ! -s "$work/out" ] || give_up "$name: printed '$(cat "$work/out")'"
    snapshot after
    same_as before after "$name"
    pc98vm export "$work/kept.mag"
    [ "$(user_name "$work/kept.mag")" = "tester            " ] || give_up "$name: the kept comment changed"
}

# damaged NAME: a copy of the good file to damage.
damaged() { cp "$good" "$work/$1.mag"; }

# The machine holds the digits in their colours, from a MAG file with a user name.
picture_from "$work/digits.frm"
pc98vm export "$work/digits.mag"
{ head -c 12 "$work/digits.mag"; printf 'tester            '; tail -c +31 "$work/digits.mag"; } >"$work/digits.signed.mag"
pc98vm import "$work/digits.signed.mag"

printf 'hello' >"$work/text.mag"
refused text 'not a MAG file (it does not begin with "MAKI02  ")'
head -c 20 "$good" >"$work/cut-comment.mag"
refused cut-comment 'ends inside its comment block (no 1Ah ends it)'
head -c 51 "$good" >"$work/cut-header.mag"
refused cut-header 'ends inside its header'
head -c 87 "$good" >"$work/cut-palette.mag"
refused cut-palette 'ends inside its palette'
head -c 211 "$good" >"$work/cut-flag-a.mag"
refused cut-flag-a 'flag A runs past the end of the file (4000 bytes at offset 80 from the header, in a file of 211)'
head -c 4121 "$good" >"$work/cut-flag-b.mag"
refused cut-flag-b 'flag B runs past the end of the file (81 bytes at offset 4080 from the header, in a file of 4121)'
head -c 4193 "$good" >"$work/cut-pixels.mag"
refused cut-pixels 'the pixel data runs past the end of the file (2 bytes at offset 4161 from the header, in a file of 4193)'
damaged flag-a-offset
put_double_word "$work/flag-a-offset.mag" 12 4294967040
refused flag-a-offset 'flag A runs past the end of the file (4000 bytes at offset 4294967040 from the header, in a file of 4194)'
damaged flag-b-offset
put_double_word "$work/flag-b-offset.mag" 16 4100
refused flag-b-offset 'flag B runs past the end of the file (81 bytes at offset 4100 from the header, in a file of 4194)'
damaged pixel-size
put_double_word "$work/pixel-size.mag" 28 65536
refused pixel-size 'the pixel data runs past the end of the file (65536 bytes at offset 4161 from the header, in a file of 4194)'
damaged short-flag-b
put_double_word "$work/short-flag-b.mag" 20 80
refused short-flag-b 'flag B is shorter than flag A asks for (80 bytes, used up at line 1)'
damaged no-pixels
put_double_word "$work/no-pixels.mag" 28 0
refused no-pixels 'the pixel data runs out (0 bytes, used up at line 0)'
damaged 200-lines
put_bytes "$work/200-lines.mag" 34 1
refused 200-lines 'does not fit in 640x200 from its origin 0,0: it reaches 639,399'
damaged 8-colours
put_bytes "$work/8-colours.mag" 34 2
refused 8-colours 'is an 8-colour picture; only 16-colour pictures are taken'
damaged 256-colours
put_bytes "$work/256-colours.mag" 34 128
refused 256-colours 'is a 256-colour picture; only 16-colour pictures are taken'
damaged off-right
put_word "$work/off-right.mag" 4 8
put_word "$work/off-right.mag" 8 647
refused off-right 'does not fit in 640x400 from its origin 8,0: it reaches 647,399'
damaged off-bottom
put_word "$work/off-bottom.mag" 6 1
put_word "$work/off-bottom.mag" 10 400
refused off-bottom 'does not fit in 640x400 from its origin 0,1: it reaches 639,400'
echo "MAG round trips and refusals passed"
