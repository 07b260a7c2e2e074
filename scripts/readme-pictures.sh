#!/usr/bin/env bash
# Makes the README's pictures again from the real program: the demo picture,
# crops of it at 4x before and after the headless demo's session, and the
# panel as it shows once white is chosen, its controls numbered as the
# README's table numbers them.
#
#   scripts/readme-pictures.sh BUILD_DIR [OUTPUT_DIR]   (default docs/images)
#
# The same program gives the same files, byte for byte.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
output=${2:-$scripts/../docs/images}
mkdir -p "$output"
source "$scripts/scratch_machine.bash" "$1"

"$scripts/headless-demo.sh" "$build" "$work/demo" >/dev/null
# The panel of a first run over the demo, white chosen: the white cell of the
# palette row at 266,26.
"$vm" demo >/dev/null
printf 'click left 266 26\nsnap %s\nkey esc\n' "$work/panel.png" >"$work/panel.in"
scratch_session panel
python3 "$scripts/readme_pictures.py" "$work/demo/before.png" "$work/demo/after.png" \
    "$work/panel.png" "$output"
