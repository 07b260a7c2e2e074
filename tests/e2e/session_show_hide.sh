#!/usr/bin/env bash
# The panel shown over a picture and hidden again leaves graphics memory
# byte-identical: at the stored start position, at x = 3 and 7, and in the
# bottom-right corner, where the saved rows reach the byte past 32000.
source "$(dirname "$0")/session_lib.bash" "$1"

make_picture "$work/picture.frm"
pc98vm import "$work/picture.frm" >/dev/null
export_picture "$work/before.frm"

# First run: no settings file, the panel starts at 0, 0.
run_session first 'idle 5\nsnap first.frm\n'
expect_status 0 first
expect_picture "$work/before.frm" first
expect_position 0 0 first
expect_pixel "$work/first.frm" 0 0 15 "first (frame's white top-left)"
[ "$(stat -c %s "$settings")" = 339 ] || give_up "first: settings file is not 339 bytes"

# Dragged by the logo to x = 3, y = 5.
run_session to_x3 'move 10 10\ndown left\nmove 13 15\nup left\nsnap at_x3.frm\n'
expect_status 0 to_x3
expect_picture "$work/before.frm" to_x3
expect_position 3 5 to_x3
expect_pixel "$work/at_x3.frm" 3 5 15 "to_x3 (frame's top-left)"
expect_pixel "$work/at_x3.frm" 2 5 "$(pixel "$work/before.frm" 2 5)" "to_x3 (left of the frame)"

# Started at the stored x = 3: shown at start, hidden at the end.
run_session at_x3 'idle 5\n'
expect_status 0 at_x3
expect_picture "$work/before.frm" at_x3

# At x = 7 the frame's last column lies in the 40th byte of its rows: the
# extra byte of row_bytes is what keeps it.
store_position 0 0
run_session to_x7 'move 10 10\ndown left\nmove 17 12\nup left\n'
expect_status 0 to_x7
expect_picture "$work/before.frm" to_x7
expect_position 7 2 to_x7

# Dragged past the bottom-right corner: it stops at 640 - 308, 400 - 84.
run_session to_corner 'move 10 10\ndown left\nmove 639 399\nup left\nsnap corner.frm\n'
expect_status 0 to_corner
expect_picture "$work/before.frm" to_corner
expect_position 332 316 to_corner
expect_pixel "$work/corner.frm" 639 399 0 "to_corner (frame's black bottom-right)"

run_session at_corner 'idle 5\n'
expect_status 0 at_corner
expect_picture "$work/before.frm" at_corner
echo "ok"
