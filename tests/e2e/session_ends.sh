#!/usr/bin/env bash
# Every end of smooth98 in the middle of every operation that waits for the
# mouse, through the program itself: Esc after backing out by hand, the input
# script used up (status 3), a snap that cannot be written (status 1; also
# one past the limit of a file's size, which must fail as a write, not end
# the program by SIGXFSZ), and SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1,
# SIGUSR2, SIGALRM and SIGPIPE (128 + the signal) sent while it waits. Each end
# leaves the picture of the last completed command (what the same completed
# commands and Esc leave), the panel and every outline or rubber line off it,
# and writes the settings file that backing out by hand and Esc write. (The
# window's ends are window_session's.)
source "$(dirname "$0")/session_lib.bash" "$1"
source "$(dirname "$0")/session_waits.bash"

make_picture "$work/picture.frm"

# run_signalled NAME SCRIPT SIGNAL: the script, then the signal while the
# program waits.
run_signalled() {
    start_waiting "$1" "$2"
    signal_waiting "$3"
    check_report "$1"
}

for entry in "${operations[@]}"; do
    IFS='|' read -r op completed interrupted backing_out <<<"$entry"
    fresh_start
    run_session "$op.reference" "${completed}key esc\n"
    expect_status 0 "$op.reference"
    export_picture "$work/$op.expected.frm"
    if [ -n "$completed" ]; then
        cmp -s "$work/$op.expected.frm" "$work/picture.frm" &&
            give_up "$op: the completed commands did not change the picture"
    fi
    fresh_start
    run_session "$op.by_hand" "$completed$interrupted${backing_out}key esc\n"
    expect_status 0 "$op.by_hand"
    cp "$settings" "$work/$op.expected.prm"

    # route | what follows the operation in the script | signal | status | status when idle
    routes=(
        "esc|${backing_out}key esc\n||0|0"
        "used_up|||3|0"
        "snap_failed|snap no/such/dir/x.frm\n||1|1"
        "sigterm||TERM|143|143"
        "sighup||HUP|129|129"
        "sigint||INT|130|130"
        "sigquit||QUIT|131|131"
        "sigusr1||USR1|138|138"
        "sigusr2||USR2|140|140"
        "sigalrm||ALRM|142|142"
        "sigpipe||PIPE|141|141"
        "snap_too_large|snap big.frm\n|limit|1|1"
    )
    for route_entry in "${routes[@]}"; do
        IFS='|' read -r route script_end signal expected expected_idle <<<"$route_entry"
        name="$op.$route"
        [ -n "$backing_out" ] || expected=$expected_idle
        fresh_start
        if [ "$signal" = limit ]; then
            # A frame snap (128000 bytes) past a limit of 64 KiB a file.
            file_size_limit=64 run_session "$name" "$completed$interrupted$script_end"
        elif [ -n "$signal" ]; then
            run_signalled "$name" "$completed$interrupted" "$signal"
        else
            run_session "$name" "$completed$interrupted$script_end"
        fi
        expect_status "$expected" "$name"
        grep -qx "exit_status: $expected" "$work/$name.report" ||
            give_up "$name: report says $(grep exit_status "$work/$name.report")"
        expect_picture "$work/$op.expected.frm" "$name"
        cmp -s "$settings" "$work/$op.expected.prm" ||
            give_up "$name: the settings file differs from backing out by hand"
    done
done

# What the ends say on standard error.
grep -qx 'input script ended while the program was still waiting for the mouse' \
    "$work/drag.used_up.err" || give_up "used_up: $(cat "$work/drag.used_up.err")"
grep -qx "smooth98: $work/drag.snap_failed.in:4: snap: $work/no/such/dir/x.frm: No such file or directory" \
    "$work/drag.snap_failed.err" || give_up "snap_failed: $(cat "$work/drag.snap_failed.err")"
grep -q "^smooth98: $work/drag.snap_too_large.in:4: snap: .*File too large" \
    "$work/drag.snap_too_large.err" || give_up "snap_too_large: $(cat "$work/drag.snap_too_large.err")"
echo "ok"
