# Shared by the smooth98-batch tests on many pictures (sourced, not a test of
# its own): a scratch directory, the failure count, and busy pictures made the
# same way every time.
#
#   source batch_lib.bash BUILD_DIR
set -euo pipefail

build="$(cd "$1" && pwd)"
batch="$build/src/smooth98-batch"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/checks.bash"
cd "$work"

# busy_frame SEED FILE: discs and slanted bars of all sixteen colours as a
# frame file, the same for the same seed (the one generator, busy_picture).
busy_frame() {
    "$build/busy_picture" "$1" "$2"
}
# busy_pictures SEED NAME: NAME.frm, the same picture as an indexed PNG
# (NAME.png) and as an 8-bit RGB PNG (NAME_rgb.png).
busy_pictures() {
    busy_frame "$1" "$2.frm"
    "$batch" --repeat=0 "$2.frm" "$2.png"
    convert "$2.png" -define png:color-type=2 "$2_rgb.png"
}
