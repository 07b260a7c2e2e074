# Shared by the scripted session tests (sourced, not a test of its own).
# Each test gets the scratch machine of scripts/scratch_machine.bash: a
# scratch directory with its own copy of smooth98 (the settings file lies
# beside the program), its own machine state and none of the caller's
# machine, frame-file or temporary-directory variables.
#
#   source session_lib.bash BUILD_DIR
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/scratch_machine.bash" "$1"
source "$(dirname "${BASH_SOURCE[0]}")/checks.bash"
settings="$work/smooth98prm"


# need_tools TOOL...: without any of them the test cannot run, and it ends as
# skipped (status 77, which ctest reports as a skip), not as passed.
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || {
            echo "SKIP: $tool is not installed (./test installs it)"
            exit 77
        }
    done
}

# start_virtual_screen WIDTHxHEIGHT: an X server of our own for the windowed
# tests (Xvfb picks a free display number), DISPLAY set to it, and the leak
# suppressions for what SDL's system libraries keep to the end of the process
# (leaks anywhere else still fail). At exit the test's stop_programs, if it
# defines one, ends what it started before the server goes (a test may have
# ended the server itself).
start_virtual_screen() {
    local suppressions
    suppressions="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/system_libraries.lsan"
    export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$suppressions"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
    xvfb_pid=$!
    trap 'declare -F stop_programs >/dev/null && stop_programs; kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || give_up "Xvfb did not start: $(cat "$work/xvfb.err")"
    export DISPLAY=":$(head -n1 "$work/display")"
    unset WAYLAND_DISPLAY
}

pc98vm() { "$build/src/pc98vm" "$@"; }

# model_constant NAME: a settings-file offset (model/settings_layout.h) or an
# option's index (model/settings.h) by its name in the source, so the scripts
# read the one home of those numbers too.
model_constant() {
    local model value
    model="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../src/model" && pwd)"
    value=$(sed -n "s/^constexpr int $1 = \([0-9]*\);.*/\1/p" "$model/settings_layout.h" "$model/settings.h")
    [ -n "$value" ] || give_up "no constant $1 in src/model"
    echo "$value"
}

# screenshot FILE WIDTH HEIGHT X Y: the WIDTH x HEIGHT pixels of the virtual
# screen at X, Y (a window's, given its place), as a PNG.
screenshot() { import -window root -crop "${2}x$3+$4+$5" +repage "$1"; }

# pixel_colour PNG X Y: the colour of one pixel of a picture, as #RRGGBB.
pixel_colour() {
    convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- |
        grep -o '#[0-9A-Fa-f]\{6\}' | head -n1 | tr a-f A-F
}

# wait_ended PID WHAT: waits up to 20 s for a background process to end;
# $status is then its exit status.
wait_ended() {
    for _ in $(seq 200); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$1" 2>/dev/null && give_up "$2 did not end"
    set +e
    wait "$1"
    status=$?
    set -e
}

# A picture with varied bytes in every plane, the same every time.
make_picture() { (set +o pipefail; seq 1 30000 | tr -d '\n' | head -c 128000 >"$1"); }

# run_session NAME SCRIPT: runs smooth98 on the script in the scratch
# directory (under a limit of file_size_limit KiB a file, when that is set);
# $status is its exit status. The report is checked for the
# invariants every session keeps.
run_session() {
    local name=$1
    printf '%b' "$2" >"$work/$name.in"
    set +e
    (cd "$work" && { [ -z "${file_size_limit:-}" ] || ulimit -f "$file_size_limit"; } &&
        PC98_INPUT="$work/$name.in" PC98_REPORT="$work/$name.report" ./smooth98 2>"$work/$name.err")
    status=$?
    set -e
    check_report "$name"
}

# No plane write while the cursor was shown, show and hide balanced, the
# charger off at every mouse poll (every wait of the loop and its handlers),
# and every mark (panel, outline, rubber line) taken off exactly.
check_report() {
    local report="$work/$1.report"
    [ -f "$report" ] || give_up "$1: no report"
    grep -qx 'cursor_visible_writes: 0' "$report" || give_up "$1: plane writes with the cursor shown: $(cat "$report")"
    grep -qx 'cursor_balanced: yes' "$report" || give_up "$1: show/hide unbalanced: $(cat "$report")"
    grep -Eqx 'grcg_mode_at_polls: 00=[0-9]+' "$report" ||
        give_up "$1: charger on while waiting: $(grep grcg_mode_at_polls "$report")"
    grep -qx 'marks_balanced: yes' "$report" || give_up "$1: marks opened and not closed: $(cat "$report")"
    grep -qx 'marks_left: 0' "$report" || give_up "$1: a mark left in the picture: $(cat "$report")"
}

expect_status() {
    [ "$status" = "$1" ] || give_up "$2: exit status $status, expected $1 ($(cat "$work/$2.err"))"
}

# Values of the settings file: a signed 16-bit word or a byte at an offset.
settings_word() { od -An -td2 -j "$1" -N2 "$settings" | tr -d ' '; }
settings_byte() { od -An -tu1 -j "$1" -N1 "$settings" | tr -d ' '; }

expect_position() {
    local x y
    x=$(settings_word 0)
    y=$(settings_word 2)
    [ "$x,$y" = "$1,$2" ] || give_up "$3: panel stored at $x,$y, expected $1,$2"
}

# store_word OFFSET VALUE: a little-endian 16-bit value into the existing
# settings file.
store_word() {
    printf '%b' "$(printf '\\x%02x\\x%02x' $(($2 & 255)) $(($2 >> 8 & 255)))" |
        dd of="$settings" bs=1 seek="$1" conv=notrunc status=none
}

# The panel position (the first two words).
store_position() {
    store_word 0 "$1"
    store_word 2 "$2"
}

# Colour 0..15 of pixel (X, Y) of a frame file (planes B, R, G, I).
pixel() {
    local file=$1 x=$2 y=$3 colour=0 p byte
    for p in 0 1 2 3; do
        byte=$(od -An -tu1 -j $((p * 32000 + y * 80 + x / 8)) -N1 "$file" | tr -d ' ')
        colour=$((colour | ((byte >> (7 - x % 8)) & 1) << p))
    done
    echo "$colour"
}

expect_pixel() {
    local got
    got=$(pixel "$1" "$2" "$3")
    [ "$got" = "$4" ] || give_up "$5: pixel $2,$3 of $(basename "$1") is $got, expected $4"
}

# The machine's picture now, as a frame file.
export_picture() { pc98vm export "$1" >/dev/null; }

expect_picture() {
    export_picture "$work/now.frm"
    cmp -s "$work/now.frm" "$1" || give_up "$2: the picture changed"
}
