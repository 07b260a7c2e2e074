#!/usr/bin/env bash
# One program at a time on a machine state: while a session runs, pc98vm's
# changes and a second smooth98 are refused with the session's pid, what
# only looks still works, and the session's picture is intact at its end. A
# state file cut short under a session ends it with one line, not a crash.
source "$(dirname "$0")/session_lib.bash" "$1"

# A session that lasts a few seconds of real time: each press on the undo
# button flashes it for five retraces, and an even number of undos gives
# back the picture it started with.
long_script="$work/long.in"
for _ in $(seq 100); do printf 'click left 214 5\n'; done >"$long_script"
printf 'key esc\n' >>"$long_script"

# start_session NAME: smooth98 in the background; $session is its pid, and
# it returns once the session holds the state.
start_session() {
    (cd "$work" && PC98_INPUT="$long_script" PC98_CLOCK=real exec ./smooth98 2>"$work/$1.err") &
    session=$!
    for _ in $(seq 200); do
        pc98vm info 2>/dev/null | grep -qx "machine state in use by smooth98 (pid $session)" && return
        kill -0 "$session" 2>/dev/null || give_up "$1: the session ended at once: $(cat "$work/$1.err")"
        sleep 0.05
    done
    give_up "$1: the session never showed as holding the state"
}

# refused NAME COMMAND...: exit status 1 and exactly the one line.
refused() {
    local name=$1 program=$2 got=0
    shift 2
    "$@" >/dev/null 2>"$work/refused.err" || got=$?
    [ "$got" = 1 ] || give_up "$name: exit status $got, expected 1 ($(cat "$work/refused.err"))"
    [ "$(cat "$work/refused.err")" = "$program: machine state in use by smooth98 (pid $session)" ] ||
        give_up "$name: '$(cat "$work/refused.err")'"
}

make_picture "$work/picture.frm"
pc98vm import "$work/picture.frm" >/dev/null
export_picture "$work/before.frm"
head -c 128000 /dev/zero >"$work/black.frm"
head -c 48 /dev/zero >"$work/black.pal"

start_session refusals
refused import pc98vm pc98vm import "$work/black.frm"
refused clear pc98vm pc98vm clear
refused "clear --force" pc98vm pc98vm clear --force
refused "palette install" pc98vm pc98vm palette install "$work/black.pal"
refused "second smooth98" smooth98 env -C "$work" PC98_INPUT="$long_script" ./smooth98
# Looking goes on beside the session.
pc98vm export "$work/during.frm" || give_up "export during the session"
pc98vm palette show >/dev/null || give_up "palette show during the session"
kill -0 "$session" 2>/dev/null || give_up "the session ended before the refusals were all seen"
status=0
wait "$session" || status=$?
expect_status 0 refusals
expect_picture "$work/before.frm" "the session's picture after the refusals"
pc98vm info | grep -q 'machine state in use' && give_up "the state is still shown in use"
pc98vm import "$work/black.frm" || give_up "import after the session"

# vram cut short under a running session.
pc98vm import "$work/picture.frm" >/dev/null
start_session cut_short
truncate -s 0 "$PC98_STATE/vram"
status=0
wait "$session" || status=$?
expect_status 1 cut_short
# Its last line; before it, only the start-up note that no resident palette is
# there, and its English line.
[ "$(wc -l <"$work/cut_short.err")" = 3 ] || give_up "cut_short: $(cat "$work/cut_short.err")"
[ "$(tail -n 1 "$work/cut_short.err")" = "smooth98: state file $PC98_STATE/vram became shorter while in use; the program ends (pc98vm clear --force makes a new one)" ] ||
    give_up "cut_short: '$(tail -n 1 "$work/cut_short.err")'"
pc98vm clear --force >/dev/null || give_up "clear --force after the cut"
echo "ok"
