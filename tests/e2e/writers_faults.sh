#!/usr/bin/env bash
# The writes that used to lose data or say nothing, one row each:
# smooth98-batch refuses an OUTPUT that is its INPUT (by any name, a hard
# link or a symbolic link) and finds an unwritable --save-settings before it
# writes the picture; the settings file and the frame file are written in
# place where the folder takes no new file (a shared folder of mode 555 with
# a file of mode 666) and keep their owner where a rename would give them
# away; a frame save or settings write that fails says so in one line, and
# the window shows it in its title for a few seconds.
source "$(dirname "$0")/session_lib.bash" "$1"
batch="$build/src/smooth98-batch"

make_picture "$work/in.frm"
pc98vm import "$work/in.frm" >/dev/null
run_session setup 'idle 1\n'
cp "$settings" "$work/defaults.prm"
printf 'click left 70 10\nkey esc\n' >"$work/lasso.in"
printf 'click left 182 10\nkey esc\n' >"$work/save.in"
# The settings a session that sets the lasso toggle ends with.
(cd "$work" && PC98_INPUT="$work/lasso.in" ./smooth98 2>/dev/null)
cp "$settings" "$work/lasso.prm"
cmp -s "$work/lasso.prm" "$work/defaults.prm" && fail "the lasso session changed nothing"
cp "$work/in.frm" "$work/input-copy"

# expect NAME STATUS MESSAGE: $status and the whole of $work/err.
expect() {
    [ "$status" = "$2" ] || fail "$1: status $status, expected $2 ($(cat "$work/err"))"
    [ "$(cat "$work/err")" = "$3" ] || fail "$1: said '$(cat "$work/err")', expected '$3'"
}
# expect_line NAME STATUS LINE: $status, and LINE among the lines of $work/err.
expect_line() {
    [ "$status" = "$2" ] || fail "$1: status $status, expected $2 ($(cat "$work/err"))"
    grep -Fqx "$3" "$work/err" || fail "$1: said '$(cat "$work/err")', expected a line '$3'"
}
runs() {
    status=0
    "$@" >/dev/null 2>"$work/err" || status=$?
}
# in_work [VARIABLE=VALUE...] COMMAND...: runs in the scratch directory.
in_work() {
    status=0
    (cd "$work" && exec env "$@") >/dev/null 2>"$work/err" || status=$?
}

# An OUTPUT that is the INPUT, by its own name, a hard link or a symbolic link.
ln "$work/in.frm" "$work/hard.frm"
ln -s in.frm "$work/soft.frm"
for output in in.frm hard.frm soft.frm ./in.frm; do
    runs timeout 20 "$batch" --targets=1 "$work/in.frm" "$work/$output"
    expect "batch in.frm $output" 2 \
        "smooth98-batch: OUTPUT names the INPUT file (an output never replaces an input)"
    cmp -s "$work/in.frm" "$work/input-copy" || fail "batch in.frm $output: the input was replaced"
done

# A --save-settings that cannot be written, found before the picture is.
printf 'old' >"$work/out-old.frm"
cp "$work/out-old.frm" "$work/out.frm"
runs timeout 20 "$batch" --targets=1 --save-settings="$work/missing/s.prm" "$work/in.frm" "$work/out.frm"
expect "unwritable --save-settings" 1 "smooth98-batch: $work/missing/s.prm: No such file or directory"
cmp -s "$work/out.frm" "$work/out-old.frm" || fail "unwritable --save-settings: the picture was written"
runs timeout 20 "$batch" --targets=1 --save-settings="$work/missing/s.prm" "$work/in.frm" "$work/new.frm"
[ ! -e "$work/new.frm" ] || fail "unwritable --save-settings: a new picture was written"

# A frame save to a folder that does not exist, a settings file that cannot
# be written: one line each, and the program ends as it would.
in_work TMP="$work/missing" PC98_INPUT="$work/save.in" ./smooth98
expect_line "frame save to a missing folder" 0 \
    "smooth98: frame not saved: $work/missing/nmr.frm: No such file or directory"
rm -f "$settings"
mkdir "$settings"
in_work PC98_INPUT="$work/lasso.in" ./smooth98
expect_line "settings file that is a directory" 0 "smooth98: settings not saved: $settings: is a directory"
rmdir "$settings"
cp "$work/defaults.prm" "$settings"

# The shared setups, run as another user than the files' owner: as nobody
# when the test runs as root (root may write any folder, so the refusal of a
# new file cannot be seen as root).
as_nobody=""
if [ "$(id -u)" != 0 ]; then
    echo "SKIP: the shared-folder rows (they need root to give the files to another user)"
elif ! command -v setpriv >/dev/null; then
    echo "SKIP: the shared-folder rows (setpriv is not there to run as nobody)"
else
    chmod 755 "$work"
    cp "$build/src/pc98vm" "$work/pc98vm"
    mkdir "$work/nobody-state"
    chown 65534:65534 "$work/nobody-state"
    as_nobody="setpriv --reuid=65534 --regid=65534 --clear-groups --"
    if ! $as_nobody test -x "$work/pc98vm"; then
        echo "SKIP: the shared-folder rows (nobody cannot reach $work)"
        as_nobody=""
    fi
fi
if [ -n "$as_nobody" ]; then
    export PC98_STATE="$work/nobody-state"
    $as_nobody "$work/pc98vm" import "$work/in.frm" >/dev/null
    # shared FOLDER_MODE: a folder of root's with the program and a settings
    # file of mode 666; the session as nobody ends with the lasso's settings
    # in that same file, still root's.
    for folder_mode in 555 777; do
        name="settings file 666 in a folder $folder_mode"
        shared="$work/shared-$folder_mode"
        mkdir "$shared"
        cp "$work/smooth98" "$shared/smooth98"
        cp "$work/defaults.prm" "$shared/smooth98prm"
        chmod 666 "$shared/smooth98prm"
        chmod "$folder_mode" "$shared"
        inode=$(stat -c %i "$shared/smooth98prm")
        in_work PC98_INPUT="$work/lasso.in" $as_nobody "$shared/smooth98"
        [ "$status" = 0 ] || fail "$name: status $status ($(cat "$work/err"))"
        grep -q 'not saved' "$work/err" && fail "$name: said '$(cat "$work/err")'"
        cmp -s "$shared/smooth98prm" "$work/lasso.prm" || fail "$name: the settings were not saved"
        [ "$(stat -c %u:%g:%a "$shared/smooth98prm")" = 0:0:666 ] ||
            fail "$name: the file is now $(stat -c %u:%g:%a "$shared/smooth98prm")"
        [ "$folder_mode" = 777 ] || [ "$(stat -c %i "$shared/smooth98prm")" = "$inode" ] ||
            fail "$name: the file was replaced"
        [ "$(ls -A "$shared")" = "$(printf 'smooth98\nsmooth98prm')" ] ||
            fail "$name: the folder holds $(ls -A "$shared" | tr '\n' ' ')"
    done
    name="frame file 666 in a folder 555"
    frames="$work/frames-555"
    mkdir "$frames"
    printf 'old frame' >"$frames/nmr.frm"
    chmod 666 "$frames/nmr.frm"
    chmod 555 "$frames"
    in_work TMP="$frames" PC98_INPUT="$work/save.in" $as_nobody "$work/smooth98"
    [ "$status" = 0 ] || fail "$name: status $status ($(cat "$work/err"))"
    grep -q 'frame not saved' "$work/err" && fail "$name: said '$(cat "$work/err")'"
    cmp -s "$frames/nmr.frm" "$work/in.frm" || fail "$name: the frame was not saved"
    [ "$(stat -c %u:%a "$frames/nmr.frm")" = 0:666 ] || fail "$name: the file is now $(stat -c %u:%a "$frames/nmr.frm")"
    export PC98_STATE="$work/state"
fi

# The window: a frame save that fails shows in the title, and the plain
# title (naming the imported in.frm) comes back a few seconds later.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    start_virtual_screen 1600x1000
    stop_programs() { [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null; return 0; }
    (cd "$work" && exec env PC98_DISPLAY=window PC98_SCALE=2 TMP="$work/missing" ./smooth98 \
        2>"$work/window.err") &
    program_pid=$!
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^smooth98' | head -n1) ||
        give_up "window: no window appeared ($(cat "$work/window.err"))"
    sleep 1
    xdotool mousemove --window "$wid" 365 21 click 1
    expected_title="smooth98 - frame not saved: $work/missing/nmr.frm: No such file or directory - in.frm - F1 help"
    timeout 10 xdotool search --sync --name "^$(printf '%s' "$expected_title" | sed 's/[.]/[.]/g')\$" \
        >/dev/null || fail "window: the title did not show the failed save ($(xdotool getwindowname "$wid"))"
    timeout 15 xdotool search --sync --name '^smooth98 - in[.]frm - F1 help$' >/dev/null ||
        fail "window: the title still shows '$(xdotool getwindowname "$wid")'"
    xdotool windowfocus "$wid" 2>/dev/null || true
    xdotool key Escape
    wait_ended "$program_pid" "window: the program"
    program_pid=
    [ "$status" = 0 ] || fail "window: status $status ($(cat "$work/window.err"))"
    grep -Fqx "smooth98: frame not saved: $work/missing/nmr.frm: No such file or directory" \
        "$work/window.err" || fail "window: said '$(cat "$work/window.err")'"
else
    echo "SKIP: the window row (Xvfb or xdotool is not installed; ./test installs them)"
fi

end_checks "writers: no output over its input, no silent failure, shared files written in place"
