#!/usr/bin/env bash
# Every end of smooth98 in the middle of every operation that waits for the
# mouse, through the program itself: Esc after backing out by hand, the input
# script used up (status 3), a snap that cannot be written (status 1), and
# SIGTERM, SIGHUP and SIGINT (128 + the signal) sent while it waits. Each end
# leaves the picture of the last completed command (what the same completed
# commands and Esc leave), the panel and every outline or rubber line off it,
# and writes the settings file that backing out by hand and Esc write. (The
# window's ends are window_session's.)
source "$(dirname "$0")/session_lib.bash" "$1"
# The signals are let through to the program by env --default-signal.
env --default-signal=TERM true 2>/dev/null || {
    echo "SKIP: env has no --default-signal (coreutils 8.31 or later)"
    exit 77
}

make_picture "$work/picture.frm"

# The panel of a first start is at 0, 0: cell (column, row) has its middle at
# (10 + 16 column, 10 + 16 row).
smooth='click left 266 26\nidle 2\nclick left 266 10\nidle 2\n'  # target 15, whole screen
lasso_on='click left 74 10\nidle 2\n'
vertices='click left 400 300\nmove 500 350\nclick left\nmove 450 390\nclick left\nmove 300 380\n'
# name | completed commands | the interrupted operation | backing out by hand
operations=(
    "idle||idle 2\n|"
    "drag||move 10 10\ndown left\nmove 200 150\n|up left\n"
    "rectangle|$smooth|click left 400 300\nmove 500 350\n|click right\n"
    "lasso|$lasso_on$smooth|$vertices|click right\nclick right\n"
    "confirmation|$lasso_on$smooth|${vertices}click right\n|click right\n"
    "rerun|$smooth|click left 234 10\nidle 2\n|click right\n"
)

# A first start on the picture.
fresh_start() {
    rm -f "$settings"
    pc98vm import "$work/picture.frm" >/dev/null
}

# run_signalled NAME SCRIPT SIGNAL: the script, a snap that tells the program
# is waiting, then the signal while it idles. The three signals are let
# through even though a shell without job control ignores SIGINT for the
# programs it starts in the background.
run_signalled() {
    local name=$1 signal=$3 pid
    printf '%bsnap %s.ready.frm\nidle 100000000\n' "$2" "$name" >"$work/$name.in"
    (cd "$work" && exec env --default-signal=TERM,HUP,INT PC98_INPUT="$work/$name.in" \
        PC98_REPORT="$work/$name.report" ./smooth98 2>"$work/$name.err") &
    pid=$!
    for _ in $(seq 600); do
        [ -f "$work/$name.ready.frm" ] && break
        sleep 0.05
    done
    if [ ! -f "$work/$name.ready.frm" ]; then
        kill "$pid" 2>/dev/null
        fail "$name: the program never got to its wait"
    fi
    kill -s "$signal" "$pid"
    set +e
    { wait "$pid"; } 2>/dev/null
    status=$?
    set -e
    check_report "$name"
}

for entry in "${operations[@]}"; do
    IFS='|' read -r op completed interrupted backing_out <<<"$entry"
    fresh_start
    run_session "$op.reference" "${completed}key esc\n"
    expect_status 0 "$op.reference"
    export_picture "$work/$op.expected.frm"
    if [ -n "$completed" ]; then
        cmp -s "$work/$op.expected.frm" "$work/picture.frm" &&
            fail "$op: the completed commands did not change the picture"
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
    )
    for route_entry in "${routes[@]}"; do
        IFS='|' read -r route script_end signal expected expected_idle <<<"$route_entry"
        name="$op.$route"
        [ -n "$backing_out" ] || expected=$expected_idle
        fresh_start
        if [ -n "$signal" ]; then
            run_signalled "$name" "$completed$interrupted" "$signal"
        else
            run_session "$name" "$completed$interrupted$script_end"
        fi
        expect_status "$expected" "$name"
        grep -qx "exit_status: $expected" "$work/$name.report" ||
            fail "$name: report says $(grep exit_status "$work/$name.report")"
        expect_picture "$work/$op.expected.frm" "$name"
        cmp -s "$settings" "$work/$op.expected.prm" ||
            fail "$name: the settings file differs from backing out by hand"
    done
done

# What the ends say on standard error.
grep -qx 'input script ended while the program was still waiting for the mouse' \
    "$work/drag.used_up.err" || fail "used_up: $(cat "$work/drag.used_up.err")"
grep -qx "smooth98: $work/drag.snap_failed.in:4: snap: $work/no/such/dir/x.frm: No such file or directory" \
    "$work/drag.snap_failed.err" || fail "snap_failed: $(cat "$work/drag.snap_failed.err")"
echo "ok"
