#!/usr/bin/env bash
# Files dropped onto smooth98's window on a virtual X server, by the X
# drag-and-drop protocol as a file manager drops them (tests/x11/drop_file.cpp):
# a PNG is loaded with its colours (the palette registers and the resident
# palette's table), the undo button in the window takes picture and colours
# back, and a file that cannot be read is refused with one line on standard
# error and in the window's title, the picture and colours left as they were.
source "$(dirname "$0")/session_lib.bash" "$1"
need_tools Xvfb xdotool
stop_programs() {
    [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null
    return 0
}
start_virtual_screen 1600x1000

# The picture dropped: a frame file's planes in colours of their own, made
# on a machine of its own.
make_picture "$work/picture.frm"
perl -e 'print pack("C*", map { (15 - $_ % 16, $_ % 16, ($_ * 7) % 16) } 0 .. 15)' >"$work/own.pal"
other="$work/other-state"
PC98_STATE="$other" pc98vm palette install >/dev/null
PC98_STATE="$other" pc98vm import "$work/picture.frm" >/dev/null
PC98_STATE="$other" pc98vm palette set "$work/own.pal" >/dev/null
PC98_STATE="$other" pc98vm export "$work/dropped.png" >/dev/null
printf 'not a picture' >"$work/text.png"

# The machine the window runs on: the demo in the built-in colours, with a
# resident palette.
pc98vm palette install >/dev/null
pc98vm demo --force >/dev/null
export_picture "$work/demo.frm"
# The palette registers, and the resident palette's table, as palette show
# lists them (each a title line and 16 colours; the table's title, which
# names its segment, left out).
registers() { pc98vm palette show | head -n 17; }
resident() { pc98vm palette show | tail -n +19; }
demo_registers=$(registers)
demo_resident=$(resident)
own_registers=$(PC98_STATE="$other" registers)
own_resident=$(PC98_STATE="$other" resident)
[ "$own_registers" != "$demo_registers" ] || give_up "the dropped picture's colours are the demo's"

start_window() {
    local name=$1
    (cd "$work" && exec env PC98_DISPLAY=window PC98_SCALE=2 PC98_REPORT="$work/$name.report" \
        ./smooth98 2>"$work/$name.err") &
    program_pid=$!
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^smooth98' | head -n1) ||
        give_up "$name: no window appeared ($(cat "$work/$name.err"))"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    win_x=$X
    win_y=$Y
}

# drop NAME FILE: FILE dropped onto the window.
drop() {
    "$build/tests/x11_drop_file" "$wid" "$2" || give_up "$1: the window did not take the drop"
}

# wait_registers NAME LINE: the palette registers come to be LINE.
wait_registers() {
    for _ in $(seq 100); do
        [ "$(registers)" = "$2" ] && return 0
        sleep 0.1
    done
    give_up "$1: the palette registers are $(registers), expected $2"
}

quit() {
    xdotool windowfocus "$wid" 2>/dev/null || true
    xdotool key Escape
    wait_ended "$program_pid" "$1: the program"
    program_pid=
    check_report "$1"
    [ "$status" = 0 ] || give_up "$1: exit status $status ($(cat "$work/$1.err"))"
}

# Dropped and loaded: the picture and both palettes are the file's.
start_window loaded
drop loaded "$work/dropped.png"
wait_registers loaded "$own_registers"
quit loaded
expect_picture "$work/picture.frm" loaded
[ "$(resident)" = "$own_resident" ] || give_up "loaded: the resident palette is $(resident)"
grep -q '^smooth98:' "$work/loaded.err" && give_up "loaded: said $(cat "$work/loaded.err")"

# Dropped, then the undo button (record 11, picture 214, 8) in the window:
# the demo and its colours come back.
pc98vm demo --force >/dev/null
start_window undone
drop undone "$work/dropped.png"
wait_registers undone "$own_registers"
xdotool mousemove $((win_x + 2 * 214 + 1)) $((win_y + 2 * 8 + 1)) click 1
wait_registers undone "$demo_registers"
quit undone
expect_picture "$work/demo.frm" undone
[ "$(resident)" = "$demo_resident" ] || give_up "undone: the resident palette is $(resident)"

# A file that is no picture: one line, nothing changed. A good drop after it
# shows the program went on waiting.
pc98vm demo --force >/dev/null
start_window refused
drop refused "$work/text.png"
for _ in $(seq 100); do
    grep -q '^smooth98: cannot load' "$work/refused.err" && break
    sleep 0.1
done
[ "$(registers)" = "$demo_registers" ] || give_up "refused: the palette registers changed"
# The window's title says so too, for a while.
titled=
for _ in $(seq 50); do
    case "$(xdotool getwindowname "$wid")" in
        *"cannot load $work/text.png: not a readable PNG"*) titled=yes && break ;;
    esac
    sleep 0.1
done
[ -n "$titled" ] || give_up "refused: the title is '$(xdotool getwindowname "$wid")'"
drop refused "$work/dropped.png"
wait_registers refused "$own_registers"
quit refused
expect_picture "$work/picture.frm" refused
[ "$(grep -c '^smooth98:' "$work/refused.err")" = 1 ] || give_up "refused: said $(cat "$work/refused.err")"
grep -q "^smooth98: cannot load $work/text.png: not a readable PNG (" "$work/refused.err" ||
    give_up "refused: said $(cat "$work/refused.err")"
echo "ok"
