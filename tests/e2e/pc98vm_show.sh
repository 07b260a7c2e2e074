#!/usr/bin/env bash
# pc98vm show: without a display one line says so (status 1) and the state
# is not touched; on a virtual X server the window shows the picture with its
# palette at scale 2 (beside a session, without the session's panel),
# follows an import made meanwhile, and Esc or the window's close end it with
# status 0, the state as it was; the window destroyed or its connection
# killed end it with status 1 and one line. pc98vm display
# tells the two cases apart in the same way, without a window.
source "$(dirname "$0")/session_lib.bash" "$1"

# What the system libraries under SDL keep to the end of the process, also
# when it finds no display.
suppressions="$(cd "$(dirname "$0")" && pwd)/system_libraries.lsan"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$suppressions:print_suppressions=0"

# expect_vm NAME STATUS STDOUT STDERR ENV... -- ARGS...: pc98vm's status and
# its whole output; no state made.
expect_vm() {
    local name=$1 want=$2 out=$3 err=$4 env=()
    shift 4
    while [ "$1" != -- ]; do env+=("$1") && shift; done
    shift
    set +e
    env "${env[@]}" timeout 20 "$build/src/pc98vm" "$@" >"$work/out" 2>"$work/err"
    local got=$?
    set -e
    [ "$got" = "$want" ] || give_up "$name: status $got, expected $want"
    [ "$(cat "$work/err")" = "$err" ] || give_up "$name: stderr '$(cat "$work/err")'"
    [ "$(cat "$work/out")" = "$out" ] || give_up "$name: printed '$(cat "$work/out")'"
    [ ! -e "$PC98_STATE" ] || give_up "$name: the state directory was made"
}
for command in show display; do
    message="no display to show the picture on"
    [ $command = display ] && message="no display"
    expect_vm "$command, PC98_DISPLAY=none" 1 "" "pc98vm: $message (PC98_DISPLAY=none)" \
        PC98_DISPLAY=none DISPLAY=:0 -- $command
    expect_vm "$command, no display variable" 1 "" \
        "pc98vm: $message (neither DISPLAY nor WAYLAND_DISPLAY is set)" \
        -u DISPLAY -u WAYLAND_DISPLAY -u PC98_DISPLAY -- $command
    # A display that cannot be reached is no display either (SDL would fall
    # back to a driver that shows nothing, and the window could never be closed).
    expect_vm "$command, unreachable display" 1 "" \
        "pc98vm: $message (x11 not available (DISPLAY=:997))" -u PC98_DISPLAY DISPLAY=:997 -- $command
    # Only the monitor's variables count: no state directory from the
    # environment is needed, and a running program's variables are not read.
    expect_vm "$command, nothing else of the environment" 1 "" "pc98vm: $message (PC98_DISPLAY=none)" \
        -u HOME -u XDG_STATE_HOME PC98_DISPLAY=none PC98_MOUSE=serial PC98_CLOCK=fast \
        -- --state "$PC98_STATE" $command
done

need_tools Xvfb xdotool import convert compare
stop_programs() {
    [ -n "${show_pid:-}" ] && kill "$show_pid" 2>/dev/null
    [ -n "${session_pid:-}" ] && kill "$session_pid" 2>/dev/null
    return 0
}
start_virtual_screen 1400x1000
unset PC98_DISPLAY
expect_vm "display, on the X server" 0 "a window can be opened" "" -- display

pc98vm demo
pc98vm export "$work/demo.png"
export_picture "$work/before.frm"

# start_show NAME: pc98vm show in the background, its window found.
start_show() {
    "$build/src/pc98vm" show 2>"$work/$1.err" &
    show_pid=$!
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^pc98vm show' | head -n1) ||
        give_up "$1: no window appeared ($(cat "$work/$1.err"))"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH x $HEIGHT" = "1280 x 800" ] || give_up "$1: window is $WIDTH x $HEIGHT"
}

# expect_window NAME PICTURE: the window shows the picture at scale 2.
expect_window() {
    local differing=
    convert "$2" -sample 200% "$work/$1.expected.png"
    for _ in $(seq 50); do
        sleep 0.2
        screenshot "$work/$1.png" 1280 800 $X $Y
        differing=$(compare -metric AE "$work/$1.expected.png" "$work/$1.png" null: 2>&1 || true)
        [ "$differing" = 0 ] && return 0
    done
    give_up "$1: the window differs from $(basename "$2") at scale 2 in $differing pixels"
}

# stop_show NAME: waits for it to end with status 0.
stop_show() {
    wait_ended "$show_pid" "$1: pc98vm show"
    show_pid=
    [ "$status" = 0 ] || give_up "$1: status $status ($(cat "$work/$1.err"))"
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

# Beside a session, the window shows the picture without the session's panel.
printf 'snap ready.frm\nidle 100000000\n' >"$work/session.in"
(cd "$work" && exec env PC98_DISPLAY=none PC98_INPUT="$work/session.in" ./smooth98 2>"$work/session.err") &
session_pid=$!
for _ in $(seq 600); do
    [ -f "$work/ready.frm" ] && break
    sleep 0.05
done
[ -f "$work/ready.frm" ] || give_up "beside a session: the session never got to its wait"
start_show beside
expect_window beside "$work/imported.png"
kill -TERM "$show_pid"
stop_show beside
kill -TERM "$session_pid"
wait_ended "$session_pid" "beside a session: smooth98"
session_pid=

# The window destroyed by another program: one line saying so, status 1.
start_show destroyed
expect_window destroyed "$work/imported.png"
xdotool windowclose "$wid"
wait_ended "$show_pid" "destroyed: pc98vm show"
show_pid=
[ "$status" = 1 ] || give_up "destroyed: status $status ($(cat "$work/destroyed.err"))"
grep -qx 'pc98vm: no display to show the picture on (the window was lost: another program destroyed it)' \
    "$work/destroyed.err" || give_up "destroyed: $(cat "$work/destroyed.err")"

# The connection to the display killed: one line saying so, status 1 (not
# a viewer left running on a dead connection).
start_show lost
expect_window lost "$work/imported.png"
xdotool windowkill "$wid"
wait_ended "$show_pid" "lost: pc98vm show"
show_pid=
[ "$status" = 1 ] || give_up "lost: status $status ($(cat "$work/lost.err"))"
grep -qx 'pc98vm: no display to show the picture on (the window was lost: the connection to its display closed)' "$work/lost.err" ||
    give_up "lost: $(cat "$work/lost.err")"
echo "ok"
