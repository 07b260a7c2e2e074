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

# Discs and slanted bars of all sixteen colours, as a frame file (perl, as
# every Debian system has it); the batch tool turns it into an indexed PNG of
# the built-in palette.
perl -e '
    srand(7);
    my @pixel = (0) x (640 * 400);
    for (1 .. 300) {
        my ($colour, $cx, $cy) = (int(rand(16)), int(rand(640)), int(rand(400)));
        if (rand() < 0.5) {
            my $r = 4 + int(rand(57));
            for my $y (($cy - $r < 0 ? 0 : $cy - $r) .. ($cy + $r > 399 ? 399 : $cy + $r)) {
                for my $x (($cx - $r < 0 ? 0 : $cx - $r) .. ($cx + $r > 639 ? 639 : $cx + $r)) {
                    $pixel[$y * 640 + $x] = $colour if ($x - $cx) ** 2 + ($y - $cy) ** 2 <= $r * $r;
                }
            }
        } else {
            my ($w, $h, $slope) = (3 + int(rand(78)), 3 + int(rand(78)), rand(3) - 1.5);
            for my $y ($cy .. ($cy + $h > 399 ? 399 : $cy + $h - 1)) {
                my $shift = int($slope * ($y - $cy));
                for my $x ($cx + $shift .. $cx + $shift + $w - 1) {
                    $pixel[$y * 640 + $x] = $colour if $x >= 0 && $x < 640;
                }
            }
        }
    }
    for my $plane (0 .. 3) {
        for my $byte (0 .. 31999) {
            my $bits = 0;
            for my $i (0 .. 7) { $bits |= (($pixel[$byte * 8 + $i] >> $plane) & 1) << (7 - $i); }
            print chr($bits);
        }
    }' >busy.frm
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
