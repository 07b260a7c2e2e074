#!/usr/bin/env bash
# What the tools say of what they did with a file, as a table: pc98vm import
# of a PNG says in one line when colours were rounded to the levels or
# transparency dropped (and nothing when neither was); an empty frame file is
# refused by import and by smooth98-batch alike; palette install after an
# import (which installed the resident palette) sets the table and says so.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export PC98_STATE="$work/state"
vm="$build/src/pc98vm"
batch="$build/src/smooth98-batch"
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
source "$(dirname "$0")/checks.bash"

# png FILE COLOUR_TYPE PIXEL: a 640x400 PNG of one pixel value everywhere
# (bytes in hex: RGB, or RGBA for colour type 6).
png() {
    python3 - "$@" <<'PY'
import struct, sys, zlib
path, colour_type, pixel = sys.argv[1], int(sys.argv[2]), bytes.fromhex(sys.argv[3])
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b"".join(b"\0" + pixel * 640 for _ in range(400))
with open(path, "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 640, 400, 8, colour_type, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PY
}

# expect NAME STATUS STDERR STDOUT -- COMMAND...
expect() {
    local name="$1" status="$2" err="$3" out="$4" got=0
    shift 5
    "$@" >"$work/out" 2>"$work/err" || got=$?
    [ "$got" = "$status" ] || fail "$name: status $got, not $status"
    [ "$(cat "$work/err")" = "$err" ] || fail "$name: stderr '$(cat "$work/err")'"
    [ "$(cat "$work/out")" = "$out" ] || fail "$name: stdout '$(cat "$work/out")'"
}

png "$work/levels.png" 2 "11ff00"
png "$work/between.png" 2 "12ff00"
png "$work/alpha.png" 6 "11ff0080"
png "$work/opaque.png" 6 "11ff00ff"
: >"$work/empty.frm"
rounded="colours rounded to the PC-98's 16 levels a channel"
flattened="transparency flattened (every pixel taken as opaque)"

expect "levels" 0 "" "" -- "$vm" import "$work/levels.png"
expect "between levels" 0 "pc98vm: $work/between.png: $rounded" "" -- "$vm" import "$work/between.png"
expect "transparent" 0 "pc98vm: $work/alpha.png: $flattened" "" -- "$vm" import "$work/alpha.png"
expect "opaque alpha" 0 "" "" -- "$vm" import "$work/opaque.png"
expect "empty frame, import" 1 "pc98vm: $work/empty.frm: is empty, not a frame file" "" -- \
    "$vm" import "$work/empty.frm"
expect "empty frame, batch" 1 "smooth98-batch: $work/empty.frm: is empty, not a frame file" "" -- \
    "$batch" --targets=15 "$work/empty.frm" "$work/out.frm"
[ ! -e "$work/out.frm" ] || fail "empty frame, batch: an output was written"

# The import installed the resident palette; install then sets its table.
segment=$("$vm" palette show | sed -n 's/.*"pal98 grb" at \([0-9A-F]*\):0000.*/\1/p')
expect "install after import" 0 "" \
    "the resident palette was installed already (segment ${segment:-?}h); its table now holds the palette registers" \
    -- "$vm" palette install
"$vm" palette show >"$work/show"
[ "$(sed -n 2,17p "$work/show")" = "$(sed -n 19,34p "$work/show")" ] ||
    fail "install after import: the table is not the registers: $(cat "$work/show")"
end_checks
