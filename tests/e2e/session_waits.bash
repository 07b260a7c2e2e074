# Shared by the tests that end smooth98 in each of its waits (sourced after
# session_lib.bash): the operations that wait for the mouse, and a session
# that stops in one of them and gets a signal there.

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

# The signals let through to the program (a shell without job control starts
# its background programs with SIGINT and SIGQUIT ignored).
passed_signals=TERM,HUP,INT,QUIT,USR1,USR2,ALRM,PIPE

# start_waiting NAME SCRIPT: the program in the background on the script, then
# a snap that tells it is waiting (NAME.ready.frm, the screen with its marks),
# then idling; returns once it waits, $pid being the program.
start_waiting() {
    local name=$1
    printf '%bsnap %s.ready.frm\nidle 100000000\n' "$2" "$name" >"$work/$name.in"
    (cd "$work" && exec env --default-signal="$passed_signals" PC98_INPUT="$work/$name.in" \
        PC98_REPORT="$work/$name.report" ./smooth98 2>"$work/$name.err") &
    pid=$!
    for _ in $(seq 600); do
        [ -f "$work/$name.ready.frm" ] && break
        sleep 0.05
    done
    if [ ! -f "$work/$name.ready.frm" ]; then
        kill "$pid" 2>/dev/null
        give_up "$name: the program never got to its wait"
    fi
}

# signal_waiting SIGNAL: the signal to the waiting program, and its end;
# $status is its exit status.
signal_waiting() {
    kill -s "$1" "$pid"
    set +e
    { wait "$pid"; } 2>/dev/null
    status=$?
    set -e
}

# The programs need env --default-signal to get the signals through.
env --default-signal=TERM true 2>/dev/null || {
    echo "SKIP: env has no --default-signal (coreutils 8.31 or later)"
    exit 77
}
