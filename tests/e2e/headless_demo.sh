#!/usr/bin/env bash
# ./run where no window can be opened (scripts/headless-demo.sh): one line
# saying why, then the paths of the picture before and after a scripted
# session on the demo picture. The before picture is the demo, the after one
# the whole screen smoothed for white with a first run's settings, changed
# along every kind of edge of the demo and nowhere else; the user's picture,
# palette and settings are not touched.
source "$(dirname "$0")/session_lib.bash" "$1"
need_tools python3
demo_script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/headless-demo.sh"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER

# The user's machine: a picture and a palette of their own.
make_picture "$work/user.frm"
pc98vm import "$work/user.frm"
for i in $(seq 0 47); do printf '%b' "$(printf '\\x%02x' $((i * 7 % 16)))"; done >"$work/user.pal"
pc98vm palette install "$work/user.pal"
pc98vm palette show >"$work/user_palette"
program_settings="$build/src/smooth98prm"
settings_before=$(stat -c %Y "$program_settings" 2>/dev/null || echo none)

# headless NAME LINE ENV...: the script's output is the line and the two paths.
headless() {
    local name=$1 line=$2
    shift 2
    local out="$work/$name"
    env "$@" bash "$demo_script" "$build" "$out" >"$work/$name.out" 2>"$work/$name.err" ||
        give_up "$name: status $? ($(cat "$work/$name.err"))"
    printf '%s\nbefore: %s\nafter: %s\n' "$line" "$out/before.png" "$out/after.png" |
        cmp -s - "$work/$name.out" || give_up "$name: printed '$(cat "$work/$name.out")'"
    [ ! -s "$work/$name.err" ] || give_up "$name: stderr '$(cat "$work/$name.err")'"
}
headless unset "No window can be opened (neither DISPLAY nor WAYLAND_DISPLAY is set): a scripted session smooths the demo picture instead." \
    -u PC98_DISPLAY
headless none "No window can be opened (PC98_DISPLAY=none): a scripted session smooths the demo picture instead." \
    PC98_DISPLAY=none

expect_picture "$work/user.frm" "the user's picture"
pc98vm palette show | cmp -s - "$work/user_palette" || give_up "the user's palette changed"
[ "$(stat -c %Y "$program_settings" 2>/dev/null || echo none)" = "$settings_before" ] ||
    give_up "the settings file beside the built program was written"

# The pictures, as frame files of a machine of the test's own.
as_frame() {
    PC98_STATE="$work/look" pc98vm import "$1" >/dev/null
    PC98_STATE="$work/look" pc98vm export "$2" >/dev/null
}
as_frame "$work/unset/before.png" "$work/before.frm"
as_frame "$work/unset/after.png" "$work/after.frm"
PC98_STATE="$work/demo" pc98vm demo
PC98_STATE="$work/demo" pc98vm export "$work/demo.frm"
cmp -s "$work/before.frm" "$work/demo.frm" || give_up "the before picture is not the demo"
"$build/src/smooth98-batch" --targets=15 "$work/demo.frm" "$work/batch.frm"
cmp -s "$work/after.frm" "$work/batch.frm" ||
    give_up "the after picture is not the whole screen smoothed for white"
cmp -s "$work/none/after.png" "$work/unset/after.png" || give_up "the two sessions differ"

# Changed pixels in a stretch of every kind of edge (the boxes of the demo's
# features: long and short steps, near 45 degrees, steep steps, a gentle and
# a steep curve, a thin line, lettering), and each within two pixels of white.
python3 - "$work/before.frm" "$work/after.frm" <<'EOF' || give_up "changes off the demo's edges"
import sys

def colours(path):
    data = open(path, "rb").read()
    return [[sum(((data[p * 32000 + y * 80 + x // 8] >> (7 - x % 8)) & 1) << p for p in range(4))
             for x in range(640)] for y in range(400)]

before, after = colours(sys.argv[1]), colours(sys.argv[2])
changed = [(x, y) for y in range(400) for x in range(640) if before[y][x] != after[y][x]]
boxes = {"long steps": (474, 126, 596, 143), "short steps": (366, 94, 466, 130),
         "near 45 degrees": (186, 100, 296, 200), "steep steps": (598, 150, 626, 186),
         "gentle curve": (520, 70, 560, 112), "steep curve": (254, 80, 270, 96),
         "thin line": (380, 60, 500, 74), "lettering": (180, 320, 250, 392)}
bad = False
for name, (left, top, right, bottom) in boxes.items():
    if not any(left <= x < right and top <= y < bottom for x, y in changed):
        print(f"nothing changed along the {name}")
        bad = True
for x, y in changed:
    near = [before[j][i] for j in range(max(0, y - 2), min(400, y + 3))
            for i in range(max(0, x - 2), min(640, x + 3))]
    if 15 not in near:
        print(f"pixel {x},{y} changed, far from white")
        bad = True
        break
sys.exit(bad)
EOF
echo "ok"
