#!/usr/bin/env bash
# The machine state between processes: pictures and the resident palette put
# in by one pc98vm run are there for the next (and for smooth98), a damaged
# state file is reported with its path and kept, and clear --force renews it.
set -uo pipefail
build="$1"
vm="$build/src/pc98vm"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PC98_STATE="$work/state"
source "$(dirname "$0")/checks.bash"

# A frame file with a known pattern: byte i is i mod 251.
python3 -c "import sys; sys.stdout.buffer.write(bytes(i % 251 for i in range(128000)))" >"$work/in.frm" 2>/dev/null ||
    perl -e 'print map { chr($_ % 251) } 0..127999' >"$work/in.frm"

"$vm" import "$work/in.frm" || fail "import frame"
"$vm" export "$work/out.frm" || fail "export frame"
cmp -s "$work/in.frm" "$work/out.frm" || fail "frame round trip through the state directory"

# A shorter frame file fills as far as it reaches; the rest stays.
head -c 5 /dev/zero >"$work/five.frm"
"$vm" import "$work/five.frm" || fail "import short frame"
"$vm" export "$work/after.frm"
{ head -c 5 /dev/zero; tail -c +6 "$work/in.frm"; } >"$work/want.frm"
cmp -s "$work/want.frm" "$work/after.frm" || fail "short import"

# PNG: export, clear, import gives the same planes and palette.
"$vm" export "$work/shot.png" || fail "export png"
"$vm" clear || fail "clear"
"$vm" export "$work/clear.frm"
cmp -s "$work/clear.frm" <(head -c 128000 /dev/zero) || fail "clear leaves all planes 0"
"$vm" import "$work/shot.png" || fail "import png"
"$vm" export "$work/again.frm"
cmp -s "$work/want.frm" "$work/again.frm" || fail "PNG round trip"

# Importing a PNG installs the resident palette from its colours.
"$vm" palette show | grep -q '^resident palette (\"pal98 grb\" at 0601:0000, table at 0601:0010):$' ||
    fail "import installs the resident palette: $("$vm" palette show | tail -n 17 | head -n 1)"

# palette set changes table and registers; remove frees the block, its bytes stay.
{ for i in $(seq 0 15); do printf "\\x$(printf %02x $((i % 16)))\\x00\\x0$((i % 10))"; done; } >"$work/p.pal"
"$vm" palette set "$work/p.pal" || fail "palette set"
"$vm" palette show >"$work/show"
grep -q '^  15  G 15  R  0  B  5$' "$work/show" || fail "palette set: $(grep '^  15' "$work/show")"
[ "$(grep -c '^  15  G 15  R  0  B  5$' "$work/show")" = 2 ] || fail "registers and resident table agree"
# A PNG import brings back the palette it was exported with.
"$vm" export "$work/coloured.png" || fail "export coloured png"
head -c 48 /dev/zero >"$work/black.pal"
"$vm" palette set "$work/black.pal" || fail "palette set black"
"$vm" export "$work/black.png" || fail "export black png"
"$vm" import "$work/coloured.png" || fail "import coloured png"
"$vm" palette show | cmp -s - "$work/show" || fail "PNG import sets registers and resident table"
"$vm" palette remove || fail "palette remove"
# The freed block keeps its signature and table in the DOS memory image.
dd if="$PC98_STATE/dosmem" bs=1 skip=$((16 + 0x0601 * 16)) count=64 2>/dev/null >"$work/block"
{ printf 'pal98 grb\0'; head -c 6 /dev/zero; for i in $(seq 0 15); do printf "\\x$(printf %02x $((i % 16)))\\x00\\x0$((i % 10))"; done; } >"$work/want-block"
cmp -s "$work/block" "$work/want-block" || fail "palette remove left the block's bytes: $(od -An -tx1 "$work/block" | head -n 2)"
"$vm" info | grep -q '^  0600  M    0000      4       PAL98 (free)$' || fail "removed block is free: $("$vm" info | grep 0600)"
"$vm" palette show | grep -q '^resident palette: not installed$' || fail "removed"
"$vm" import "$work/black.png" && "$vm" palette remove || fail "black palette"
"$vm" palette install "$work/p.pal" || fail "palette install FILE"
"$vm" palette show | cmp -s - "$work/show" || fail "palette install FILE sets table and registers"
"$vm" palette show | grep -q 'at 0601:0000' || fail "reinstalled in the same place"

# smooth98 finds the resident palette in the shared DOS memory (no message about it).
# A copy of its own runs, so its settings file is written beside the copy, not
# beside the built program (which the headless demo's test watches).
if [ -x "$build/src/smooth98" ]; then
    cp "$build/src/smooth98" "$work/smooth98"
    printf 'key esc\n' >"$work/quit.txt"
    PC98_INPUT="$work/quit.txt" "$work/smooth98" 2>"$work/err" >/dev/null
    if grep -q 'パレット' "$work/err"; then fail "smooth98 did not find the resident palette"; fi
fi

# --keep-palette leaves registers and table alone.
"$vm" palette show >"$work/before"
"$vm" import --keep-palette "$work/shot.png" || fail "import --keep-palette"
"$vm" palette show | cmp -s - "$work/before" || fail "--keep-palette kept the palette"

# A damaged file is reported with its path and left as it is.
"$vm" palette show >"$work/palette-before"
printf 'X' | dd of="$PC98_STATE/vram" bs=1 seek=0 conv=notrunc 2>/dev/null
cp "$PC98_STATE/vram" "$work/damaged"
"$vm" info >/dev/null 2>"$work/err"; status=$?
[ $status = 1 ] || fail "damaged vram: status $status"
grep -qF "pc98vm: state file $PC98_STATE/vram has a wrong header" "$work/err" || fail "damaged vram message: $(cat "$work/err")"
cmp -s "$PC98_STATE/vram" "$work/damaged" || fail "damaged vram was changed"
"$vm" clear >/dev/null 2>&1 && fail "clear without --force went through"
"$vm" clear --force >"$work/out" || fail "clear --force"
grep -qx "made a new $PC98_STATE/vram" "$work/out" || fail "clear --force says what it renewed: $(cat "$work/out")"
"$vm" info >/dev/null || fail "state usable after clear --force"
"$vm" palette show | head -n 17 | cmp -s - <(head -n 17 "$work/palette-before") || fail "clear --force kept the good files"
grep -qx "made a new $PC98_STATE/dosmem" "$work/out" || fail "clear --force renews the DOS memory: $(cat "$work/out")"
"$vm" palette show | grep -q '^resident palette: not installed$' || fail "clear --force removes the resident palette"

# A broken memory control block chain inside a good dosmem is shown by info and
# named when the resident palette cannot be installed; the file stays as it is.
"$vm" palette remove >/dev/null 2>&1
printf 'X' | dd of="$PC98_STATE/dosmem" bs=1 seek=$((16 + 0x0440 * 16)) conv=notrunc 2>/dev/null
cp "$PC98_STATE/dosmem" "$work/broken"
"$vm" info >"$work/out" 2>&1 || fail "info on a broken chain: status $?"
grep -qx '  the chain is broken after the last block shown' "$work/out" || fail "info shows the broken chain: $(tail -n 2 "$work/out")"
"$vm" palette install >/dev/null 2>"$work/err"; status=$?
[ $status = 1 ] || fail "palette install on a broken chain: status $status"
grep -qxF "pc98vm: the DOS memory control block chain is broken; 'pc98vm info' shows where (the resident palette is not installed)" "$work/err" ||
    fail "palette install on a broken chain: $(cat "$work/err")"
cmp -s "$PC98_STATE/dosmem" "$work/broken" || fail "the broken chain was changed"

# A PNG import on the broken chain puts the picture in and says, apart, that
# the resident palette could not be installed.
"$vm" import "$work/coloured.png" >/dev/null 2>"$work/err"; status=$?
[ $status = 0 ] || fail "import with a broken chain: status $status"
grep -qxF "pc98vm: warning: the picture is imported, but the DOS memory control block chain is broken; 'pc98vm info' shows where (the resident palette is not installed)" "$work/err" ||
    fail "import with a broken chain: $(cat "$work/err")"
"$vm" export "$work/imported.png" && cmp -s "$work/imported.png" "$work/coloured.png" || fail "the picture went in"
# clear --force mends the chain: a fresh one, with no resident palette in it.
"$vm" clear --force >"$work/out" || fail "clear --force on a broken chain"
grep -qx "made a new $PC98_STATE/dosmem" "$work/out" || fail "clear --force names dosmem: $(cat "$work/out")"
"$vm" info | grep -q 'the chain is broken' && fail "clear --force left the chain broken"
"$vm" import "$work/coloured.png" 2>"$work/err" && [ ! -s "$work/err" ] || fail "import after mending: $(cat "$work/err")"
"$vm" palette show | grep -q 'at 0601:0000' || fail "the resident palette installs again after mending"

# A chain whose first block is an owned one at the very top of memory (its
# data would start past the end): info lists it and calls the chain broken,
# without reading past memory for the block's signature.
printf '\xff\x9f' | dd of="$PC98_STATE/dosmem" bs=1 seek=$((16 + 0x70 * 16 + 0x26 - 2)) conv=notrunc 2>/dev/null
printf 'M\x34\x12\x00\x00' | dd of="$PC98_STATE/dosmem" bs=1 seek=$((16 + 0x9fff * 16)) conv=notrunc 2>/dev/null
"$vm" info >"$work/out" 2>&1 || fail "info on a block at the top of memory: status $?"
grep -qx '  9FFF  M    1234      0       ' "$work/out" && grep -qx '  the chain is broken after the last block shown' "$work/out" ||
    fail "info on a block at the top of memory: $(tail -n 3 "$work/out")"
"$vm" clear --force >/dev/null || fail "clear --force after the block at the top"

end_checks "pc98vm state: all good"
