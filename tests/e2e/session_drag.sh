#!/usr/bin/env bash
# Dragging the program's panel by its logo: the outline stops at each screen
# edge, follows the mouse back at once, and the panel lands where the button
# comes up; a press released without moving puts it back in its place.
source "$(dirname "$0")/session_lib.bash" "$1"

make_picture "$work/picture.frm"
pc98vm import "$work/picture.frm" >/dev/null
export_picture "$work/before.frm"
run_session setup 'idle 1\n'

# name | moves after the press at (110, 110) | where the frame lands
# (the frame is 308 x 84 and starts at 100, 100)
cases=(
    "still||100 100"
    "left_and_back|move 5 110\nmove 20 110\n|15 100"
    "left_edge|move 0 110\n|0 100"
    "top_and_back|move 110 3\nmove 110 50\n|100 47"
    "top_edge|move 110 0\n|100 0"
    "right_and_back|move 639 110\nmove 600 110\n|293 100"
    "right_edge|move 639 110\n|332 100"
    "bottom_and_back|move 110 399\nmove 110 380\n|100 297"
    "bottom_edge|move 110 399\n|100 316"
    "corner_and_out|move 0 0\nmove 30 40\n|30 40"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name moves landing <<<"$entry"
    read -r x y <<<"$landing"
    store_position 100 100
    run_session "$name" "move 110 110\ndown left\n${moves}up left\nsnap $name.frm\n"
    expect_status 0 "$name"
    expect_position "$x" "$y" "$name"
    expect_picture "$work/before.frm" "$name"
    # The panel is drawn at its new place: the frame's white top-left and
    # black bottom-right corners, and the picture just outside them.
    expect_pixel "$work/$name.frm" "$x" "$y" 15 "$name"
    expect_pixel "$work/$name.frm" $((x + 307)) $((y + 83)) 0 "$name"
    if [ "$x" -gt 0 ]; then
        expect_pixel "$work/$name.frm" $((x - 1)) "$y" "$(pixel "$work/before.frm" $((x - 1)) "$y")" "$name"
    fi
    if [ "$y" -lt 316 ]; then
        expect_pixel "$work/$name.frm" "$x" $((y + 84)) "$(pixel "$work/before.frm" "$x" $((y + 84)))" "$name"
    fi
done
echo "ok"
