#!/usr/bin/env bash
# smooth98-batch is file, engine, file: its program holds no machine boot and
# nothing of the machine, the platform, the panel or the layers above them
# (nm finds none of their symbols), and it reads no machine state.
source "$(dirname "$0")/batch_lib.bash" "$1"
command -v nm >/dev/null || {
    echo "SKIP: nm is needed (binutils)"
    exit 77
}

nm -C "$batch" >symbols.txt || fail "nm could not read $batch"
[ -s symbols.txt ] || fail "nm found no symbols in $batch"
grep -q ' smooth::smooth_planes(' symbols.txt || fail "the engine is not in $batch"
grep -q ' lasso::rasterise_lasso(' symbols.txt || fail "the lasso rasteriser is not in $batch"
for layer in machine platform draw panel settings workspace selection colours shell; do
    if grep -E " (\(anonymous namespace\)::)?$layer::" symbols.txt >found.txt; then
        fail "$layer symbols in $batch: $(head -3 found.txt | tr '\n' ' ')"
    fi
done
grep -q 'machine::boot' symbols.txt && fail "a machine boot in $batch"

# No machine state is made or read: a state directory that cannot be used
# changes nothing.
busy_pictures 1 busy
PC98_STATE=/nonexistent/state "$batch" --targets=15 busy.png out.png || fail "a run with PC98_STATE unusable"
[ -s out.png ] || fail "no output"

end_checks "batch_no_machine: all passed"
