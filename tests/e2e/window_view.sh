#!/usr/bin/env bash
# The window over a picture of one's own, on virtual X servers. Over a
# palette whose colour 7 is brown, 0 blue and 15 dark red, the window shows
# the panel's chrome in the built-in colours and its colour cells in the
# picture's (PC98_PANEL_COLOURS=hardware: everything in the picture's), while
# graphics memory holds the same bytes either way (the snaps agree, and the
# window is the snap recoloured). F2 (the loupe) and F1 (the help) change
# the window, and a second press brings back exactly what it showed. The
# title names the imported file; pc98vm demo and clear forget it. On a
# 1366x768 desktop with a window manager the window opens wholly on screen,
# and full screen shows the picture 1228 pixels wide (1728 on 1920x1080), a
# click landing on the picture pixel under it.
source "$(dirname "$0")/session_lib.bash" "$1"
need_tools Xvfb xdotool import convert compare jwm python3 xprop
here="$(cd "$(dirname "$0")" && pwd)"
# A program that does not end on SIGTERM within a few seconds is killed, so
# a failing run never waits for it.
stop_programs() {
    if [ -n "${program_pid:-}" ]; then
        kill "$program_pid" 2>/dev/null
        for _ in $(seq 30); do
            kill -0 "$program_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$program_pid" 2>/dev/null
    fi
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
    return 0
}

# own.png: 640x400, blocks of 8x8 pixels of the 16 colours, in a palette of
# no black: 0 blue, 7 brown, 15 dark red, the others shades of their index.
python3 - "$work/own.png" <<'PY'
import struct, sys, zlib
levels = {0: (0, 0, 12), 7: (9, 5, 2), 15: (8, 0, 0)}
palette = b"".join(bytes(17 * v for v in levels.get(i, (i, 15 - i, 4))) for i in range(16))
rows = b"".join(b"\0" + bytes(((x // 8 + y // 8) % 16) << 4 | ((x // 8 + y // 8) % 16)
                                for x in range(0, 640, 2)) for y in range(400))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
open(sys.argv[1], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 640, 400, 4, 3, 0, 0, 0))
                              + chunk(b"PLTE", palette) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PY
pc98vm import "$work/own.png" >/dev/null
[ "$(cat "$PC98_STATE/picturename")" = "$work/own.png" ] || fail "import: the file's name is not kept"
run_session setup 'idle 1\n'
cp "$settings" "$work/stored.prm"

# Graphics memory is the same whichever way the window shows the panel.
run_session own_snap 'idle 3\nsnap own_snap.png\n'
expect_status 0 own_snap
cp "$work/stored.prm" "$settings"
PC98_PANEL_COLOURS=hardware run_session hardware_snap 'idle 3\nsnap hardware_snap.png\n'
expect_status 0 hardware_snap
cmp -s "$work/own_snap.png" "$work/hardware_snap.png" || fail "the snaps differ with the panel's colours"
pc98vm export "$work/after.png" >/dev/null

start_virtual_screen 2000x1200

# start_window NAME [VARIABLE=VALUE...]: smooth98 in its window; wid, win_x, win_y.
start_window() {
    local name=$1
    shift
    cp "$work/stored.prm" "$settings"
    (cd "$work" && exec env PC98_DISPLAY=window "$@" PC98_REPORT="$work/$name.report" \
        ./smooth98 2>"$work/$name.err") &
    program_pid=$!
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^smooth98' | head -n1) ||
        give_up "$name: no window appeared ($(cat "$work/$name.err"))"
    locate_window
}
locate_window() {
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
}
quit_window() {
    xdotool windowfocus "$wid" 2>/dev/null || true
    xdotool key Escape
    wait_ended "$program_pid" "$1: the program"
    program_pid=
    [ "$status" = 0 ] || give_up "$1: exit status $status ($(cat "$work/$1.err"))"
    check_report "$1"
}
# shoot NAME: the window's pixels, as shot.NAME.png and raw RGB shot.NAME.rgb.
shoot() {
    screenshot "$work/shot.$1.png" "$win_w" "$win_h" "$win_x" "$win_y"
    convert "$work/shot.$1.png" -depth 8 "rgb:$work/shot.$1.rgb"
}
# expect_look NAME MODE: the window shows the snap as MODE says (retried
# while the window catches up).
expect_look() {
    local why=
    for _ in $(seq 50); do
        sleep 0.2
        shoot "$1"
        why=$(python3 "$here/window_view_check.py" "$work/own_snap.png" "$work/shot.$1.rgb" \
            "$win_w" "$win_h" "$2") && return 0
    done
    fail "$1: $why"
}
# settled NAME: screenshots until two in a row agree, the last kept as NAME.
settled() {
    shoot "$1"
    for _ in $(seq 50); do
        sleep 0.2
        shoot "$1.next"
        cmp -s "$work/shot.$1.rgb" "$work/shot.$1.next.rgb" && return 0
        mv "$work/shot.$1.next.png" "$work/shot.$1.png"
        mv "$work/shot.$1.next.rgb" "$work/shot.$1.rgb"
    done
    give_up "$1: the window does not settle"
}
# press_and_compare NAME KEY: KEY changes the window; KEY again gives back
# exactly the window before.
press_and_compare() {
    settled "$1.before"
    xdotool key "$2"
    local changed=
    for _ in $(seq 50); do
        sleep 0.1
        shoot "$1.on"
        cmp -s "$work/shot.$1.before.rgb" "$work/shot.$1.on.rgb" || { changed=yes; break; }
    done
    [ -n "$changed" ] || fail "$1: $2 did not change the window"
    xdotool key "$2"
    for _ in $(seq 50); do
        sleep 0.1
        shoot "$1.off"
        cmp -s "$work/shot.$1.before.rgb" "$work/shot.$1.off.rgb" && return 0
    done
    fail "$1: a second $2 did not give back the window as it was ($(compare -metric AE \
        "$work/shot.$1.before.png" "$work/shot.$1.off.png" null: 2>&1 || true) pixels differ)"
}

# ---- The panel in its own colours, at scale 2 ----
start_window own PC98_SCALE=2
[ "$win_w x $win_h" = "1280 x 800" ] || fail "own: window is $win_w x $win_h"
xdotool mousemove $((win_x + 1270)) $((win_y + 790))
expect_look own own
title=$(xdotool getwindowname "$wid")
[ "$title" = "smooth98 - own.png - F1 help" ] || fail "own: the title is '$title'"
xdotool windowfocus "$wid" 2>/dev/null || true
press_and_compare loupe F2
press_and_compare help F1
quit_window own
expect_picture_png() {
    pc98vm export "$work/now.png" >/dev/null
    cmp -s "$work/now.png" "$work/after.png" || fail "$1: the picture changed"
}
expect_picture_png own

start_window hardware PC98_SCALE=2 PC98_PANEL_COLOURS=hardware
xdotool mousemove $((win_x + 1270)) $((win_y + 790))
expect_look hardware hardware
quit_window hardware
expect_picture_png hardware

# pc98vm demo and clear forget the name; the title then names no file.
pc98vm demo --force >/dev/null
[ ! -e "$PC98_STATE/picturename" ] || fail "demo: the picture's name is still kept"
pc98vm import "$work/own.png" >/dev/null
pc98vm clear >/dev/null
[ ! -e "$PC98_STATE/picturename" ] || fail "clear: the picture's name is still kept"
start_window nameless PC98_SCALE=2
title=$(xdotool getwindowname "$wid")
[ "$title" = "smooth98 - F1 help" ] || fail "nameless: the title is '$title'"
quit_window nameless
pc98vm import "$work/own.png" >/dev/null

# ---- A window that fits, full screen at a fractional scale ----
# fit_screen SIZE WIDTH: on a SIZE desktop with a window manager the window
# opens wholly inside it; full screen shows the picture WIDTH pixels wide
# (the non-black columns of a row below the panel: the palette has no black).
fit_screen() {
    local size=$1 shown=$2 extents left right top bottom screen_w=${1%x*} screen_h=${1#*x}
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    # The new server's number, not the old one's, is waited for.
    rm -f "$work/display"
    start_virtual_screen "$size"
    HOME="$work" jwm >/dev/null 2>&1 &
    wm_pid=$!
    sleep 0.5
    start_window "fit$size"
    for _ in $(seq 200); do
        extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' || true)
        [ -n "$extents" ] && break
        sleep 0.1
    done
    [ -n "$extents" ] || give_up "fit$size: the window manager tells no frame"
    IFS=', ' read -r left right top bottom <<<"$extents"
    locate_window
    [ $((win_x - left)) -ge 0 ] && [ $((win_y - top)) -ge 0 ] &&
        [ $((win_x + win_w + right)) -le "$screen_w" ] &&
        [ $((win_y + win_h + bottom)) -le "$screen_h" ] ||
        fail "fit$size: the window ${win_w}x$win_h at $win_x,$win_y with its frame ($extents) is not wholly on the screen"
    xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
    xdotool key F11
    for _ in $(seq 50); do
        locate_window
        [ "$win_w x $win_h" = "$screen_w x $screen_h" ] && break
        sleep 0.1
    done
    [ "$win_w x $win_h" = "$screen_w x $screen_h" ] || give_up "fit$size: full screen is $win_w x $win_h"
    xdotool mousemove 0 0
    local width=
    for _ in $(seq 50); do
        sleep 0.2
        shoot "fit$size"
        width=$(convert "$work/shot.fit$size.png" -crop "${screen_w}x1+0+$((screen_h * 3 / 4))" +repage \
            -depth 8 txt:- | grep -vc '#000000' || true)
        width=$((width - 1))  # the header line
        [ "$width" = "$shown" ] && break
    done
    [ "$width" = "$shown" ] || fail "fit$size: full screen shows the picture $width pixels wide, expected $shown"
}

fit_screen 1366x768 1228
# The lasso toggle (picture 66..81 x 2..17, the panel at 0, 0) at 1228 x 768
# from 69, 0: a click at the window point of its pixel 72, 9 presses it.
xdotool mousemove $((69 + 72 * 1228 / 640 + 1)) $((9 * 768 / 400 + 1))
sleep 0.3
xdotool click 1
sleep 0.5
quit_window fit1366x768
[ "$(settings_byte 5)" = 1 ] || fail "fit1366x768: the click did not land on the lasso toggle"
kill "$wm_pid" 2>/dev/null
wait "$wm_pid" 2>/dev/null || true

fit_screen 1920x1080 1728
quit_window fit1920x1080
end_checks ok
