#!/usr/bin/env bash
# What ./run does where no window can be opened: one line saying so, then a
# scripted session of the real program on the demo picture (white chosen as
# the target colour on the panel, a rectangle over the whole screen, smoothed
# at once), and the picture before and after it as PNG files, whose paths it
# prints.
#
#   scripts/headless-demo.sh BUILD_DIR [OUTPUT_DIR]   (default BUILD_DIR/headless-demo)
#
# The session runs on a machine of its own: a state directory and a copy of
# the program (its settings file lies beside it) in a scratch directory that
# goes at the end, so the user's picture, palette and settings stay as they are.
set -euo pipefail
build=$(cd "$1" && pwd)
output=${2:-$build/headless-demo}
mkdir -p "$output"
output=$(cd "$output" && pwd)

if why=$("$build/src/pc98vm" display 2>&1 >/dev/null); then
    echo "A scripted session smooths the demo picture, without a window."
else
    why=${why#pc98vm: no display (}
    echo "No window can be opened (${why%)}): a scripted session smooths the demo picture instead."
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/src/smooth98" "$work/smooth98"
export PC98_STATE="$work/state" PC98_DISPLAY=none TMP="$work"
unset PC98_INPUT PC98_REPORT PC98_CLOCK PC98_MOUSE PC98_FREE_MEMORY PC98_SCALE PC98_ASPECT
unset MPSTMP PSTTMP ZEPFRM
vm="$build/src/pc98vm"

"$vm" demo >/dev/null
"$vm" export "$output/before.png" >/dev/null
# The panel of a first run lies at 0,0: the palette row at y 18..33, colour c
# at x 18 + 16c. A rectangle is pressed at one corner and pressed again at the
# opposite one; the panel is hidden meanwhile, so the second corner may lie
# under it.
cat >"$work/session.in" <<'EOF'
click left 266 26
click left 639 399
move 320 200
click left 0 0
key esc
EOF
if ! (cd "$work" && PC98_INPUT="$work/session.in" ./smooth98 2>"$work/session.err"); then
    echo "The session failed:" >&2
    cat "$work/session.err" >&2
    exit 1
fi
"$vm" export "$output/after.png" >/dev/null
echo "before: $output/before.png"
echo "after: $output/after.png"
