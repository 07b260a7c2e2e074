#!/usr/bin/env bash
# Presses on the program's panel from scripts: what is dispatched and what is
# not, read back from the settings file, the picture and snapshots.
# Panel at 0, 0; cells are 16 pixels from (2, 2): record 2 (the lasso toggle,
# style_no_right) at 66..81 x 2..17, the re-run button at 226, the quit
# button at 290, the colour radio row at y 66..81 from x 18, the number
# buttons at 274..289 in rows y 34, 50, 66.
source "$(dirname "$0")/session_lib.bash" "$1"

make_picture "$work/picture.frm"
pc98vm import "$work/picture.frm" >/dev/null
export_picture "$work/before.frm"
run_session setup 'idle 1\n'
cp "$settings" "$work/defaults.prm"
options=$(model_constant options_at) # the options in the settings file
lasso=$((options + $(model_constant opt_lasso)))
current_colour=$((options + $(model_constant current_colour)))
counter_1=$(($(model_constant counters_at) + 2)) # the weights, counters 1..3
counter_2=$((counter_1 + 2))
counter_3=$((counter_1 + 4))

fresh_settings() { cp "$work/defaults.prm" "$settings"; }
expect_byte() {
    [ "$(settings_byte "$1")" = "$2" ] || give_up "$3: settings byte $1 is $(settings_byte "$1"), expected $2"
}
expect_settings_unchanged() { cmp -s "$settings" "$work/defaults.prm" || give_up "$1: settings changed"; }

# Esc ends the loop at once: the click after it is never seen. Other keys
# are read and change nothing.
fresh_settings
run_session keys 'key 65\nkey 13\nkey 32\nidle 3\nkey 0\nsnap keys.frm\nkey esc\nclick left 70 5\n'
expect_status 0 keys
expect_settings_unchanged keys
expect_picture "$work/before.frm" keys

# A held button dispatches once.
fresh_settings
run_session held 'move 70 5\ndown left\nidle 50\nmove 72 8\nidle 20\nup left\nidle 5\n'
expect_status 0 held
expect_byte $lasso 1 held

# Right added while the left is held on a style_no_right toggle is a new
# press, dispatched with bits 3: the toggle flips back.
fresh_settings
run_session left_right 'move 70 5\ndown left\ndown right\nup both\n'
expect_status 0 left_right
expect_byte $lasso 0 "left_right (second flip)"
fresh_settings
run_session left_then_up 'move 70 5\ndown left\nup left\ndown right\nup right\n'
expect_status 0 left_then_up
expect_byte $lasso 1 "left_then_up (a right press alone runs nothing)"

# A right press on a style_no_right record runs nothing.
fresh_settings
run_session right_only 'click right 70 5\nclick right 100 5\n'
expect_status 0 right_only
expect_settings_unchanged right_only

# The re-run button is deaf to both buttons until a selection exists.
fresh_settings
run_session rerun 'click left 230 5\nclick right 230 5\nclick both 230 5\n'
expect_status 0 rerun
expect_settings_unchanged rerun
expect_picture "$work/before.frm" rerun

# The selected member of the colour radio row redraws nothing; another one
# moves the selection.
fresh_settings
run_session radio 'snap radio_a.frm\nclick left 25 70\nsnap radio_b.frm\nclick left 41 70\nsnap radio_c.frm\n'
expect_status 0 radio
cmp -s "$work/radio_a.frm" "$work/radio_b.frm" || give_up "radio: pressing the selected member drew"
cmp -s "$work/radio_b.frm" "$work/radio_c.frm" && give_up "radio: pressing another member drew nothing"
expect_byte $current_colour 1 radio
expect_pixel "$work/radio_c.frm" 18 66 15 "radio (first member raised again)"
expect_pixel "$work/radio_c.frm" 34 66 0 "radio (second member sunken)"

# Number buttons: the left half steps by 10, the right half by 1, the left
# button adds, the right subtracts, both add. The weights are set so that no
# step leaves 0..10, the range the buttons' own action keeps.
cases=(
    "left_half_adds_10|0 5 0|click left 276 40\nclick right 285 56\nclick both 276 72\n|10 4 10"
    "right_half_adds_1|5 10 9|click left 285 40\nclick right 276 56\nclick both 285 72\n|6 0 10"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name start clicks expected <<<"$entry"
    read -r s1 s2 s3 <<<"$start"
    read -r e1 e2 e3 <<<"$expected"
    fresh_settings
    store_word $counter_1 "$s1"
    store_word $counter_2 "$s2"
    store_word $counter_3 "$s3"
    run_session "$name" "$clicks"
    expect_status 0 "$name"
    [ "$(settings_word $counter_1) $(settings_word $counter_2) $(settings_word $counter_3)" = "$e1 $e2 $e3" ] ||
        give_up "$name: weights $(settings_word $counter_1) $(settings_word $counter_2) $(settings_word $counter_3), expected $e1 $e2 $e3"
done

# The quit button ends the loop after its flash: the toggle press after it
# is never seen, and the program ends as on Esc.
fresh_settings
run_session quit 'click left 295 8\nclick left 70 5\n'
expect_status 0 quit
expect_settings_unchanged quit
expect_picture "$work/before.frm" quit
echo "ok"
