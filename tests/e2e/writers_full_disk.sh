#!/usr/bin/env bash
# Writes on a full disk (a small tmpfs of the test's own) and under a
# file-size limit (ulimit -f): every target is either complete or as it was,
# with nothing beside it. A hard-linked target keeps its old contents and
# stays one file, an existing one is untouched, a new one is not made, and a
# new machine state is made whole or not at all; the tools end with status 1
# and one line giving the system's reason, as does the program for a snap of
# its input script; its frame save says so in one line and the program goes
# on. The writers: pc98vm export, smooth98-batch, the frame save, a snap.
source "$(dirname "$0")/session_lib.bash" "$1"
batch="$build/src/smooth98-batch"

[ "$(id -u)" = 0 ] || {
    echo "SKIP: mounting a small file system needs root"
    exit 77
}
disk="$work/disk"
mkdir "$disk"
mount -t tmpfs -o size=1m tmpfs "$disk" 2>"$work/mount.err" || {
    echo "SKIP: cannot mount a tmpfs here ($(cat "$work/mount.err"))"
    exit 77
}
trap 'umount "$disk" 2>/dev/null || true; rm -rf "$work"' EXIT

make_picture "$work/in.frm"
pc98vm import "$work/in.frm" >/dev/null
printf 'old contents' >"$work/old"
printf 'click left 182 10\nkey esc\n' >"$work/save.in"

# A whole state: vram, palette and dosmem, and every file of it (a kind of
# state file added later included) its 16-byte header, "SM98" and its size.
state_is_whole() {
    local file size
    for file in vram palette dosmem; do [ -f "$1/$file" ] || return 1; done
    for file in "$1"/*; do
        # pc98vm's own files beside the machine's (the picture's name, a
        # comment) are plain files.
        case ${file##*/} in magcomment | picomment | picturename) continue ;; esac
        [ "$(head -c 4 "$file")" = SM98 ] || return 1
        size=$(od -An -tu4 -j 12 -N 4 "$file" | tr -d ' ')
        [ "$(stat -c %s "$file")" = $((size + 16)) ] || return 1
    done
}
state_is_missing() { [ -z "$(ls -A "$1" 2>/dev/null)" ]; }

# run LIMIT WRITER TARGET: one write of TARGET by WRITER, under `ulimit -f
# LIMIT` (in KiB) unless LIMIT is "none"; $status, stderr in $work/err.
run() {
    local limit=$1 writer=$2 target=$3
    status=0
    (
        [ "$limit" = none ] || ulimit -f "$limit"
        case $writer in
        export) exec timeout 20 "$build/src/pc98vm" export "$target" ;;
        batch) exec timeout 20 "$batch" --targets=1 "$work/in.frm" "$target" ;;
        frame-save)
            cd "$work" && TMP="$(dirname "$target")" ZEPFRM="$(basename "$target")" \
                PC98_INPUT="$work/save.in" exec timeout 20 ./smooth98
            ;;
        snap)
            printf 'snap %s\nkey esc\n' "$target" >"$work/snap.in"
            cd "$work" && PC98_INPUT="$work/snap.in" exec timeout 20 ./smooth98
            ;;
        new-state) PC98_STATE="$target" exec timeout 20 "$build/src/pc98vm" import "$work/in.frm" ;;
        esac
    ) >/dev/null 2>"$work/err" || status=$?
}

tool_of() {
    case $1 in
    export | new-state) echo pc98vm ;;
    batch) echo smooth98-batch ;;
    frame-save | snap) echo smooth98 ;;
    esac
}

# The file system filled to the last block but `free` bytes (0: full).
fill_disk() {
    local free=$1 available
    available=$(df --output=avail -B1 "$disk" | tail -n1 | tr -d ' ')
    head -c "$((available - free))" /dev/zero >"$disk/filler" 2>/dev/null || true
}

# What each writer writes to a new file with room.
for writer in export batch frame-save snap; do
    run none "$writer" "$work/expected-$writer"
    [ "$status" = 0 ] && [ -s "$work/expected-$writer" ] ||
        fail "$writer to a new file: status $status ($(cat "$work/err"))"
done

# The rows: where the write goes (a file system that is full, one with room
# for one copy of the file but not two, or a file-size limit of 100 KiB, less
# than the 128000 bytes of a frame file), what is at the target, and the
# writer. On a nearly full disk a write may be whole (status 0) or refused;
# on a full one and under the limit it is refused.
rows=()
for writer in export batch frame-save snap; do
    for kind in hardlink existing new; do
        rows+=("full $kind $writer" "nearly $kind $writer" "limit $kind $writer")
    done
done
rows+=("full new-state-no-room new-state" "full new-state-some-room new-state"
    "limit new-state-no-room new-state" "full new-state-room new-state")

for row in "${rows[@]}"; do
    read -r where kind writer <<<"$row"
    name="$writer x $kind x $where"
    rm -rf "${disk:?}"/* "$work/limited"
    dir=$disk
    [ "$where" != limit ] || {
        dir="$work/limited"
        mkdir "$dir"
    }
    target="$dir/target"
    case $kind in
    hardlink) cp "$work/old" "$target" && ln "$target" "$target.link" ;;
    existing) cp "$work/old" "$target" ;;
    esac
    inode=$(stat -c %i "$target" 2>/dev/null || true)
    before=$(cd "$dir" && ls -A)
    case $kind in
    new-state-some-room) fill_disk 300000 ;;   # room for vram and palette, not for dosmem
    new-state-room) ;;
    *)
        [ "$where" != full ] || fill_disk 0
        [ "$where" != nearly ] || fill_disk 150000
        ;;
    esac
    [ "$where" != limit ] && limit=none || limit=100
    run "$limit" "$writer" "$target"
    reason="No space left on device"
    [ "$where" != limit ] || reason="File too large"
    tool=$(tool_of "$writer")
    case $kind in
    new-state-room)
        [ "$status" = 0 ] || fail "$name: status $status ($(cat "$work/err"))"
        state_is_whole "$target" || fail "$name: the state is not whole: $(ls -l "$target")"
        continue
        ;;
    new-state-*)
        [ "$status" = 1 ] || fail "$name: status $status, expected 1 ($(cat "$work/err"))"
        grep -Eqx "pc98vm: cannot (write|create) state file $target/(vram|palette|dosmem): $reason" \
            "$work/err" || fail "$name: said '$(cat "$work/err")'"
        state_is_missing "$target" || state_is_whole "$target" ||
            fail "$name: a state half made: $(ls -l "$target")"
        continue
        ;;
    esac
    expected="$work/expected-$writer"
    if [ "$writer" = frame-save ]; then
        # The program goes on; a whole write says nothing.
        whole=no
        grep -q 'frame not saved' "$work/err" || whole=yes
        [ "$status" = 0 ] || fail "$name: status $status, expected 0 ($(cat "$work/err"))"
        [ "$whole" = yes ] || grep -Fqx "smooth98: frame not saved: $target: $reason" "$work/err" ||
            fail "$name: said '$(cat "$work/err")'"
    elif [ "$writer" = snap ]; then
        # A snap that fails ends the session with status 1.
        whole=no
        [ "$status" != 0 ] || whole=yes
        [ "$whole" = yes ] || [ "$status" = 1 ] ||
            fail "$name: status $status, expected 1 ($(cat "$work/err"))"
        [ "$whole" = yes ] || grep -Fqx "smooth98: $work/snap.in:1: snap: $target: $reason" "$work/err" ||
            fail "$name: said '$(cat "$work/err")'"
    else
        whole=no
        [ "$status" != 0 ] || whole=yes
        expected_error="$tool: $target: $reason"
        [ "$whole" = yes ] || [ "$status" = 1 ] ||
            fail "$name: status $status, expected 1 ($(cat "$work/err"))"
        [ "$whole" = yes ] || [ "$(cat "$work/err")" = "$expected_error" ] ||
            fail "$name: said '$(cat "$work/err")', expected '$expected_error'"
    fi
    [ "$whole" = no ] || [ "$where" = nearly ] || fail "$name: written with no room"
    [ "$whole" = yes ] && now="$expected" || now="$work/old"
    case $kind in
    hardlink)
        cmp -s "$target" "$now" && cmp -s "$target.link" "$now" ||
            fail "$name: neither whole nor as it was ($(stat -c %s "$target") bytes, whole: $whole)"
        [ "$(stat -c %i "$target")" = "$inode" ] && [ "$(stat -c %h "$target")" = 2 ] ||
            fail "$name: the link was split"
        ;;
    existing)
        cmp -s "$target" "$now" ||
            fail "$name: neither whole nor as it was ($(stat -c %s "$target") bytes, whole: $whole)"
        [ "$whole" = yes ] || [ "$(stat -c %i "$target")" = "$inode" ] ||
            fail "$name: the file was replaced"
        ;;
    new)
        if [ "$whole" = yes ]; then
            cmp -s "$target" "$expected" || fail "$name: the new file is not whole"
            before=target
        else
            [ ! -e "$target" ] || fail "$name: a file of $(stat -c %s "$target") bytes was left"
        fi
        ;;
    esac
    after=$(cd "$dir" && ls -A | grep -vx filler || true)
    [ "$after" = "$before" ] || fail "$name: the folder holds '$after', expected '$before'"
done

# With room, each writer writes the whole file over a hard link in place.
rm -rf "${disk:?}"/*
for writer in export batch frame-save snap; do
    target="$disk/target-$writer"
    cp "$work/old" "$target" && ln "$target" "$target.link"
    run none "$writer" "$target"
    [ "$status" = 0 ] || fail "$writer with room: status $status ($(cat "$work/err"))"
    cmp -s "$target" "$work/expected-$writer" && cmp -s "$target.link" "$work/expected-$writer" ||
        fail "$writer with room: not written whole"
done

end_checks "writers on a full disk and under a size limit: every target whole or as it was"
