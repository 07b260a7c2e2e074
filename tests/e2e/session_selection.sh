#!/usr/bin/env bash
# The whole job in the program, each session from the demo picture imported
# by pc98vm: a target colour chosen on the panel, then a rectangle or a lasso
# smoothed, undone, re-run, the whole screen, and the frame file saved and
# loaded. Each result is the picture smooth98-batch makes with the settings
# the session ended with and the same selection; every report is clean.
# The panel lies at 0, 316: row 0 (the buttons) at y 318..333, the palette
# row at y 334..349 with colour c at x 18 + 16c.
source "$(dirname "$0")/session_lib.bash" "$1"
batch="$build/src/smooth98-batch"
frame_file="$work/nmr.frm"

pc98vm demo >/dev/null
export_picture "$work/demo.frm"
run_session setup 'idle 1\n'
store_position 0 316
cp "$settings" "$work/start.prm"

buttons_y=326
lasso_toggle="click left 74 $buttons_y\n"
save_frame="click left 186 $buttons_y\n"
load_frame="click left 202 $buttons_y\n"
undo="click left 218 $buttons_y\n"
rerun="click left 234 $buttons_y\n"
whole_screen="click left 260 $buttons_y\n"
choose_white="click left $((26 + 16 * 15)) 342\n"
choose_green="click left $((26 + 16 * 12)) 342\n" # the hill
# Pressed at one corner, released, moved about, pressed at the other: the
# press smooths at once.
rectangle="click left 150 60\nmove 250 150\nmove 330 240\nclick left 330 240\n"
rectangle_option=--rect=150,60,181,181
# Clicked vertex by vertex with the mouse wandering between the clicks, closed
# with the right button away from the last vertex; the confirming click
# follows.
lasso_clicks="click left 150 60\nmove 300 20\nclick left 420 40\nmove 100 300\nclick left 330 250\n"
lasso_clicks+="click left 200 200\nmove 5 5\nclick right\n"
lasso_option=--lasso=150,60,420,40,330,250,200,200

# session NAME SCRIPT: the demo picture imported, the settings of the start,
# the script and Esc; the picture it leaves in $work/NAME.frm and its
# settings in $work/NAME.prm.
session() {
    pc98vm import "$work/demo.frm" >/dev/null
    cp "$work/start.prm" "$settings"
    run_session "$1" "$2key esc\n"
    expect_status 0 "$1"
    export_picture "$work/$1.frm"
    cp "$settings" "$work/$1.prm"
}

# like_batch NAME OPTIONS...: the session's picture is smooth98-batch's on
# the demo (or --from=FILE) with the session's settings and these options.
like_batch() {
    local name=$1 from="$work/demo.frm"
    shift
    case "$1" in --from=*) from=${1#--from=} && shift ;; esac
    "$batch" --settings="$work/$name.prm" "$@" "$from" "$work/$name.batch.frm"
    cmp -s "$work/$name.frm" "$work/$name.batch.frm" ||
        give_up "$name: the picture differs from smooth98-batch $* in $(cmp -l "$work/$name.frm" "$work/$name.batch.frm" | wc -l) bytes"
}

expect_same() { cmp -s "$1" "$2" || give_up "$3: $(basename "$1") differs from $(basename "$2")"; }
expect_changed() { cmp -s "$work/$1.frm" "$work/demo.frm" && give_up "$1: nothing was smoothed"; true; }

session rectangle "$choose_white$rectangle"
[ "$(settings_byte 29)" = 1 ] || give_up "rectangle: colour 15 is not the target"
expect_changed rectangle
like_batch rectangle --targets=15 "$rectangle_option"

session lasso "$lasso_toggle$choose_white${lasso_clicks}click left\n"
expect_changed lasso
like_batch lasso --targets=15 "$lasso_option"
cmp -s "$work/lasso.frm" "$work/rectangle.frm" && give_up "lasso: the same picture as the rectangle"

# A lasso kept without smoothing (right click) is the selection the re-run smooths.
session lasso_rerun "$lasso_toggle$choose_white${lasso_clicks}click right\n${rerun}click left\n"
expect_same "$work/lasso_rerun.frm" "$work/lasso.frm" lasso_rerun

session undo "$choose_white$rectangle$undo"
expect_same "$work/undo.frm" "$work/demo.frm" undo

# Re-run: the selection shows inverted until a click; left smooths it once
# more (here for another target), right leaves it.
session rerun "$choose_white$rectangle$choose_green${rerun}click left\n"
like_batch rerun --from="$work/rectangle.frm" --targets=12 "$rectangle_option"
cmp -s "$work/rerun.frm" "$work/rectangle.frm" && give_up "rerun: the second run changed nothing"
session rerun_cancelled "$choose_white$rectangle${rerun}click right\n"
expect_same "$work/rerun_cancelled.frm" "$work/rectangle.frm" rerun_cancelled

session whole_screen "$choose_white$whole_screen"
like_batch whole_screen --targets=15
expect_changed whole_screen

# The frame file holds the picture without the panel; loading it after a
# run brings the picture back, and undo takes the load back.
rm -f "$frame_file"
session frame_load "$choose_white$save_frame$rectangle$load_frame"
expect_same "$frame_file" "$work/demo.frm" "frame_load (the saved frame)"
expect_same "$work/frame_load.frm" "$work/demo.frm" frame_load
session frame_load_undone "$choose_white$save_frame$rectangle$load_frame$undo"
expect_same "$work/frame_load_undone.frm" "$work/rectangle.frm" frame_load_undone
echo "ok"
