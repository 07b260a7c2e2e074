#!/usr/bin/env bash
# Pi files, BMP screenshots and 200-line pictures through pc98vm and
# smooth98-batch. Pi files made by an encoder of the tests' own
# (pi_reference.py, written from the format's description apart from the
# programs' code) import as the same pixels and palette, and the programs'
# Pi files decode to the same picture in the reference decoder; pictures
# come back whole through Pi; the Pi writer's files are no larger than the
# MAG writer's; a 200-line MAG or Pi imports doubled and goes back out with
# --lines=200 as it came; a screenshot (24-bit PNG, BMP of every depth)
# imports with --palette-from as the planes it was taken of; and damaged or
# unsuitable files are refused with their reason, graphics memory and the
# palette as they were.
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/batch_lib.bash" "$1"
for tool in python3 convert; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (./test installs it)"; exit 77; }
done
export PC98_STATE="$work/state" PC98_DISPLAY=none
unset PC98_INPUT PC98_REPORT
pc98vm() { "$build/src/pc98vm" "$@"; }
reference() { python3 "$here/pi_reference.py" "$@"; }

# The machine's planes and palette registers as files.
planes_now() { pc98vm export "$1.frm"; tail -c 48 "$PC98_STATE/palette" >"$1.pal"; }
same_picture() {
    cmp -s "$1.frm" "$2.frm" || fail "$3: the planes differ"
    cmp -s "$1.pal" "$2.pal" || fail "$3: the palette differs"
}

# Sixteen different colours, none of them twice.
for i in $(seq 0 15); do printf "\\x$(printf %02x $i)\\x0$((i % 10))\\x$(printf %02x $((15 - i)))"; done >colours.pal

pc98vm palette install colours.pal
pc98vm demo --force
planes_now demo
busy_frame 1 busy1.frm
busy_frame 2 busy2.frm
for name in busy1 busy2; do
    pc98vm import "$name.frm"
    pc98vm palette set colours.pal
    planes_now "$name"
done

# The programs' Pi files: read back whole, the same in the reference decoder,
# and no larger than MAG.
for name in demo busy1 busy2; do
    pc98vm import "$name.frm"
    pc98vm palette set "$name.pal"
    pc98vm export "$name.pi" || fail "$name: export Pi"
    pc98vm export "$name.mag"
    pi_size=$(stat -c %s "$name.pi")
    mag_size=$(stat -c %s "$name.mag")
    echo "$name: Pi $pi_size bytes, MAG $mag_size bytes"
    [ "$pi_size" -le "$mag_size" ] || fail "$name: the Pi file ($pi_size) is larger than the MAG file ($mag_size)"
    reference decode "$name.pi" "$name.ref.frm"
    cmp -s "$name.ref.frm" "$name.frm" || fail "$name: the reference decoder reads other pixels"
    cmp -s "$name.ref.frm.palette" "$name.pal" || fail "$name: the reference decoder reads another palette"
    pc98vm clear
    pc98vm import "$name.pi" || fail "$name: import Pi"
    planes_now "$name.back"
    same_picture "$name" "$name.back" "$name: Pi round trip"
    pc98vm export "$name.again.pi"
    cmp -s "$name.pi" "$name.again.pi" || fail "$name: the second Pi export differs"
done

# PNG -> Pi -> PNG, byte for byte.
pc98vm import busy1.frm
pc98vm palette set busy1.pal
pc98vm export busy1.png
pc98vm clear
pc98vm import busy1.png
pc98vm export busy1.from-png.pi
pc98vm clear
pc98vm import busy1.from-png.pi
pc98vm export busy1.back.png
cmp -s busy1.png busy1.back.png || fail "PNG -> Pi -> PNG differs"

# Files of the reference encoder, each way it can write one, import as its
# decoder reads them.
check_reference_file() {
    local file=$1 what=$2
    reference decode "$file" "$file.want.frm"
    pc98vm clear
    pc98vm import "$file" 2>"$file.err" || fail "$what: refused: $(cat "$file.err")"
    pc98vm export "$file.got.frm"
    cmp -s "$file.got.frm" "$file.want.frm" || fail "$what: other pixels than the reference decoder's"
    if [ -e "$file.want.frm.palette" ]; then
        cmp -s <(tail -c 48 "$PC98_STATE/palette") "$file.want.frm.palette" ||
            fail "$what: another palette than the file's"
    fi
}
reference encode busy2.frm busy2.pal ref-plain.pi
check_reference_file ref-plain.pi "a plain reference file"
reference encode busy2.frm busy2.pal ref-header.pi --comment="by the tests" --dummy=5 --extension=9
check_reference_file ref-header.pi "a comment, bytes after it and an extension area"
reference encode busy1.frm busy1.pal ref-small.pi --width=322 --height=97
check_reference_file ref-small.pi "a picture smaller than the screen"
reference encode demo.frm demo.pal ref-nopalette.pi --no-palette
check_reference_file ref-nopalette.pi "a file without its palette"
cmp -s <(tail -c 48 "$PC98_STATE/palette") demo.pal || fail "a file without its palette: not the power-on palette"
# The comment goes out again with the picture, byte for byte.
pc98vm import ref-header.pi
pc98vm export kept.pi
[ "$(head -c 14 kept.pi | tail -c 12)" = "by the tests" ] && [ "$(head -c 15 kept.pi | tail -c 1 | od -An -tx1 | tr -d ' ')" = 1a ] ||
    fail "the comment of the Pi file is not written back"
pc98vm import busy1.frm
pc98vm export unsigned.pi
[ "$(head -c 3 unsigned.pi | tail -c 1 | od -An -tx1 | tr -d ' ')" = 1a ] || fail "a frame import kept the Pi comment"

# 200-line pictures: a Pi of aspect 2:1 and a MAG of the 200-line mode are
# shown doubled, and --lines=200 writes them back as they came.
reference encode busy2.frm busy2.pal lines200.pi --even-lines --height=200 --aspect=2:1
pc98vm clear
pc98vm import lines200.pi 2>lines200.err || fail "200-line Pi: refused"
grep -qx "pc98vm: lines200.pi is a 200-line picture: each of its lines is shown twice" lines200.err ||
    fail "200-line Pi: the import does not say so: $(cat lines200.err)"
pc98vm export lines200.got.frm
reference decode lines200.pi lines200.want.frm
cmp -s lines200.got.frm lines200.want.frm || fail "200-line Pi: not shown with each line twice"
pc98vm export --lines=200 lines200.back.pi
reference decode lines200.back.pi lines200.back.frm
cmp -s lines200.back.frm lines200.want.frm || fail "200-line Pi: --lines=200 does not give its picture back"
cmp -s lines200.back.frm.palette lines200.want.frm.palette || fail "200-line Pi: --lines=200 changed its palette"
pc98vm import lines200.back.pi 2>/dev/null
pc98vm export --lines=200 lines200.again.pi
cmp -s lines200.back.pi lines200.again.pi || fail "200-line Pi: a second round trip differs"
"$batch" --repeat=0 --lines=200 lines200.pi lines200.batch.pi 2>/dev/null || fail "200-line Pi: smooth98-batch refused it"
cmp -s lines200.batch.pi lines200.back.pi || fail "200-line Pi: smooth98-batch --lines=200 differs from pc98vm's"
pc98vm import lines200.got.frm
pc98vm palette set busy2.pal
pc98vm export --lines=200 lines200.mag
pc98vm clear
pc98vm import lines200.mag 2>lines200mag.err || fail "200-line MAG: refused"
grep -q "is a 200-line picture" lines200mag.err || fail "200-line MAG: the import does not say so"
pc98vm export lines200mag.got.frm
cmp -s lines200mag.got.frm lines200.want.frm || fail "200-line MAG: not shown with each line twice"
pc98vm export --lines=200 lines200.again.mag
cmp -s lines200.mag lines200.again.mag || fail "200-line MAG: --lines=200 does not write it back byte for byte"
[ "$(head -c 100 lines200.mag | od -An -tx1 -j 34 -N 1 | tr -d ' ')" = 01 ] ||
    fail "200-line MAG: the mode byte does not say 200 lines"
for out in out.png out.frm; do
    pc98vm export --lines=200 "$out" 2>/dev/null && fail "--lines=200 was taken for $out"
    "$batch" --repeat=0 --lines=200 busy1.frm "$out" 2>/dev/null && fail "smooth98-batch --lines=200 was taken for $out"
done

# Screenshots: the picture as the MAG file it came from, shown as a 24-bit
# PNG and as BMPs of every depth, imports with --palette-from as its planes.
pc98vm import busy1.frm
pc98vm palette set busy1.pal
pc98vm export shot.mag
pc98vm export shot.png
convert shot.png -define png:color-type=2 shot-rgb.png
screenshots=(shot-rgb.png)
for bmp in "4" "8" "24" "8 --top-down" "24 --top-down"; do
    read -r bits order <<<"$bmp"
    name="shot-$bits${order:+-top}.bmp"
    reference bmp busy1.frm busy1.pal "$name" --bits="$bits" ${order:+"$order"}
    screenshots+=("$name")
done
for shot in "${screenshots[@]}"; do
    pc98vm clear
    pc98vm import --palette-from=shot.mag "$shot" 2>"$shot.err" || fail "$shot: refused: $(cat "$shot.err")"
    planes_now "$shot.got"
    same_picture busy1 "$shot.got" "$shot with --palette-from"
    "$batch" --repeat=0 --palette-from=shot.mag "$shot" "$shot.batch.frm" || fail "$shot: smooth98-batch refused it"
    cmp -s "$shot.batch.frm" busy1.frm || fail "$shot: smooth98-batch --palette-from gives other planes"
done
# A frame file has no colours to number: --palette-from is bad usage with it.
for tool in pc98vm batch; do
    status=0
    if [ "$tool" = pc98vm ]; then
        pc98vm import --palette-from=shot.mag busy1.frm 2>frame-from.err || status=$?
    else
        "$batch" --repeat=0 --palette-from=shot.mag busy1.frm frame-from.frm 2>frame-from.err || status=$?
    fi
    [ "$status" = 2 ] || fail "$tool --palette-from with a frame file: status $status"
    grep -q "^[a-z0-9-]*: --palette-from goes only with a picture of colours (PNG, MAG, Pi or BMP), not with the frame file busy1.frm$" frame-from.err ||
        fail "$tool --palette-from with a frame file: $(cat frame-from.err)"
done
[ ! -e frame-from.frm ] || fail "smooth98-batch --palette-from with a frame file wrote an output"
# Without --palette-from the colours go in order of first appearance.
pc98vm import shot-8.bmp
pc98vm export shot-8.first.png
convert shot-8.first.png -define png:color-type=2 shot-8.first-rgb.png
[ "$(convert shot-8.first-rgb.png rgb:- | md5sum)" = "$(convert shot-rgb.png rgb:- | md5sum)" ] ||
    fail "a BMP without --palette-from does not show the same colours"
# A 1-bit BMP of a two-colour picture, bottom-up.
python3 -c 'import sys; sys.stdout.buffer.write(bytes((b if p == 0 else 0) for p in range(4) for b in [0xf0, 0x0f] * 16000))' >two.frm
pc98vm import two.frm
pc98vm palette set colours.pal
planes_now two
reference bmp two.frm colours.pal two.bmp --bits=1
pc98vm clear
pc98vm import --palette-from=colours.pal two.bmp || fail "1-bit BMP: refused"
planes_now two.got
same_picture two two.got "1-bit BMP with --palette-from a palette file"
# A colour the palette does not hold is refused with how many pixels have it.
head -c 45 colours.pal >missing.pal && printf '\x01\x02\x03' >>missing.pal
pc98vm import busy1.frm
planes_now before-missing
if pc98vm import --palette-from=missing.pal shot-24.bmp 2>missing.err; then fail "a colour missing from the palette was taken"; fi
count=$(python3 -c "import sys; sys.path.insert(0, '$here'); import pi_reference as r; print(r.read_frame('busy1.frm').count(15))")
grep -qx "pc98vm: shot-24.bmp: $count pixels have the colour #55FF00, which the palette does not hold (missing.pal)" missing.err ||
    fail "the missing colour is not named with its pixels: $(cat missing.err)"
planes_now after-missing
same_picture before-missing after-missing "a refused --palette-from"

# Damaged and unsuitable files: refused with their reason, naming the file;
# graphics memory and the palette stay as they were.
mkdir refused
reference encode busy2.frm busy2.pal good.pi
python3 - "$here" refused <<'PYTHON'
import struct, sys
sys.path.insert(0, sys.argv[1])
import pi_reference as r
out = sys.argv[2]
rows = []
def row(name, data, reason):
    open(f"{out}/{name}", "wb").write(data)
    rows.append(f"{name}\t{reason}")
# A small picture and its bitstream (after the 66 header bytes the reference
# encoder writes with no comment, extension area or dummy bytes).
tiny = [3, 3, 5, 5, 3, 3, 5, 6, 3, 3, 5, 5, 9, 3, 5, 6]
grey = [(i, i, i) for i in range(16)]
bitstream = r.encode(tiny, 8, 2, grey)[66:]
def tiny_pi(width=8, height=2, planes=4, mode=0, aspect=(0, 0), stream=bitstream):
    head = b"Pi" + b"ok\x1a\0" + bytes([mode, aspect[0], aspect[1], planes]) + b"TEST\0\0"
    head += struct.pack(">HH", width, height)
    return head + (b"" if mode & 0x80 else bytes(v * 17 for c in grey for v in c)) + stream
good = tiny_pi()
assert r.decode(good)["pixels"] == tiny
bits_at = len(good) - len(bitstream)
def cut_reason(data):
    try:
        r.decode(data)
    except r.Truncated as cut:
        return f"its bitstream ends before the picture is whole ({cut.pixels} of {cut.total} pixels)"
    raise SystemExit("the cut file decodes whole")
row("empty.pi", b"", 'not a Pi file (no "Pi" at its start)')
row("other.pi", b"GIF89a this is not Pi", 'not a Pi file (no "Pi" at its start)')
row("signature-only.pi", b"Pi", "its comment has no end (no 1Ah)")
row("no-comment-end.pi", b"Pi a comment that goes on", "its comment has no end (no 1Ah)")
row("no-dummy-end.pi", b"Pi comment\x1a dummy bytes", "its header has no 00h after the comment")
row("end-after-comment.pi", b"Pi\x1a\0", "its header ends early")
row("short-header.pi", good[:good.index(b"TEST") + 2], "its header ends early")
row("colours-256.pi", tiny_pi(planes=8), "a 256-colour picture (only 16 colours are taken)")
row("colours-256-no-palette.pi", tiny_pi(planes=8, mode=0x80),
    "a 256-colour picture (only 16 colours are taken)")
for planes in (0, 1, 24):
    row(f"planes-{planes}.pi", tiny_pi(planes=planes),
        f"a picture of {planes} planes (only 16 colours, 4 planes, are taken)")
row("extension-past-end.pi", good[:good.index(b"TEST") + 4] + b"\xff\xff" + b"\0" * 10,
    "its extension area (65535 bytes) runs past the file's end")
row("no-size.pi", good[:good.index(b"TEST") + 6] + b"\0\x08",
    "its extension area (0 bytes) runs past the file's end")
for width, height in ((0, 2), (1, 2), (8, 0)):
    row(f"size-{width}x{height}.pi", tiny_pi(width, height),
        f"a picture of {width}x{height} pixels (at least 2x1 are needed)")
for width, height in ((641, 2), (65535, 2), (8, 401)):
    row(f"size-{width}x{height}.pi", tiny_pi(width, height),
        f"a picture of {width}x{height} pixels, which does not fit the screen's 640x400")
row("lines-200-too-tall.pi", tiny_pi(8, 201, aspect=(2, 1)),
    "a picture of 8x201 pixels of aspect 2:1, which does not fit the screen's 640x400")
row("palette-cut.pi", good[:bits_at - 20], "its palette runs past the file's end")
row("no-bitstream.pi", good[:bits_at], "its bitstream ends before the picture is whole (0 of 16 pixels)")
# The first two colours, then position 1 (01) and a length of 25 1 bits.
too_long = r.Out()
lists = r.new_lists()
r.write_colour(too_long, lists, 0, 3)
r.write_colour(too_long, lists, 3, 3)
too_long.put(0b01, 2)
too_long.put((1 << 25) - 1, 25)
row("length-too-long.pi", good[:bits_at] + too_long.bytes(),
    "its bitstream holds a length code of more than 24 leading 1 bits")
for keep in (1, 2, 3, len(bitstream) - 1):
    cut = good[:bits_at + keep]
    row(f"bitstream-cut-{keep}.pi", cut, cut_reason(cut))
big = open("good.pi", "rb").read()
row("picture-cut.pi", big[:len(big) * 2 // 3], cut_reason(big[:len(big) * 2 // 3]))
row("not-a.bmp", b"BM" + b"\0" * 60, 'not a BMP file (no "BM" and information header at its start)')
row("small.bmp", b"BM" + struct.pack("<IHHI", 58, 0, 0, 54)
    + struct.pack("<IiiHHIIiiII", 40, 320, 200, 1, 24, 0, 4, 0, 0, 0, 0) + b"\0" * 4,
    "is 320x200, not 640x400")
# Compressed pixels, which the BMP reader does not read, are named as such
# (an 8-bit RLE8 and a 4-bit RLE4 of one row of colour 0 and an end, JPEG and
# PNG inside a BMP).
for compression, bits, kind in ((1, 8, "RLE8"), (2, 4, "RLE4"), (4, 24, "JPEG"), (5, 24, "PNG")):
    pixels = b"\x00\x00\x00\x01"
    row(f"compressed-{kind}.bmp", b"BM" + struct.pack("<IHHI", 54 + 64 + len(pixels), 0, 0, 54 + 64)
        + struct.pack("<IiiHHIIiiII", 40, 640, 400, 1, bits, compression, len(pixels), 0, 0, 16, 0)
        + b"\0" * 64 + pixels,
        f"its pixels are compressed as {kind}, which is not read (save it uncompressed)")
colours = b"".join(bytes([i, i, 255 - i]) for i in range(17)) * (640 * 400 // 17 + 1)
row("colours-17.bmp", b"BM" + struct.pack("<IHHI", 54 + 768000, 0, 0, 54)
    + struct.pack("<IiiHHIIiiII", 40, 640, 400, 1, 24, 0, 768000, 0, 0, 0, 0) + colours[:768000],
    "has more than 16 colours")
open(f"{out}/rows.tsv", "w").write("\n".join(rows) + "\n")
PYTHON
pc98vm import busy1.frm
pc98vm palette set busy1.pal
planes_now before-refused
rows=0
while IFS=$'\t' read -r name reason; do
    rows=$((rows + 1))
    if pc98vm import "refused/$name" 2>"refused/$name.err"; then
        fail "$name was taken"
        continue
    fi
    grep -qxF "pc98vm: refused/$name: $reason" "refused/$name.err" ||
        fail "$name: expected \"$reason\", got: $(cat "refused/$name.err")"
done <refused/rows.tsv
planes_now after-refused
same_picture before-refused after-refused "the refused files"
echo "$rows refused files"
[ "$rows" -ge 25 ] || fail "only $rows refused files"

end_checks "pi_files: all passed"
