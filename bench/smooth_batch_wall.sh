#!/usr/bin/env bash
# The cost of smoothing as a user of smooth98-batch meets it, on a busy
# 640x400 picture of the built-in palette's sixteen colours:
#   - per whole-screen run: (wall time of --repeat=201 minus that of
#     --repeat=1) / 200, for the combined run with diagonals and --per-colour;
#   - a whole batch run on a PNG (start, read, smooth, write) against
#     convert IN.png -blur 0x1 -dither None -remap PALETTE.png OUT.png.
# Usage: bench/smooth_batch_wall.sh BUILD_DIR   (needs ImageMagick's convert)
set -euo pipefail
source "$(dirname "$0")/convert_palette.bash"
build="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
batch="$build/src/smooth98-batch"
command -v convert >/dev/null || { echo "convert (ImageMagick) is needed" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# Discs and slanted bars of all sixteen colours, as a frame file (the busy
# picture of the tests, with more shapes); the batch tool turns it into an
# indexed PNG of the built-in palette.
"$build/busy_picture" 7 busy.frm 300
"$batch" --repeat=0 busy.frm busy.png

convert_palette palette.png

# wall_us COMMAND...: the median of 7 wall times, in microseconds.
wall_us() {
    local times=()
    for _ in 1 2 3 4 5 6 7; do
        # EPOCHREALTIME: microseconds without starting a process of its own.
        local start end
        start=${EPOCHREALTIME/./}
        "$@" >/dev/null
        end=${EPOCHREALTIME/./}
        times+=($((end - start)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n 4p
}

per_run() {
    local one many
    one=$(wall_us "$batch" --targets=15 "$@" --repeat=1 busy.frm out.frm)
    many=$(wall_us "$batch" --targets=15 "$@" --repeat=201 busy.frm out.frm)
    echo "$(((many - one) / 200))"
}
echo "whole-screen run, combined with diagonals: $(per_run --diagonal=1) us"
echo "whole-screen run, per colour:              $(per_run --diagonal=1 --per-colour) us"

png_run=$(wall_us "$batch" --targets=15 busy.png out.png)
convert_run=$(wall_us convert busy.png -blur 0x1 -dither None -remap palette.png blurred.png)
echo "batch run on a PNG: $png_run us; convert: $convert_run us; $((convert_run / png_run)) times faster"
