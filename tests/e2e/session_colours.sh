#!/usr/bin/env bash
# The colour rows and presets through the real program: choosing a colour
# derives both shade rows on screen, a shade cell is painted by hand, a
# preset keeps all of it while everything is changed and brings it back, and
# a second start finds it all again.
# Panel at 0, 0; cell column c starts at x = 2 + 16c, row r at y = 2 + 16r:
# the palette row is row 1 from column 1, the two shade rows rows 2 and 3,
# the colour radio row row 4; the presets are column 18 of rows 1..4.
source "$(dirname "$0")/session_lib.bash" "$1"

make_picture "$work/picture.frm"
pc98vm import "$work/picture.frm" >/dev/null

cell_x() { echo $((26 + 16 * $1)); } # the middle of colour cell $1
palette_y=26
shade_1_y=42
shade_2_y=58
radio_y=74
preset_2="298 42" # record 88, slot 1
options=$(model_constant options_at) # the options in the settings file
current_colour=$((options + $(model_constant current_colour)))
counter_1=$(($(model_constant counters_at) + 2))
shade_1=$(model_constant shade_1_at)
preset_options=$(model_constant preset_options_at)
preset_shade_1=$(model_constant preset_shade_1_at)

# The colours a snap shows in the middle of the 16 cells of a row.
expect_cells() {
    local snap=$1 row_y=$2 name=$3
    shift 3
    local i=0 colour
    for colour in "$@"; do
        expect_pixel "$work/$snap" "$(cell_x $i)" "$row_y" "$colour" "$name (cell $i)"
        i=$((i + 1))
    done
}

script="snap start.frm
click left $(cell_x 0) $palette_y
snap derived.frm
click left $(cell_x 12) $radio_y
click left $(cell_x 3) $shade_1_y
snap edited.frm
click right $preset_2
snap stored.frm
click left 10 74
click left 74 10
click left 170 10
click left 285 42
click left $(cell_x 5) $palette_y
click left $(cell_x 3) $radio_y
snap changed.frm
click left $preset_2
snap recalled.frm
key esc
"
run_session first "$script"
expect_status 0 first

# The start rows hold each cell's own colour; black from the default
# palette gives the grey and dark colours of level 1 and the colours
# themselves (black for the second black) at level 2.
expect_cells start.frm $shade_1_y start 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15
expect_cells derived.frm $shade_1_y derived 0 0 0 0 0 0 0 0 0 1 2 3 4 5 6 7
expect_cells derived.frm $shade_2_y derived 0 1 2 3 4 5 6 7 0 9 10 11 12 13 14 15
expect_cells edited.frm $shade_1_y edited 0 0 0 12 0 0 0 0 0 1 2 3 4 5 6 7
cmp -s "$work/edited.frm" "$work/stored.frm" || give_up "storing a preset changed the screen"
cmp -s "$work/stored.frm" "$work/changed.frm" && give_up "changing everything changed nothing"
cmp -s "$work/stored.frm" "$work/recalled.frm" || give_up "the recalled preset does not show as stored"

expect_byte() {
    [ "$(settings_byte "$1")" = "$2" ] || give_up "$3: settings byte $1 is $(settings_byte "$1"), expected $2"
}
expect_byte $((shade_1 + 3)) 12 "hand-painted cell"
expect_byte $((shade_1 + 15)) 7 "derived cell"
expect_byte $current_colour 12 "current colour"
expect_byte $((options + 10)) 1 "target colour 0"
expect_byte $((options + 15)) 0 "target colour 5"
expect_byte $((options + 1)) 0 "lasso"
expect_byte $((options + 26)) 1 "diagonal passes"
[ "$(settings_word $counter_1)" = 3 ] || give_up "first weight $(settings_word $counter_1), expected 3"
expect_byte $((preset_options + 27 + 7)) 12 "slot 1 current colour"
expect_byte $((preset_shade_1 + 16 + 3)) 12 "slot 1 hand-painted cell"

# A second start shows the panel exactly as the first one left it, and ends
# without changing the settings.
cp "$settings" "$work/after_first.prm"
run_session second 'snap restart.frm\nkey esc\n'
expect_status 0 second
cmp -s "$work/recalled.frm" "$work/restart.frm" || give_up "the second start does not show the settings back"
cmp -s "$settings" "$work/after_first.prm" || give_up "the second start changed the settings"
echo "ok"
