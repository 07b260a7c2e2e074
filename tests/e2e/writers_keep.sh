#!/usr/bin/env bash
# Every file the programs write, over a symbolic link, a hard link, a FIFO, a
# mode-600 file, a read-only file and a directory. A link is followed and its
# file written, a hard-linked file stays one file with all its names, a mode
# (and, where the process may set it, an owner) stays; a FIFO, a directory or
# a read-only file is left as it is: the tools end with status 1 and one line
# naming it, the program skips it as a file it cannot open. Every run is held
# to a time limit, so a write that waits on a FIFO fails instead of hanging.
source "$(dirname "$0")/session_lib.bash" "$1"
batch="$build/src/smooth98-batch"

make_picture "$work/in.frm"
pc98vm import "$work/in.frm" >/dev/null
run_session setup 'idle 1\n'
cp "$settings" "$work/defaults.prm"
printf 'old contents' >"$work/old"

# write WRITER PATH: one write of PATH by WRITER; $status. The program's
# sessions start from the default settings and set the lasso toggle, so what
# they write differs from what they read.
write() {
    local writer=$1 path=$2
    status=0
    case $writer in
    export-frame) timeout 20 "$build/src/pc98vm" export "$path" 2>"$work/err" || status=$? ;;
    export-png) timeout 20 "$build/src/pc98vm" export "$path" 2>"$work/err" || status=$? ;;
    batch-output) timeout 20 "$batch" --targets=1 "$work/in.frm" "$path" 2>"$work/err" || status=$? ;;
    save-settings)
        timeout 20 "$batch" --targets=1 --save-settings="$path" "$work/in.frm" "$work/out.frm" \
            2>"$work/err" || status=$?
        ;;
    settings-file)
        # The program's own settings file is the one beside it.
        (cd "$work" && PC98_INPUT="$work/lasso.in" timeout 20 ./smooth98 2>"$work/err") || status=$?
        ;;
    frame-file)
        (cd "$work" && PC98_INPUT="$work/save.in" TMP="$(dirname "$path")" ZEPFRM="$(basename "$path")" \
            timeout 20 ./smooth98 2>"$work/err") || status=$?
        ;;
    esac
}
printf 'click left 70 10\nkey esc\n' >"$work/lasso.in"
printf 'click left 182 10\nkey esc\n' >"$work/save.in"

# The PNG export is known by the ending of the name.
ending_of() { [ "$1" = export-png ] && echo .png || echo ""; }

# What each writer writes to a plain new file, and what its targets held before.
for writer in export-frame export-png batch-output save-settings; do
    write "$writer" "$work/expected-$writer$(ending_of "$writer")"
    [ "$status" = 0 ] || fail "$writer to a new file: status $status ($(cat "$work/err"))"
    [ -z "$(ending_of "$writer")" ] || mv "$work/expected-$writer.png" "$work/expected-$writer"
    cp "$work/old" "$work/old-$writer"
done
[ "$(head -c 4 "$work/expected-export-png" | tail -c 3)" = PNG ] || fail "export-png wrote no PNG"
cp "$work/in.frm" "$work/expected-frame-file"
cp "$work/old" "$work/old-frame-file"
cp "$work/defaults.prm" "$settings"
write settings-file "$settings"
cp "$settings" "$work/expected-settings-file"
cmp -s "$settings" "$work/defaults.prm" && fail "the settings-file session changed nothing"
cp "$work/defaults.prm" "$work/old-settings-file"

tool_of() {
    case $1 in
    export-*) echo pc98vm ;;
    batch-output | save-settings) echo smooth98-batch ;;
    *) echo "" ;;
    esac
}

# The target of a writer: beside the program for the settings file, a file of
# its own otherwise.
target_of() {
    [ "$1" = settings-file ] && echo "$settings" || echo "$work/target-$1$(ending_of "$1")"
}

# make_target KIND WRITER PATH: what is at PATH before the write.
make_target() {
    local kind=$1 writer=$2 path=$3
    rm -rf "$path" "$path.real" "$path.link"
    case $kind in
    symlink) cp "$work/old-$writer" "$path.real" && ln -s "$(basename "$path").real" "$path" ;;
    hardlink) cp "$work/old-$writer" "$path" && ln "$path" "$path.link" ;;
    fifo) mkfifo "$path" ;;
    mode600)
        cp "$work/old-$writer" "$path" && chmod 600 "$path"
        [ "$(id -u)" != 0 ] || chown 65534:65534 "$path"
        ;;
    readonly) cp "$work/old-$writer" "$path" && chmod 444 "$path" ;;
    directory) mkdir "$path" ;;
    esac
}

# refusal TOOL PATH REASON: a tool's one line and status 1; the program's
# normal end (status 0) with nothing said about the file.
refusal() {
    local tool=$1 path=$2 reason=$3 name=$4
    if [ -n "$tool" ]; then
        [ "$status" = 1 ] || fail "$name: status $status, expected 1"
        [ "$(cat "$work/err")" = "$tool: $path: $reason" ] ||
            fail "$name: '$(cat "$work/err")', expected '$tool: $path: $reason'"
    else
        [ "$status" = 0 ] || fail "$name: status $status ($(cat "$work/err"))"
    fi
}

same() { cmp -s "$1" "$2"; }

for writer in export-frame export-png batch-output save-settings settings-file frame-file; do
    path=$(target_of "$writer")
    expected="$work/expected-$writer"
    old="$work/old-$writer"
    tool=$(tool_of "$writer")
    for kind in symlink hardlink fifo mode600 readonly directory; do
        name="$writer x $kind"
        make_target "$kind" "$writer" "$path"
        [ "$writer" != settings-file ] || [ "$kind" = fifo ] || [ "$kind" = directory ] ||
            same "$path" "$work/defaults.prm" || fail "$name: the setup"
        write "$writer" "$path"
        case $kind in
        symlink)
            [ "$status" = 0 ] || fail "$name: status $status ($(cat "$work/err"))"
            [ -L "$path" ] || fail "$name: the link was replaced"
            same "$path.real" "$expected" || fail "$name: the link's file does not hold the new contents"
            ;;
        hardlink)
            [ "$status" = 0 ] || fail "$name: status $status ($(cat "$work/err"))"
            same "$path" "$expected" && same "$path.link" "$expected" || fail "$name: the names differ"
            [ "$(stat -c %i "$path")" = "$(stat -c %i "$path.link")" ] || fail "$name: the link was split"
            ;;
        fifo)
            refusal "$tool" "$path" "is a FIFO, not a regular file" "$name"
            [ -p "$path" ] || fail "$name: the FIFO was replaced"
            ;;
        mode600)
            [ "$status" = 0 ] || fail "$name: status $status ($(cat "$work/err"))"
            same "$path" "$expected" || fail "$name: not written"
            [ "$(stat -c %a "$path")" = 600 ] || fail "$name: mode $(stat -c %a "$path")"
            [ "$(id -u)" != 0 ] || [ "$(stat -c %u:%g "$path")" = 65534:65534 ] ||
                fail "$name: owner $(stat -c %u:%g "$path")"
            ;;
        readonly)
            refusal "$tool" "$path" "is read-only" "$name"
            same "$path" "$old" || fail "$name: the read-only file was written"
            [ "$(stat -c %a "$path")" = 444 ] || fail "$name: mode $(stat -c %a "$path")"
            ;;
        directory)
            refusal "$tool" "$path" "is a directory" "$name"
            [ -d "$path" ] || fail "$name: the directory was replaced"
            ;;
        esac
        leftovers=$(find "$work" -name '*.new-*')
        [ -z "$leftovers" ] || fail "$name: left $leftovers"
        rm -rf "$path" "$path.real" "$path.link"
    done
done

end_checks "writers: every target kept or refused"
