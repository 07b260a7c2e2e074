#!/usr/bin/env bash
# pc98vm demo: the demo picture goes into an empty machine with the built-in
# palette, and never replaces a picture or palette of the user's unless
# --force says so; --if-empty (what ./run uses) then leaves them quietly.
source "$(dirname "$0")/session_lib.bash" "$1"

# expect_demo NAME STATUS STDERR ARGS...: pc98vm demo's status and message.
expect_demo() {
    local name=$1 want=$2 message=$3 got
    shift 3
    set +e
    pc98vm demo "$@" >"$work/out" 2>"$work/err"
    got=$?
    set -e
    [ "$got" = "$want" ] || give_up "$name: status $got, expected $want ($(cat "$work/err"))"
    [ "$(cat "$work/err")" = "$message" ] || give_up "$name: stderr '$(cat "$work/err")', expected '$message'"
    [ ! -s "$work/out" ] || give_up "$name: printed '$(cat "$work/out")'"
}

pc98vm palette show >"$work/built_in_palette"

expect_demo "fresh machine" 0 ""
export_picture "$work/demo.frm"
# The night sky, the moon, the white where the three lamps overlap, the
# lettering's shore.
expect_pixel "$work/demo.frm" 2 2 0 "sky"
expect_pixel "$work/demo.frm" 566 66 15 "moon"
expect_pixel "$work/demo.frm" 110 94 15 "lamps"
expect_pixel "$work/demo.frm" 60 110 10 "red lamp"
expect_pixel "$work/demo.frm" 630 395 6 "shore"
pc98vm palette show | cmp -s - "$work/built_in_palette" || give_up "fresh machine: the palette changed"

# Graphics memory now holds a picture: refused, or quietly left.
refused="pc98vm: graphics memory holds a picture; 'pc98vm demo --force' replaces it"
make_picture "$work/user.frm"
pc98vm import "$work/user.frm"
expect_demo "picture" 1 "$refused"
expect_demo "picture, --if-empty" 0 "" --if-empty
expect_picture "$work/user.frm" "picture kept"
expect_demo "picture, --force" 0 "" --force
expect_picture "$work/demo.frm" "--force"

# Empty planes but the user's palette, in the registers or the resident table.
pc98vm clear
printf '\017%.0s' $(seq 48) >"$work/white.pal"
pc98vm palette install "$work/white.pal"
expect_demo "palette" 1 \
    "pc98vm: the palette registers hold colours other than the built-in ones; 'pc98vm demo --force' replaces it"
expect_demo "palette, --if-empty" 0 "" --if-empty
pc98vm export "$work/empty.frm"
cmp -s "$work/empty.frm" <(head -c 128000 /dev/zero) || give_up "palette: the planes changed"
pc98vm palette show >"$work/shown"
grep -q '^   0  G 15  R 15  B 15$' "$work/shown" || give_up "palette: the registers changed"
expect_demo "palette, --force" 0 "" --force
expect_picture "$work/demo.frm" "palette, --force"
# The registers and the resident table are the built-in colours again.
pc98vm palette show | sed -n '2,17p' >"$work/registers"
pc98vm palette show | sed -n '19,34p' >"$work/table"
sed -n '2,17p' "$work/built_in_palette" | cmp -s - "$work/registers" || give_up "--force: registers"
cmp -s "$work/registers" "$work/table" || give_up "--force: resident table"

echo "ok"
