#!/usr/bin/env bash
# No end of smooth98 leaves its marks in the picture, not even SIGKILL, which
# no program can catch: killed in every operation that waits for the mouse
# (idle with the panel shown, a panel drag, a rectangle, a lasso, a shown
# selection, the re-run's), the picture the next program reads is the one
# without the panel, outline, rubber lines or inverted selection, byte for
# byte (what the same completed commands and Esc leave). pc98vm export
# beside the running session reads it so too; after the kill it says in one
# line that it leaves the marks out, and the next smooth98 takes them off
# the picture and says so, once.
source "$(dirname "$0")/session_lib.bash" "$1"
source "$(dirname "$0")/session_waits.bash"

make_picture "$work/picture.frm"

for entry in "${operations[@]}"; do
    IFS='|' read -r op completed interrupted _ <<<"$entry"
    fresh_start
    run_session "$op.reference" "${completed}key esc\n"
    expect_status 0 "$op.reference"
    export_picture "$work/$op.expected.frm"

    fresh_start
    start_waiting "$op" "$completed$interrupted"
    # The marks are on the screen.
    cmp -s "$work/$op.ready.frm" "$work/$op.expected.frm" &&
        give_up "$op: the screen shows no mark while the program waits"
    pc98vm export "$work/$op.during.frm" 2>"$work/$op.during.err" ||
        give_up "$op: export beside the session failed: $(cat "$work/$op.during.err")"
    cmp -s "$work/$op.during.frm" "$work/$op.expected.frm" ||
        give_up "$op: pc98vm export beside the session read the marks"
    [ ! -s "$work/$op.during.err" ] || give_up "$op: export beside the session said $(cat "$work/$op.during.err")"
    signal_waiting KILL
    [ "$status" = 137 ] || give_up "$op: exit status $status after SIGKILL"
    left="the panel and outlines that smooth98 (pid $pid) left in the picture when it ended are"

    # A look reads the picture without them, and says so.
    pc98vm export "$work/$op.after.frm" 2>"$work/$op.after.err"
    cmp -s "$work/$op.after.frm" "$work/$op.expected.frm" ||
        give_up "$op: pc98vm export after the kill read the marks"
    [ "$(cat "$work/$op.after.err")" = "pc98vm: $left left out (the next program to change the state takes them off)" ] ||
        give_up "$op: export after the kill said: $(cat "$work/$op.after.err")"

    # The next session takes them off the picture, and says so.
    run_session "$op.next" 'key esc\n'
    expect_status 0 "$op.next"
    # (Its second line says there is no resident palette.)
    [ "$(head -n1 "$work/$op.next.err")" = "smooth98: $left taken off" ] ||
        give_up "$op: the next session said: $(cat "$work/$op.next.err")"
    expect_picture "$work/$op.expected.frm" "$op: after the next session"
    pc98vm export "$work/$op.last.frm" 2>"$work/$op.last.err"
    [ ! -s "$work/$op.last.err" ] || give_up "$op: the marks were not taken off once: $(cat "$work/$op.last.err")"
done

# pc98vm info counts the pixels of the picture without the panel, beside a
# session as after one.
fresh_start
run_session info.reference 'idle 1\n'
pc98vm info | grep '^pixels by colour:' >"$work/info.expected"
start_waiting info 'idle 2\n'
pc98vm info | grep '^pixels by colour:' >"$work/info.during"
signal_waiting KILL
cmp -s "$work/info.during" "$work/info.expected" ||
    give_up "info beside a session: $(cat "$work/info.during"), expected $(cat "$work/info.expected")"

# pc98vm edit after a session that was killed: edit takes the marks off as
# it keeps the picture, and says so as every pc98vm command does. (A copy
# beside the scratch smooth98, which edit runs.)
fresh_start
pc98vm export "$work/edit.input.png"
start_waiting edit 'idle 1\n'
signal_waiting KILL
left="the panel and outlines that smooth98 (pid $pid) left in the picture when it ended are"
cp "$build/src/pc98vm" "$work/pc98vm"
printf 'key esc\n' >"$work/edit.script"
(cd "$work" && PC98_INPUT="$work/edit.script" ./pc98vm edit edit.input.png >"$work/edit.out" 2>"$work/edit.err") ||
    give_up "edit after the kill failed: $(cat "$work/edit.err")"
[ "$(head -n1 "$work/edit.err")" = "pc98vm: $left taken off" ] ||
    give_up "edit after the kill said: $(cat "$work/edit.err")"
cmp -s "$PC98_STATE/before-edit.png" "$work/edit.input.png" ||
    give_up "edit after the kill kept the picture with its marks"
echo "ok"
