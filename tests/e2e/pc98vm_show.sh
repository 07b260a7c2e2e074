#!/usr/bin/env bash
# pc98vm show: without a display one line says so (status 1) and the state
# is not touched; on a virtual X server the window shows the picture with its
# palette at scale 2, follows an import made meanwhile, and Esc or the
# window's close end it with status 0, the state as it was.
source "$(dirname "$0")/session_lib.bash" "$1"

# show_headless NAME MESSAGE ENV...: status 1, the one line, no state made.
show_headless() {
    local name=$1 message=$2
    shift 2
    set +e
    env "$@" "$build/src/pc98vm" show >"$work/out" 2>"$work/err"
    local got=$?
    set -e
    [ "$got" = 1 ] || fail "$name: status $got, expected 1"
    [ "$(cat "$work/err")" = "$message" ] || fail "$name: stderr '$(cat "$work/err")'"
    [ ! -s "$work/out" ] || fail "$name: printed '$(cat "$work/out")'"
    [ ! -e "$PC98_STATE" ] || fail "$name: the state directory was made"
}
show_headless "PC98_DISPLAY=none" "pc98vm: no display to show the picture on (PC98_DISPLAY=none)" \
    PC98_DISPLAY=none DISPLAY=:0
show_headless "no display variable" \
    "pc98vm: no display to show the picture on (neither DISPLAY nor WAYLAND_DISPLAY is set)" \
    -u DISPLAY -u WAYLAND_DISPLAY -u PC98_DISPLAY
# A display that cannot be reached is no display either (SDL would fall back
# to a driver that shows nothing, and the window could never be closed).
set +e
DISPLAY=:997 timeout 20 "$build/src/pc98vm" show >/dev/null 2>"$work/err"
got=$?
set -e
[ "$got" = 1 ] || fail "unreachable display: status $got"
[ "$(wc -l <"$work/err")" = 1 ] && grep -q '^pc98vm: no display to show the picture on (.*)$' "$work/err" ||
    fail "unreachable display: stderr '$(cat "$work/err")'"

need_tools Xvfb xdotool import convert compare
stop_programs() {
    [ -n "${show_pid:-}" ] && kill "$show_pid" 2>/dev/null
    return 0
}
start_virtual_screen 1400x1000
unset PC98_DISPLAY

pc98vm demo
pc98vm export "$work/demo.png"
export_picture "$work/before.frm"

# start_show NAME: pc98vm show in the background, its window found.
start_show() {
    "$build/src/pc98vm" show 2>"$work/$1.err" &
    show_pid=$!
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^pc98vm show$' | head -n1) ||
        fail "$1: no window appeared ($(cat "$work/$1.err"))"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH x $HEIGHT" = "1280 x 800" ] || fail "$1: window is $WIDTH x $HEIGHT"
}

# expect_window NAME PICTURE: the window shows the picture at scale 2.
expect_window() {
    local differing=
    convert "$2" -sample 200% "$work/$1.expected.png"
    for _ in $(seq 50); do
        sleep 0.2
        import -window root -crop "1280x800+$X+$Y" +repage "$work/$1.png"
        differing=$(compare -metric AE "$work/$1.expected.png" "$work/$1.png" null: 2>&1 || true)
        [ "$differing" = 0 ] && return 0
    done
    fail "$1: the window differs from $(basename "$2") at scale 2 in $differing pixels"
}

# stop_show NAME: waits for it to end with status 0.
stop_show() {
    for _ in $(seq 100); do
        kill -0 "$show_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$show_pid" 2>/dev/null && fail "$1: pc98vm show did not end"
    set +e
    wait "$show_pid"
    local status=$?
    set -e
    show_pid=
    [ "$status" = 0 ] || fail "$1: status $status ($(cat "$work/$1.err"))"
}

start_show esc
expect_window esc "$work/demo.png"
# A picture put in meanwhile (with a palette of its own) is shown as it comes.
"$build/src/smooth98-batch" --targets=15 "$work/demo.png" "$work/smoothed.png"
convert "$work/smoothed.png" -negate "$work/negated.png"
pc98vm import "$work/negated.png"
pc98vm export "$work/imported.png"
expect_window esc "$work/imported.png"
xdotool windowfocus "$wid" 2>/dev/null || true
xdotool key Escape
stop_show esc

export_picture "$work/before.frm"
start_show close
expect_window close "$work/imported.png"
kill -TERM "$show_pid"
stop_show close
expect_picture "$work/before.frm" "show"
echo "ok"
