#!/usr/bin/env bash
# Every file the programs read, given a directory, a FIFO, a missing file, an
# unreadable file and a file of the wrong kind. The tools end with status 1
# and one line naming the path and the reason; the program takes its settings
# file and frame file as files that could not be opened: the defaults, and a
# frame load that does nothing. Nothing aborts and nothing waits on a FIFO
# (every run is held to a time limit).
source "$(dirname "$0")/session_lib.bash" "$1"
batch="$build/src/smooth98-batch"
chmod 755 "$work"


# The bad files. "unreadable" is mode 000: root reads it anyway, so as root
# the runs of that case are made as nobody, with a state of nobody's own.
mkdir "$work/dir"
mkfifo "$work/fifo"
printf 'secret' >"$work/unreadable"
chmod 000 "$work/unreadable"
mkdir "$work/nobody"
chown 65534:65534 "$work/nobody" 2>/dev/null || true
reason_dir="is a directory"
reason_fifo="is a FIFO, not a regular file"
reason_missing="No such file or directory"
reason_unreadable="Permission denied"
as_nobody=""
if [ "$(id -u)" = 0 ]; then
    if ! command -v setpriv >/dev/null; then
        echo "SKIP: the unreadable rows (run as root, and setpriv is not there to run as nobody)"
    elif ! setpriv --reuid=65534 --regid=65534 --clear-groups -- test -x "$build/src/pc98vm"; then
        # A checkout inside a folder only its owner may enter.
        echo "SKIP: the unreadable rows (run as root, and nobody cannot reach the programs in $build)"
    else
        as_nobody="setpriv --reuid=65534 --regid=65534 --clear-groups --"
    fi
fi
bad_kinds="dir fifo missing"
[ "$(id -u)" != 0 ] || [ -n "$as_nobody" ] && bad_kinds="$bad_kinds unreadable"

# run KIND COMMAND...: the command (as nobody for "unreadable" under root),
# held to a time limit; $status, and its standard error in $work/err.
run() {
    local kind=$1 prefix=""
    shift
    if [ "$kind" = unreadable ] && [ -n "$as_nobody" ]; then
        prefix="$as_nobody env PC98_STATE=$work/nobody/state"
    fi
    status=0
    (cd "$work" && $prefix timeout 20 "$@" >/dev/null 2>"$work/err") || status=$?
}

# refused NAME KIND LINE COMMAND...: status 1 and exactly LINE on stderr.
refused() {
    local name=$1 kind=$2 line=$3
    shift 3
    run "$kind" "$@"
    [ "$status" = 1 ] || fail "$name x $kind: status $status ($(head -c 300 "$work/err"))"
    [ "$(cat "$work/err")" = "$line" ] || fail "$name x $kind: '$(head -c 300 "$work/err")', expected '$line'"
}

make_picture "$work/in.frm"
pc98vm export "$work/black.png" >/dev/null
pc98vm import "$work/in.frm" >/dev/null
pc98vm export "$work/in.png" >/dev/null
printf 'key esc\n' >"$work/quit.in"

# The tools, on each bad file.
for kind in $bad_kinds; do
    path="$work/$kind"
    reason_var="reason_$kind"
    reason="$path: ${!reason_var}"
    refused "pc98vm import" "$kind" "pc98vm: $reason" "$build/src/pc98vm" import "$path"
    refused "pc98vm palette install" "$kind" "pc98vm: $reason" "$build/src/pc98vm" palette install "$path"
    refused "pc98vm palette set" "$kind" "pc98vm: $reason" "$build/src/pc98vm" palette set "$path"
    refused "batch INPUT" "$kind" "smooth98-batch: $reason" "$batch" "$path" "$work/out.frm"
    refused "batch --settings" "$kind" "smooth98-batch: $reason" "$batch" --settings="$path" in.frm out.frm
    refused "batch --palette" "$kind" "smooth98-batch: $reason" "$batch" --palette="$path" in.frm out.frm
    refused "PC98_INPUT" "$kind" "smooth98: cannot read input script $reason" \
        env PC98_INPUT="$path" ./smooth98
done
[ ! -e "$work/out.frm" ] || fail "a refused batch run wrote its output"

# The wrong kind. A picture file is known by its contents: a PNG under any
# name is read as a PNG, a file named .png that is none is refused, and an
# empty frame file is nothing to import.
cp "$work/in.png" "$work/png-named.frm"
cp "$work/in.png" "$work/png-without-ending"
for name in png-named.frm png-without-ending; do
    pc98vm import "$work/black.png" >/dev/null
    run wrong "$build/src/pc98vm" import "$work/$name"
    [ "$status" = 0 ] || fail "pc98vm import x wrong kind ($name): status $status ($(cat "$work/err"))"
    expect_picture "$work/in.frm" "pc98vm import of $name"
    run wrong "$batch" "$work/$name" "$work/from-$name.frm"
    [ "$status" = 0 ] || fail "batch INPUT x wrong kind ($name): status $status ($(cat "$work/err"))"
done
"$batch" "$work/in.png" "$work/from-png.frm"
cmp -s "$work/from-png.frm" "$work/from-png-named.frm.frm" || fail "batch read the PNG named .frm otherwise"
cp "$work/in.frm" "$work/frame.png"
run wrong "$build/src/pc98vm" import "$work/frame.png"
[ "$status" = 1 ] && grep -Eqx "pc98vm: $work/frame.png: not a readable PNG \(.+\)" "$work/err" ||
    fail "pc98vm import x wrong kind (frame named .png): $status '$(cat "$work/err")'"
run wrong "$batch" "$work/frame.png" "$work/out.frm"
[ "$status" = 1 ] && grep -Eqx "smooth98-batch: $work/frame.png: not a readable PNG \(.+\)" "$work/err" ||
    fail "batch INPUT x wrong kind (frame named .png): $status '$(cat "$work/err")'"
: >"$work/empty.frm"
refused "pc98vm import" empty "pc98vm: $work/empty.frm: is empty, not a frame file" \
    "$build/src/pc98vm" import "$work/empty.frm"
# A picture as a palette file is the wrong size.
pc98vm palette remove >/dev/null 2>&1 || true
for command in "palette install" "palette set"; do
    # shellcheck disable=SC2086
    refused "pc98vm $command" wrong \
        "pc98vm: $work/in.png: a palette file holds 48 bytes (G R B of 16 colours), this one more" \
        "$build/src/pc98vm" $command "$work/in.png"
done
refused "batch --palette" wrong \
    "smooth98-batch: $work/in.png: a palette file holds 48 bytes (G R B of 16 colours), this one more" \
    "$batch" --palette="$work/in.png" in.frm out.frm
# A binary file as an input script: its first word, as much of it as a line
# may show, its control bytes escaped.
refused "PC98_INPUT" wrong \
    "smooth98: $work/in.png:1: unknown input script line '$(printf '\x89')PNG'" \
    env PC98_INPUT="$work/in.png" ./smooth98
# (A settings file holds any bytes: the program takes them as stored, and so
# does --settings; it has no wrong kind.)

# The program's settings file (beside the program) as each bad file: the
# start is that of a first run (the defaults), and at the end the file is
# skipped, left as it is. What the panel shows after a start is the proof:
# the defaults draw the same panel whatever else is there.
pc98vm import "$work/in.frm" >/dev/null
[ -z "$as_nobody" ] || PC98_STATE="$work/nobody/state" $as_nobody "$build/src/pc98vm" import "$work/in.frm"
rm -f "$settings"
run_session reference 'idle 1\nsnap reference.png\n'
expect_status 0 reference
rm -f "$settings"
make_settings() {
    case $1 in
    dir) mkdir "$settings" ;;
    fifo) mkfifo "$settings" ;;
    missing) ;;
    unreadable) printf 'junk' >"$settings" && chmod 000 "$settings" ;;
    esac
}
kept() {
    case $1 in
    dir) [ -d "$settings" ] ;;
    fifo) [ -p "$settings" ] ;;
    missing) [ -s "$settings" ] ;; # written at the end, as always
    unreadable) [ "$(stat -c %a "$settings")" = 0 ] && [ "$(stat -c %s "$settings")" = 4 ] ;;
    esac
}
for kind in $bad_kinds; do
    make_settings "$kind"
    printf 'idle 1\nsnap settings-%s.png\n' "$kind" >"$work/settings-$kind.in"
    if [ "$kind" = unreadable ] && [ -n "$as_nobody" ]; then
        chmod 777 "$work"
    fi
    run "$kind" env PC98_INPUT="$work/settings-$kind.in" ./smooth98
    chmod 755 "$work"
    [ "$status" = 0 ] || fail "settings file x $kind: status $status ($(cat "$work/err"))"
    cmp -s "$work/settings-$kind.png" "$work/reference.png" ||
        fail "settings file x $kind: the start was not that of the defaults"
    kept "$kind" || fail "settings file x $kind: not left as it was ($(ls -ld "$settings"))"
    rm -rf "$settings" "$work/settings-$kind.png"
done

# The frame file as each bad file, reached through TMP and ZEPFRM, and with
# ZEPFRM empty, where the path ends in a separator and names the directory
# itself. A load that cannot open its file takes no undo state: after a run
# that changes the picture, the load, then an undo, the picture is the one
# from before the run.
frame_session='click left 34 26\nclick left 250 10\nidle 3\nsnap after-run.frm\nclick left 198 10\nclick left 214 10\nkey esc\n'
frame_case() {
    local name=$1 kind=$2
    shift 2
    pc98vm import "$work/in.frm" >/dev/null
    rm -f "$work/after-run.frm"
    printf '%b' "$frame_session" >"$work/frame-$name.in"
    if [ "$kind" = unreadable ] && [ -n "$as_nobody" ]; then
        PC98_STATE="$work/nobody/state" $as_nobody "$build/src/pc98vm" import "$work/in.frm"
        chmod 777 "$work"
    fi
    run "$kind" env PC98_INPUT="$work/frame-$name.in" "$@" ./smooth98
    chmod 755 "$work"
    [ "$status" = 0 ] || fail "frame file x $name: status $status ($(cat "$work/err"))"
    cmp -s "$work/after-run.frm" "$work/in.frm" && fail "frame file x $name: the run changed nothing"
    local state="$PC98_STATE"
    [ "$kind" = unreadable ] && [ -n "$as_nobody" ] && state="$work/nobody/state"
    PC98_STATE="$state" "$build/src/pc98vm" export "$work/now.frm" >/dev/null
    cmp -s "$work/now.frm" "$work/in.frm" || fail "frame file x $name: the load took an undo state"
}
frame_case dir-by-empty-zepfrm dir TMP="$work/dir" ZEPFRM=
for kind in $bad_kinds; do
    frame_case "$kind" "$kind" TMP="$work" ZEPFRM="$kind"
done
# (The frame file holds raw planes of any bytes: a load takes what is there,
# so it too has no wrong kind.)

end_checks "readers: all refused as they should"
