#!/usr/bin/env bash
# smooth98 in a real window on a virtual X server: the window shows the
# picture with the panel at scale 2, a click on a toggle shows it sunken in
# the next screenshot, Esc ends the program with status 0 and the picture as
# it was; closing the window ends it the same way, also in the middle of a
# drag, and SIGTERM, a killed connection to the display, the window destroyed
# by another program and the display server going away end it with their own
# status. Resized, the window shows the picture at the
# largest whole scale centred between black bars and a click lands on the
# picture pixel under it; F11 and Alt+Enter switch full screen on and back.
# A rectangle dragged on the picture and confirmed smooths what the window
# shows, exactly inside the rectangle.
source "$(dirname "$0")/session_lib.bash" "$1"
need_tools Xvfb xdotool import convert compare jwm
stop_programs() {
    [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
    return 0
}
start_virtual_screen 2000x1200

make_picture "$work/picture.frm"
pc98vm import "$work/picture.frm" >/dev/null
export_picture "$work/before.frm"
run_session setup 'idle 1\n'
store_position 40 30
cp "$settings" "$work/stored.prm"

# What the window must show: the same program headless, snapped.
run_session reference 'idle 3\nsnap reference.png\n'
expect_status 0 reference
cp "$work/stored.prm" "$settings"

# start_window NAME "WIDTH x HEIGHT" [VARIABLE=VALUE...]: the program in its
# window (scale 2 unless the variables say otherwise), of the size expected.
start_window() {
    local name=$1 size=$2
    shift 2
    (cd "$work" && exec env PC98_DISPLAY=window PC98_SCALE=2 "$@" \
        PC98_REPORT="$work/$name.report" ./smooth98 2>"$work/$name.err") &
    program_pid=$!
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^smooth98' | head -n1) ||
        give_up "$name: no window appeared ($(cat "$work/$name.err"))"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH x $HEIGHT" = "$size" ] || give_up "$name: window is $WIDTH x $HEIGHT, expected $size"
    win_x=$X
    win_y=$Y
}

# Waits for the program to end; $status is its exit status.
wait_program() {
    local name=$1
    wait_ended "$program_pid" "$name: the program"
    program_pid=
    check_report "$name"
}

# Esc in the focused window ends the program with status 0.
quit_with_esc() {
    xdotool windowfocus "$wid" 2>/dev/null || true
    xdotool key Escape
    wait_program "$1"
    [ "$status" = 0 ] || give_up "$1: exit status $status ($(cat "$work/$1.err"))"
}

# A screenshot of the window's 1280 x 800 pixels.
shoot() {
    screenshot "$work/$1.png" 1280 800 $win_x $win_y
}

# The colour of picture pixel (x, y) in a window screenshot (the top-left
# screen pixel of its 2 x 2 block), as #RRGGBB.
shot_colour() {
    pixel_colour "$work/$1.png" $(($2 * 2)) $(($3 * 2))
}

# The pointer onto picture pixel (x, y).
point_at() { xdotool mousemove $((win_x + $1 * 2 + 1)) $((win_y + $2 * 2 + 1)); }

start_window esc "1280 x 800"
# The cursor parked at picture (600, 380): its arrow covers 11 x 17 pixels there.
point_at 600 380
# Every 2 x 2 block of the window is the reference pixel, apart from the
# cursor's corner. (Screenshots are retried while the window catches up.)
convert "$work/reference.png" -sample 200% -fill black -draw 'rectangle 1200,760 1279,799' \
    "$work/expected.png"
for _ in $(seq 50); do
    sleep 0.2
    shoot shown
    convert "$work/shown.png" -fill black -draw 'rectangle 1200,760 1279,799' "$work/shown_masked.png"
    differing=$(compare -metric AE "$work/expected.png" "$work/shown_masked.png" null: 2>&1 || true)
    [ "$differing" = 0 ] && [ "$(shot_colour shown 601 383)" = "#FFFFFF" ] && break
done
[ "$differing" = 0 ] || give_up "esc: the window differs from the picture at scale 2 in $differing pixels"
# The cursor is drawn over the picture: its white body where the picture is
# black (colour 0 at 601, 383).
[ "$(pixel "$work/before.frm" 601 383)" = 0 ] || give_up "esc: the picture under the cursor is not black"
[ "$(shot_colour shown 601 383)" = "#FFFFFF" ] || give_up "esc: no cursor body at 601, 383"

# The lasso toggle, record 2: 16 x 16 at panel (66, 2), so at picture
# (106..121, 32..47). Raised: white top edge, black bottom edge.
[ "$(shot_colour shown 107 32)" = "#FFFFFF" ] || give_up "esc: toggle not raised before the click"
[ "$(shot_colour shown 107 47)" = "#000000" ] || give_up "esc: toggle not raised before the click"
point_at 112 38
xdotool click 1
sunken=
for _ in $(seq 50); do
    sleep 0.1
    shoot clicked
    if [ "$(shot_colour clicked 107 32)" = "#000000" ] && [ "$(shot_colour clicked 107 47)" = "#FFFFFF" ]; then
        sunken=yes
        break
    fi
done
[ -n "$sunken" ] || give_up "esc: the toggle is not shown sunken after the click"

quit_with_esc esc
expect_picture "$work/before.frm" esc
[ "$(settings_byte 5)" = 1 ] || give_up "esc: the lasso toggle was not stored as on"

# Closing the window (a window manager's close) ends the program through its
# normal shutdown.
# (At scale 1 stretched to 4:3: 640 x 480, each picture row 1.2 window rows.)
start_window close "640 x 480" PC98_SCALE=1 PC98_ASPECT=4:3
xdotool mousemove $((win_x + 300)) $((win_y + 300))
# The palette cell of colour 9 (picture 210, 56) lies at window row 67.
cell=
for _ in $(seq 50); do
    sleep 0.2
    screenshot "$work/stretched.png" 640 480 $win_x $win_y
    cell=$(pixel_colour "$work/stretched.png" 210 67)
    [ "$cell" = "$(pixel_colour "$work/reference.png" 210 56)" ] && break
    cell=
done
[ -n "$cell" ] || give_up "close: the stretched window does not show the colour cell in place"
"$build/tests/x11_close_window" "$wid"
wait_program close
[ "$status" = 0 ] || give_up "close: exit status $status ($(cat "$work/close.err"))"
expect_picture "$work/before.frm" close

# Ended in the middle of a drag: the buttons come up, the panel lands where
# the outline was, and the program ends as on Esc, with the status of its end:
# the window closed, SIGTERM, the connection to the display killed, or the
# window destroyed by another program (an X error on it, not a crash).
# name | how it ends | status
ends=(
    "close_in_drag|\"$build/tests/x11_close_window\" \"\$wid\"|0"
    "sigterm_in_drag|kill -TERM \"\$program_pid\"|143"
    "lost_in_drag|xdotool windowkill \"\$wid\"|1"
    "destroyed_in_drag|xdotool windowclose \"\$wid\"|1"
)
for entry in "${ends[@]}"; do
    IFS='|' read -r name ending expected <<<"$entry"
    cp "$work/stored.prm" "$settings"
    start_window "$name" "1280 x 800"
    point_at 50 40
    sleep 0.3
    xdotool mousedown 1
    sleep 0.3
    point_at 150 140
    sleep 0.5
    eval "$ending"
    wait_program "$name"
    xdotool mouseup 1
    [ "$status" = "$expected" ] || give_up "$name: exit status $status, expected $expected ($(cat "$work/$name.err"))"
    grep -qx "exit_status: $expected" "$work/$name.report" || give_up "$name: report: $(cat "$work/$name.report")"
    expect_picture "$work/before.frm" "$name"
    expect_position 140 130 "$name"
done
grep -qx 'smooth98: the window was lost: the connection to its display closed' "$work/lost_in_drag.err" ||
    give_up "lost_in_drag: $(cat "$work/lost_in_drag.err")"
grep -qx 'smooth98: the window was lost: another program destroyed it' "$work/destroyed_in_drag.err" ||
    give_up "destroyed_in_drag: $(cat "$work/destroyed_in_drag.err")"

# ---- The window at other sizes: resized, and full screen ----

# expect_shown NAME WIDTH HEIGHT SCALE X Y MASK: the window (W x H at
# win_x, win_y) shows the reference picture at SCALE with its corner at X, Y
# and black bars around it, apart from the rectangle MASK ("x0,y0 x1,y1",
# where the cursor is). Screenshots are retried while the window catches up.
expect_shown() {
    local name=$1 width=$2 height=$3 scale=$4 x=$5 y=$6 mask=$7 differing=
    convert -size "${width}x$height" xc:black \( "$work/reference.png" -sample "$((scale * 100))%" \) \
        -geometry "+$x+$y" -composite -fill black -draw "rectangle $mask" "$work/$name.expected.png"
    for _ in $(seq 50); do
        sleep 0.2
        screenshot "$work/$name.png" "$width" "$height" $win_x $win_y
        convert "$work/$name.png" -fill black -draw "rectangle $mask" "$work/$name.masked.png"
        differing=$(compare -metric AE "$work/$name.expected.png" "$work/$name.masked.png" null: 2>&1 || true)
        [ "$differing" = 0 ] && return 0
    done
    give_up "$name: the window differs from the picture at scale $scale at $x,$y in $differing pixels"
}

# wait_geometry NAME "WIDTH x HEIGHT": the window reaches that size; win_x
# and win_y follow it.
wait_geometry() {
    for _ in $(seq 50); do
        eval "$(xdotool getwindowgeometry --shell "$wid")"
        [ "$WIDTH x $HEIGHT" = "$2" ] && break
        sleep 0.1
    done
    [ "$WIDTH x $HEIGHT" = "$2" ] || give_up "$1: window is $WIDTH x $HEIGHT, expected $2"
    win_x=$X
    win_y=$Y
}

# Resized to 1920 x 960: scale 2, 1280 x 800 at 320, 80 (the fractional
# scale that fits exactly would be only a fifth of the height taller). The pointer rests
# on the bottom-right bar, so the cursor is only its tip at picture
# 639, 399 (window 1598, 878); a click at a window point lands on the
# picture pixel under it: the lasso toggle (picture 106..121 x 32..47).
resized_window() {
    cp "$work/stored.prm" "$settings"
    start_window resized "1280 x 800"
    xdotool windowsize "$wid" 1920 960
    wait_geometry resized "1920 x 960"
    xdotool mousemove $((win_x + 1900)) $((win_y + 940))
    expect_shown resized 1920 960 2 320 80 "1596,876 1599,879"
    [ "$(pixel_colour "$work/resized.png" 534 144)" = "#FFFFFF" ] || give_up "resized: toggle not raised"
    xdotool mousemove $((win_x + 320 + 2 * 112 + 1)) $((win_y + 80 + 2 * 38 + 1))
    xdotool click 1
    local sunken=
    for _ in $(seq 50); do
        sleep 0.1
        screenshot "$work/resized_click.png" 1920 960 $win_x $win_y
        if [ "$(pixel_colour "$work/resized_click.png" 534 144)" = "#000000" ] &&
            [ "$(pixel_colour "$work/resized_click.png" 534 174)" = "#FFFFFF" ]; then
            sunken=yes
            break
        fi
    done
    [ -n "$sunken" ] || give_up "resized: the click at the window point did not press the toggle under it"
    quit_with_esc resized
    [ "$(settings_byte 5)" = 1 ] || give_up "resized: the lasso toggle was not stored as on"
}

# Full screen needs a window manager: F11 fills the 2000 x 1200 screen
# (scale 3, 1920 x 1200 at 40, 0; the pointer on the left bar at picture
# 0, 200, where the cursor is drawn), Alt+Enter brings the window back.
full_screen_window() {
    cp "$work/stored.prm" "$settings"
    HOME="$work" jwm >/dev/null 2>&1 &
    wm_pid=$!
    sleep 0.5
    start_window full "1280 x 800"
    xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
    xdotool key F11
    wait_geometry full "2000 x 1200"
    xdotool mousemove 5 600
    expect_shown full 2000 1200 3 40 0 "40,600 80,660"
    xdotool key alt+Return
    wait_geometry "full, back" "1280 x 800"
    xdotool key Escape
    wait_program full
    [ "$status" = 0 ] || give_up "full: exit status $status ($(cat "$work/full.err"))"
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null || true
    wm_pid=
}

# ---- A rectangle smoothed in the window ----

# settle NAME: screenshots until two in a row agree, the last one kept as NAME.
settle() {
    shoot "$1"
    for _ in $(seq 50); do
        sleep 0.2
        shoot "$1.next"
        cmp -s "$work/$1.png" "$work/$1.next.png" && return 0
        mv "$work/$1.next.png" "$work/$1.png"
    done
    give_up "$1: the window does not settle"
}

# On the demo picture, colour 15 chosen in the palette row (cell 15 at
# picture 306, 56), then a rectangle from (380, 40) to (630, 200) dragged
# with the button held and fixed by a press at the far corner: the window
# changes inside the rectangle only (the panel and the parked cursor
# aside), and there it shows what smooth98-batch makes of the same picture.
smoothed_rectangle_window() {
    local panel_mask="rectangle 80,60 695,227" cursor_mask="rectangle 1200,760 1279,799"
    local inside="502x322+760+80"
    pc98vm demo --force >/dev/null
    pc98vm export "$work/demo.png" >/dev/null
    cp "$work/stored.prm" "$settings"
    start_window rectangle "1280 x 800"
    point_at 306 56
    sleep 0.3
    xdotool click 1
    point_at 600 380
    settle rectangle_before
    point_at 380 40
    sleep 0.3
    xdotool mousedown 1
    sleep 0.2
    point_at 500 120
    sleep 0.2
    point_at 630 200
    sleep 0.2
    xdotool mouseup 1
    sleep 0.3
    xdotool click 1
    sleep 0.3
    point_at 600 380
    for _ in $(seq 50); do
        settle rectangle_after
        cmp -s "$work/rectangle_before.png" "$work/rectangle_after.png" || break
    done
    quit_with_esc rectangle

    local changed
    changed=$(convert "$work/rectangle_before.png" "$work/rectangle_after.png" -compose difference \
        -composite -fill black -draw "$panel_mask" -draw "$cursor_mask" -threshold 0 \
        -format %@ info:)
    case "$changed" in
        0x0* | "") give_up "rectangle: the window did not change" ;;
    esac
    local w=${changed%%x*} rest=${changed#*x}
    local h=${rest%%+*} x=${rest#*+}
    local y=${x#*+}
    x=${x%%+*}
    [ "$x" -ge 760 ] && [ "$y" -ge 80 ] && [ $((x + w)) -le 1262 ] && [ $((y + h)) -le 402 ] ||
        give_up "rectangle: the window changed outside the rectangle ($changed)"

    "$build/src/smooth98-batch" --settings="$settings" --targets=15 --rect=380,40,251,161 \
        "$work/demo.png" "$work/rectangle_batch.png"
    convert "$work/rectangle_batch.png" -sample 200% -crop "$inside" +repage "$work/rectangle_expected.png"
    convert "$work/rectangle_after.png" -crop "$inside" +repage "$work/rectangle_shown.png"
    local differing
    differing=$(compare -metric AE "$work/rectangle_expected.png" "$work/rectangle_shown.png" null: 2>&1 || true)
    [ "$differing" = 0 ] ||
        give_up "rectangle: inside the rectangle the window differs from smooth98-batch in $differing pixels"
    "$build/src/smooth98-batch" --settings="$settings" --targets=15 --rect=380,40,251,161 \
        "$work/demo.png" "$work/rectangle_batch.frm"
    expect_picture "$work/rectangle_batch.frm" "rectangle (the picture left)"
}

# The display server itself going away ends the program as a killed
# connection does (this one comes last: the virtual X server is gone after it).
server_gone() {
    pc98vm import "$work/picture.frm" >/dev/null
    cp "$work/stored.prm" "$settings"
    start_window server_gone "1280 x 800"
    sleep 0.3
    kill "$xvfb_pid"
    wait_program server_gone
    [ "$status" = 1 ] || give_up "server_gone: exit status $status ($(cat "$work/server_gone.err"))"
    expect_picture "$work/before.frm" server_gone
    [ "$(stat -c %s "$settings")" = 339 ] || give_up "server_gone: the settings file was not written"
}

resized_window
full_screen_window
smoothed_rectangle_window
server_gone
echo "ok"
