#!/usr/bin/env bash
# What ./run does where no window can be opened: one line saying so, then a
# scripted session of the real program on the demo picture (white chosen as
# the target colour on the panel, a rectangle over the whole screen, smoothed
# at once), and the picture before and after it as PNG files, whose paths it
# prints.
#
#   scripts/headless-demo.sh BUILD_DIR [OUTPUT_DIR]   (default BUILD_DIR/headless-demo)
#
# The session runs on a machine of its own (scripts/scratch_machine.bash), so
# the user's picture, palette and settings stay as they are.
set -euo pipefail
output=${2:-$1/headless-demo}
mkdir -p "$output"
output=$(cd "$output" && pwd)

if why=$("$1/src/pc98vm" display 2>&1 >/dev/null); then
    echo "A scripted session smooths the demo picture, without a window."
else
    why=${why#pc98vm: no display (}
    echo "No window can be opened (${why%)}): a scripted session smooths the demo picture instead."
fi

source "$(dirname "$0")/scratch_machine.bash" "$1"

"$vm" demo >/dev/null
"$vm" export "$output/before.png" >/dev/null
# The palette row of the panel lies at y 18..33, colour c at x 18 + 16c. A
# rectangle is pressed at one corner and pressed again at the opposite one;
# the panel is hidden meanwhile, so the second corner may lie under it.
cat >"$work/session.in" <<'EOF'
click left 266 26
click left 639 399
move 320 200
click left 0 0
key esc
EOF
scratch_session session
"$vm" export "$output/after.png" >/dev/null
echo "before: $output/before.png"
echo "after: $output/after.png"
