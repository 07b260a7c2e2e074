#!/usr/bin/env bash
# Files dropped in a scripted session (the script's drop lines, the route a
# file dropped onto the window takes): a PNG is loaded with its colours into
# the palette registers and the resident palette's table, undo takes picture
# and colours back and a second undo brings them again, a frame file leaves
# the colours, and a file that is no picture is refused in one line with
# nothing changed; no plane is written with the cursor shown.
source "$(dirname "$0")/session_lib.bash" "$1"

# The dropped picture: a frame file's planes in colours of their own, made on
# a machine of its own.
make_picture "$work/picture.frm"
perl -e 'print pack("C*", map { (15 - $_ % 16, $_ % 16, ($_ * 7) % 16) } 0 .. 15)' >"$work/own.pal"
PC98_STATE="$work/other" pc98vm palette install "$work/own.pal" >/dev/null
PC98_STATE="$work/other" pc98vm import --keep-palette "$work/picture.frm" >/dev/null
PC98_STATE="$work/other" pc98vm export "$work/dropped.png" >/dev/null
own_palette=$(PC98_STATE="$work/other" pc98vm palette show | tail -n +19; PC98_STATE="$work/other" pc98vm palette show | head -n 17)
printf 'not a picture' >"$work/text.png"

pc98vm palette install >/dev/null
palette_now() { pc98vm palette show | tail -n +19; pc98vm palette show | head -n 17; }

# name | script | the picture after | its colours: the dropped ones or not
undo='click left 214 8\nidle 3\n'
cases=(
    "loaded|drop dropped.png\nidle 3\n|picture.frm|own"
    "undone|drop dropped.png\nidle 3\n$undo|demo.frm|demo"
    "redone|drop dropped.png\nidle 3\n$undo$undo|picture.frm|own"
    "frame|drop picture.frm\nidle 3\n|picture.frm|demo"
    "refused|drop text.png\nidle 3\n|demo.frm|demo"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name script picture colours <<<"$entry"
    pc98vm demo --force >/dev/null
    export_picture "$work/demo.frm"
    demo_palette=$(palette_now)
    run_session "$name" "$script"
    expect_status 0 "$name"
    expect_picture "$work/$picture" "$name"
    if [ "$colours" = own ]; then
        [ "$(palette_now)" = "$own_palette" ] || give_up "$name: not the dropped picture's colours"
    else
        [ "$(palette_now)" = "$demo_palette" ] || give_up "$name: the colours changed"
    fi
done
grep -v '^ ' "$work/refused.err" | grep -qx "smooth98: cannot load $work/text.png: not a readable PNG (.*)" ||
    give_up "refused: said $(cat "$work/refused.err")"
[ "$(grep -c '^smooth98:' "$work/refused.err")" = 1 ] || give_up "refused: said $(cat "$work/refused.err")"
for name in loaded undone redone frame; do
    grep -q '^smooth98:' "$work/$name.err" && give_up "$name: said $(cat "$work/$name.err")"
done
# A dropped file names the picture in the window's title from then on, as an
# import does; a refused one leaves the name as it was.
pc98vm demo --force >/dev/null
run_session named "drop dropped.png\nidle 3\n"
[ "$(cat "$PC98_STATE/picturename" 2>/dev/null)" = "$work/dropped.png" ] ||
    give_up "named: the kept name is '$(cat "$PC98_STATE/picturename" 2>/dev/null)'"
run_session named_refused "drop text.png\nidle 3\n"
[ "$(cat "$PC98_STATE/picturename" 2>/dev/null)" = "$work/dropped.png" ] ||
    give_up "named_refused: the kept name is '$(cat "$PC98_STATE/picturename" 2>/dev/null)'"
echo "ok"
