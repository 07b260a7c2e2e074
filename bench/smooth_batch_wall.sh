#!/usr/bin/env bash
# The cost of smoothing as a user of smooth98-batch meets it, on a busy
# 640x400 picture of the built-in palette's sixteen colours:
#   - per whole-screen run: (wall time of --repeat=201 minus that of
#     --repeat=1) / 200, for the combined run with diagonals and --per-colour;
#   - a whole batch run on a PNG (start, read, smooth, write) against
#     convert IN.png -blur 0x1 -dither None -remap PALETTE.png OUT.png;
#   - a whole single-file run on an indexed and on an RGB PNG against a C++
#     hello-world process linked the way smooth98-batch is (fully static
#     where it is), wall and processor time, 300 runs of each.
# Usage: bench/smooth_batch_wall.sh BUILD_DIR   (needs ImageMagick's convert
# and a C++ compiler)
set -euo pipefail
source "$(dirname "$0")/convert_palette.bash"
source "$(dirname "$0")/process_cost.bash"
build="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
batch="$build/src/smooth98-batch"
for tool in convert c++; do
    command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done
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

build_process_tools "$batch"
convert busy.png -define png:color-type=2 busy_rgb.png
read -r hello_cpu hello_wall < <(./cpu_time 300 ./hello)
read -r indexed_cpu indexed_wall < <(./cpu_time 300 "$batch" --targets=15 busy.png out.png)
read -r rgb_cpu rgb_wall < <(./cpu_time 300 "$batch" --targets=15 busy_rgb.png out.png)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }
echo "one process, hello-world linked $hello_linking as smooth98-batch is:"
echo "                          wall        processor"
printf '%-22s%10s us %10s us\n' "hello-world:" "$hello_wall" "$hello_cpu"
printf '%-22s%10s us %10s us   %sx hello (processor %sx)\n' "indexed PNG:" "$indexed_wall" \
    "$indexed_cpu" "$(ratio "$indexed_wall" "$hello_wall")" "$(ratio "$indexed_cpu" "$hello_cpu")"
printf '%-22s%10s us %10s us   %sx hello (processor %sx)\n' "RGB PNG:" "$rgb_wall" "$rgb_cpu" \
    "$(ratio "$rgb_wall" "$hello_wall")" "$(ratio "$rgb_cpu" "$hello_cpu")"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
