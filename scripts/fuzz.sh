#!/usr/bin/env bash
# Long fuzz runs. Builds every fuzz target with clang, libFuzzer's coverage,
# ASan and UBSan (in build-fuzz/), starts each from its seeds and kept inputs,
# and runs it for RUNS executions, at most JOBS targets at a time (one core
# each). Each target's log is build-fuzz/fuzz-out/TARGET.log (its last lines
# give the executions done); a crash leaves its input in
# build-fuzz/fuzz-out/TARGET/ and fails the script.
#
#   scripts/fuzz.sh [--runs=N] [--jobs=N] [TARGET...]
#
# defaults: 1000000 runs, 4 jobs, every target, the slowest first (settings_file
# engine frame_file selection png_reader pi_reader inflater dos_memory batch_options). A crash worth
# keeping becomes a regression input that ./test replays from then on:
#   od -An -v -tx1 CRASH > tests/fuzz/corpus/TARGET/what-it-shows.txt
set -euo pipefail
cd "$(dirname "$0")/.."
runs=1000000
jobs=4
targets=()
for argument in "$@"; do
    case "$argument" in
        --runs=*) runs=${argument#--runs=} ;;
        --jobs=*) jobs=${argument#--jobs=} ;;
        -*) echo "usage: scripts/fuzz.sh [--runs=N] [--jobs=N] [TARGET...]" >&2; exit 2 ;;
        *) targets+=("$argument") ;;
    esac
done
[ ${#targets[@]} -gt 0 ] ||
    targets=(settings_file engine frame_file selection png_reader pi_reader inflater dos_memory
             batch_options)

scripts/install-deps.sh --test
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DSMOOTH98_SANITIZE=ON -DSMOOTH98_FUZZ=ON -DSMOOTH98_FUZZ_COVERAGE=ON \
      -DSMOOTH98_BENCH=OFF >/dev/null
cmake --build build-fuzz --parallel "$jobs" \
      --target $(for t in "${targets[@]}"; do echo "fuzz_$t replay_$t"; done)

# The longest input a target takes: a frame file is 128000 bytes.
max_len() {
    case "$1" in
        frame_file) echo 130000 ;;
        png_reader | pi_reader) echo 16384 ;;
        *) echo 4096 ;;
    esac
}

# The memory a run may take: the PNG readers are held to what one picture
# needs (a single allocation past 64 MiB, or 256 MiB in all, is a failure
# with its input kept); the targets that start the program get more.
memory_limits() {
    case "$1" in
        png_reader) echo "-rss_limit_mb=256 -malloc_limit_mb=64" ;;
        *) echo "-rss_limit_mb=2048" ;;
    esac
}

out=build-fuzz/fuzz-out
mkdir -p "$out"
# A small quarantine: every run takes and gives back its machine's memory,
# and fresh pages for each would cost more than the run.
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:quarantine_size_mb=16
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_target() {
    local target=$1 corpus=build-fuzz/fuzz-corpus/$1
    mkdir -p "$corpus" "$out/$target"
    "build-fuzz/tests/fuzz/replay_$target" --write-seeds "$corpus"
    "build-fuzz/tests/fuzz/fuzz_$target" -runs="$runs" -max_len="$(max_len "$target")" \
        -timeout=20 $(memory_limits "$target") -print_final_stats=1 \
        -artifact_prefix="$out/$target/" "$corpus" >"$out/$target.log" 2>&1
}

failed=()
pids=()
names=()
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
    echo "fuzzing $target ($runs runs)"
    run_target "$target" &
    pids+=($!)
    names+=("$target")
done
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || failed+=("${names[$i]}")
done
for target in "${targets[@]}"; do
    echo "$target: $(grep -E '^Done [0-9]+ runs|stat::number_of_executed_units' "$out/$target.log" |
        tr '\n' ' ')"
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED: ${failed[*]} (see $out/TARGET.log and $out/TARGET/)" >&2
    exit 1
fi
