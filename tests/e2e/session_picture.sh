#!/usr/bin/env bash
# The program over a picture imported by pc98vm: a snapshot shows the panel
# drawn at its stored position (the same drawing as over a black screen at
# 0, 0), the picture everywhere else; Esc ends with status 0, the picture
# exactly as it was and the settings file written.
source "$(dirname "$0")/session_lib.bash" "$1"
need_tools compare

# Settings files of four bytes, the position only: the rest keeps its start
# values, and the program writes all 339 bytes at the end.
short_settings() {
    : >"$settings"
    store_position "$1" "$2"
}

# The panel alone: over a black screen, at 0, 0.
pc98vm clear >/dev/null
short_settings 0 0
run_session reference 'idle 3\nsnap reference.png\nsnap reference.frm\n'
expect_status 0 reference

# Its colour cells in their colours: the palette row, both shade rows and
# the radio row (cell centres), and the frame's raised bevel.
for i in $(seq 0 15); do
    for y in 26 42 58 74; do
        expect_pixel "$work/reference.frm" $((18 + 16 * i + 8)) $y "$i" "reference (colour cell $i)"
    done
done
# The icons, labels and digits: inside its bevel every button that carries
# an image holds more than its face colour (column, row, width in cells).
for cell in "0 0 4" "4 0 1" "5 0 1" "6 0 1" "7 0 1" "8 0 1" "9 0 1" "10 0 1" "11 0 1" \
    "12 0 1" "13 0 1" "14 0 1" "15 0 3" "18 0 1" "0 1 1" "0 2 1" "0 3 1" "0 4 1" \
    "17 1 1" "17 2 1" "17 3 1" "17 4 1" "18 1 1" "18 2 1" "18 3 1" "18 4 1"; do
    read -r column row cells <<<"$cell"
    colours=$(convert "$work/reference.png" -crop "$((16 * cells - 4))x12+$((4 + 16 * column))+$((4 + 16 * row))" \
        +repage -format %k info:)
    [ "$colours" -ge 2 ] || give_up "reference (no image in the button at column $column, row $row)"
done
expect_pixel "$work/reference.frm" 0 0 15 "reference (frame top-left)"
expect_pixel "$work/reference.frm" 307 83 0 "reference (frame bottom-right)"
expect_pixel "$work/reference.frm" 150 1 7 "reference (frame face)"

make_picture "$work/picture.frm"
pc98vm import "$work/picture.frm" >/dev/null
export_picture "$work/before.frm"
pc98vm export "$work/before.png" >/dev/null
short_settings 157 203

run_session over_picture 'idle 3\nsnap over.png\nidle 3\n'
expect_status 0 over_picture
expect_picture "$work/before.frm" over_picture
[ "$(stat -c %s "$settings")" = 339 ] || give_up "over_picture: settings file is not 339 bytes"
expect_position 157 203 over_picture

# The panel's rectangle holds the reference drawing ...
convert "$work/over.png" -crop 308x84+157+203 +repage "$work/over_panel.png"
convert "$work/reference.png" -crop 308x84+0+0 +repage "$work/reference_panel.png"
differing=$(compare -metric AE "$work/over_panel.png" "$work/reference_panel.png" null: 2>&1 || true)
[ "$differing" = 0 ] || give_up "over_picture: the panel differs from the reference in $differing pixels"
# ... and everything around it is the picture.
convert "$work/over.png" -fill black -draw 'rectangle 157,203 464,286' "$work/over_around.png"
convert "$work/before.png" -fill black -draw 'rectangle 157,203 464,286' "$work/before_around.png"
outside=$(compare -metric AE "$work/over_around.png" "$work/before_around.png" null: 2>&1 || true)
[ "$outside" = 0 ] || give_up "over_picture: $outside pixels outside the panel changed"
echo "ok"
