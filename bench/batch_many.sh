#!/usr/bin/env bash
# smooth98-batch on many pictures, side by side with other ways of doing the
# same in one run, on 500 generated pictures (half indexed PNG, half 8-bit RGB
# PNG) of the built-in palette's sixteen colours:
#   - one --output-dir call against xargs -P$(nproc) running ImageMagick's
#     convert IN -blur 0x1 -dither None -remap PALETTE OUT per picture;
#   - the same call against xargs -P$(nproc) running the single-file form per
#     picture (whose outputs it must equal);
#   - the processor time a picture costs in one --jobs=1 call over the 250
#     indexed and over the 250 RGB pictures, against that of a whole C++
#     hello-world process linked as smooth98-batch is, in the same run;
#   - the single-file form as a whole process, on an indexed and on an RGB
#     PNG, against that hello-world process;
#   - the peak memory of one worker (one --jobs=1 call over every picture).
# Usage: bench/batch_many.sh BUILD_DIR   (needs convert and a C++ compiler)
set -euo pipefail
source "$(dirname "$0")/convert_palette.bash"
source "$(dirname "$0")/process_cost.bash"
build="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
batch="$build/src/smooth98-batch"
for tool in convert c++; do
    command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done
cores=$(nproc)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
options=(--targets=15)

build_process_tools "$batch"

echo "making 500 pictures..."
mkdir frames pictures
# Discs and slanted bars of all sixteen colours (the busy picture of the
# tests), a different picture for each number.
for n in $(seq 0 499); do "$build/busy_picture" $((n + 1)) "frames/p$n.frm" 120; done
"$batch" --repeat=0 --format=png --output-dir=indexed frames/*.frm
for n in $(seq 0 249); do mv "indexed/p$n.png" "pictures/i$n.png"; done
seq 250 499 | xargs -P "$cores" -I{} convert indexed/p{}.png -define png:color-type=2 pictures/r{}.png
rm -rf frames indexed
count=$(ls pictures | wc -l)
file pictures/i0.png pictures/r250.png | sed 's/^/  /'

convert_palette palette.png

# children_cpu VARIABLE: the user and system time of the children of this
# shell so far, in ms (times runs in this shell, not in a subshell, which
# would count only its own).
children_cpu() {
    times >times.txt
    printf -v "$1" '%s' "$(awk 'NR == 2 {
        split($1, u, /[ms]/); split($2, s, /[ms]/)
        printf "%d", (u[1] * 60 + u[2] + s[1] * 60 + s[2]) * 1000 }' times.txt)"
}

# timed NAME: runs NAME 3 times, each time into a new empty directory
# out_NAME made before the clock starts (removing the last run's 500 files is
# not part of what is timed); wall_ms is the best wall time, cpu_ms the
# processor time of that run (3 decimals for the wall time).
timed() {
    local best=""
    for _ in 1 2 3; do
        local start end cpu_before cpu_after
        rm -rf "out_$1" && mkdir "out_$1" && sync
        children_cpu cpu_before
        start=${EPOCHREALTIME/./}
        "$1" >/dev/null
        end=${EPOCHREALTIME/./}
        children_cpu cpu_after
        local took=$((end - start))
        if [ -z "$best" ] || [ "$took" -lt "$best" ]; then
            best=$took
            cpu_ms=$((cpu_after - cpu_before))
        fi
    done
    wall_ms=$(printf '%d.%03d' $((best / 1000)) $((best % 1000)))
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }

many() { "$batch" "${options[@]}" --quiet --output-dir=out_many pictures/*; }
singles() { (cd pictures && ls | xargs -P "$cores" -I{} "$batch" "${options[@]}" {} ../out_singles/{}); }
converts() {
    (cd pictures && ls | xargs -P "$cores" -I{} \
        convert {} -blur 0x1 -dither None -remap ../palette.png ../out_converts/{})
}

echo "timing $count pictures on $cores cores..."
timed many
many_ms=$wall_ms many_cpu=$cpu_ms
timed singles
single_ms=$wall_ms single_cpu=$cpu_ms
timed converts
convert_ms=$wall_ms convert_cpu=$cpu_ms
diff -r out_many out_singles >/dev/null || { echo "the --output-dir outputs differ from the single-file form" >&2; exit 1; }

# One job over each half: the processor time of the whole call (the parent
# and its one worker) by picture, the least of 3 calls, each into a new empty
# directory.
per_picture_us() {
    local best="" call_us
    for run in 1 2 3; do
        rm -rf "out_job_$1_$run"
        call_us=$(cpu_us 1 "$batch" "${options[@]}" --quiet --jobs=1 \
            --output-dir="out_job_$1_$run" pictures/"$1"*.png)
        best=$(awk -v a="$call_us" -v b="${best:-$call_us}" 'BEGIN { print (a < b ? a : b) }')
    done
    awk -v us="$best" 'BEGIN { printf "%.1f", us / 250 }'
}
indexed_job_us=$(per_picture_us i)
rgb_job_us=$(per_picture_us r)
hello_cpu_us=$(cpu_us 300 ./hello)
read -r indexed_cpu_us indexed_wall_us < <(./cpu_time 300 "$batch" "${options[@]}" pictures/i0.png one.png)
read -r rgb_cpu_us rgb_wall_us < <(./cpu_time 300 "$batch" "${options[@]}" pictures/r250.png one.png)
# The same into a new file each run (a file made anew, where the runs above
# replace one that exists: a new file and its rename over the old one).
mkdir new_outputs
read -r indexed_new_cpu_us indexed_new_wall_us < <(./cpu_time 300 "$batch" "${options[@]}" pictures/i0.png new_outputs/i{}.png)
read -r rgb_new_cpu_us rgb_new_wall_us < <(./cpu_time 300 "$batch" "${options[@]}" pictures/r250.png new_outputs/r{}.png)
read -r _ hello_wall_us < <(./cpu_time 300 ./hello)

peak_kb=$(/usr/bin/time -f %M "$batch" "${options[@]}" --quiet --jobs=1 --output-dir=out_one pictures/* 2>&1 >/dev/null | tail -1)

echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg) (other work on the machine slows both sides)"
echo "                                  wall          processor time"
printf '%-34s%10s ms  %8s ms\n' "one --output-dir call:" "$many_ms" "$many_cpu"
printf '%-34s%10s ms  %8s ms   %sx the call (processor %sx)\n' "xargs -P$cores, single-file form:" \
    "$single_ms" "$single_cpu" "$(ratio "$single_ms" "$many_ms")" "$(ratio "$single_cpu" "$many_cpu")"
printf '%-34s%10s ms  %8s ms   %sx the call (processor %sx)\n' "xargs -P$cores, convert:" \
    "$convert_ms" "$convert_cpu" "$(ratio "$convert_ms" "$many_ms")" "$(ratio "$convert_cpu" "$many_cpu")"
echo
echo "processor time, in microseconds (hello-world linked $hello_linking, as smooth98-batch is):"
printf '%-44s%8s us\n' "hello-world process:" "$hello_cpu_us"
printf '%-44s%8s us   %sx hello\n' "a picture in one --jobs=1 call, indexed PNG:" "$indexed_job_us" \
    "$(ratio "$indexed_job_us" "$hello_cpu_us")"
printf '%-44s%8s us   %sx hello\n' "a picture in one --jobs=1 call, RGB PNG:" "$rgb_job_us" \
    "$(ratio "$rgb_job_us" "$hello_cpu_us")"
printf '%-44s%8s us   %sx hello\n' "single-file process, indexed PNG:" "$indexed_cpu_us" \
    "$(ratio "$indexed_cpu_us" "$hello_cpu_us")"
printf '%-44s%8s us   %sx hello\n' "single-file process, RGB PNG:" "$rgb_cpu_us" \
    "$(ratio "$rgb_cpu_us" "$hello_cpu_us")"
printf '%-44s%8s us   %sx hello\n' "the same into a new file, indexed PNG:" "$indexed_new_cpu_us" \
    "$(ratio "$indexed_new_cpu_us" "$hello_cpu_us")"
printf '%-44s%8s us   %sx hello\n' "the same into a new file, RGB PNG:" "$rgb_new_cpu_us" \
    "$(ratio "$rgb_new_cpu_us" "$hello_cpu_us")"
echo "wall time, in microseconds:"
printf '%-44s%8s us\n' "hello-world process:" "$hello_wall_us"
printf '%-44s%8s us   %sx hello\n' "single-file process, indexed PNG:" "$indexed_wall_us" \
    "$(ratio "$indexed_wall_us" "$hello_wall_us")"
printf '%-44s%8s us   %sx hello\n' "single-file process, RGB PNG:" "$rgb_wall_us" \
    "$(ratio "$rgb_wall_us" "$hello_wall_us")"
printf '%-44s%8s us   %sx hello\n' "the same into a new file, indexed PNG:" "$indexed_new_wall_us" \
    "$(ratio "$indexed_new_wall_us" "$hello_wall_us")"
printf '%-44s%8s us   %sx hello\n' "the same into a new file, RGB PNG:" "$rgb_new_wall_us" \
    "$(ratio "$rgb_new_wall_us" "$hello_wall_us")"
printf '%-44s%8s KB\n' "peak memory of one worker:" "$peak_kb"
